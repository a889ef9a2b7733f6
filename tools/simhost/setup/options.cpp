// The command line: one table of options, from which CLI11 parses the arguments, checks each value
// and writes the help. Each option's value is checked against the bounds that scenario files keep
// too.
#include "simhost/setup/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "simhost/module_file.h"
#include "simhost/outputs/format.h"
#include "simhost/platform/path_text.h"

namespace simhost {

namespace {

// What a row does with the options: the run-wide settings and the vessels' are told apart,
// since a scenario file takes the place of the vessels' and only gives way on the run-wide ones.
enum class Part { RUN_WIDE, VESSELS };

// An error message, empty when the value was taken.
using Apply = std::function<std::string(Options&, std::string_view)>;

struct OptionRow {
  std::string name;
  const char* value;  // what the value looks like; null for a flag
  std::string help;
  Part part;
  Apply apply;
  std::function<std::string(const Options&)> shown;  // the default; null for none
};

// A sign that says what a number's lack of one says: "+60" is 60.
std::string_view WithoutPlus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

// A decimal number, as a scenario file reads one: too small to hold, it is the nearest a double
// holds (1e-999 is 0); too large, it is none.
std::optional<double> Number(std::string_view given) {
  const std::string_view text = WithoutPlus(given);
  double value;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ptr != text.data() + text.size()) return std::nullopt;
  if (result.ec == std::errc::result_out_of_range) {
    const std::string copy(text);
    value = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
  } else if (result.ec != std::errc()) {
    return std::nullopt;
  }
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string Needs(const std::string& option, const std::string& what, std::string_view got) {
  return option + " needs " + what + ", got '" + std::string(got) + "'";
}

template <typename Owner>
OptionRow NumberRow(Owner Options::*part, const NumberField<Owner>& f, const char* value,
                    const char* help) {
  const std::string name = std::string("--") + f.name;
  return {name,
          value,
          help,
          std::is_same_v<Owner, RunSettings> ? Part::RUN_WIDE : Part::VESSELS,
          [=](Options& o, std::string_view text) -> std::string {
            const std::optional<double> number = Number(text);
            if (!number || !f.range.Holds(*number)) return Needs(name, f.range.Said(), text);
            o.*part.*f.field = *number;
            return {};
          },
          [=](const Options& o) { return Shortest(o.*part.*f.field); }};
}

OptionRow TripleRow(const TripleField& f, const char* value, const char* help) {
  const std::string name = std::string("--") + f.name;
  return {name,
          value,
          help,
          Part::VESSELS,
          [=](Options& o, std::string_view text) -> std::string {
            const std::vector<std::string_view> parts = Split(text, ',');
            Eigen::Vector3d v;
            for (int i = 0; i < 3; ++i) {
              const std::optional<double> number =
                  parts.size() == 3 ? Number(parts[static_cast<std::size_t>(i)]) : std::nullopt;
              if (!number || !ANY_NUMBER.Holds(*number)) {
                return Needs(name, "three numbers separated by commas", text);
              }
              v[i] = *number;
            }
            o.vessels.*f.field = v;
            return {};
          },
          [=](const Options& o) { return ShownTriple(o.vessels.*f.field); }};
}

// What a text option's value must be besides not empty: an error message, empty when it will do.
using TextCheck = std::string (*)(const std::string& option, std::string_view text);

std::string Name(const std::string& option, std::string_view text) {
  const std::string problem = NameProblem(text);
  return problem.empty() ? problem : option + " " + problem;
}

// The simulator loads modules from its Modules folder and nowhere else.
std::string ModuleName(const std::string& option, std::string_view text) {
  if (std::string problem = Name(option, text); !problem.empty()) return problem;
  if (PathOf(std::string(text)).has_root_path()) {
    return option + " names a module below Modules/, and " + std::string(text) +
           " is a path from the root";
  }
  const std::filesystem::path file = PathOf(ModulePath(std::string(text)));
  const std::filesystem::path normal = file.lexically_normal();
  if (normal.is_absolute() || normal.begin() == normal.end() || *normal.begin() != "Modules" ||
      std::distance(normal.begin(), normal.end()) < 2) {
    return option + " names a module below Modules/, and " + TextOf(file) + " is not below it";
  }
  return {};
}

// Many programs read "-" as stdout, which holds simhost's report: an output never goes there
// unasked, nor into a file of that name that the user may not have meant.
std::string OutputName(const std::string& option, std::string_view text) {
  if (text != "-") return {};
  return option + " - names no file: the report is stdout; name a file (./- for one named so)";
}

OptionRow TextRow(const char* name, const char* value, const char* help,
                  std::string Options::*field, bool showDefault, TextCheck check = nullptr) {
  return {name,
          value,
          help,
          Part::RUN_WIDE,
          [=](Options& o, std::string_view text) -> std::string {
            if (text.empty()) return std::string(name) + " needs a value";
            if (check != nullptr) {
              if (std::string problem = check(name, text); !problem.empty()) return problem;
            }
            o.*field = std::string(text);
            return {};
          },
          showDefault ? std::function<std::string(const Options&)>(
                            [=](const Options& o) { return o.*field; })
                      : nullptr};
}

std::string ApplyFire(Options& o, std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, ':');
  if (parts.size() != 3 && parts.size() != 4) {
    return Needs("--fire", "GROUP:START:END or GROUP:START:END:LEVEL", text);
  }
  const std::optional<THGROUP_TYPE> group = GroupNamed(parts[0]);
  if (!group) {
    return "--fire names no thruster group '" + std::string(parts[0]) +
           "' (groups: " + GroupNames() + ")";
  }
  const std::optional<double> start = Number(parts[1]);
  const std::optional<double> end = Number(parts[2]);
  if (!start || !end || !FireTimesHold(*start, *end)) {
    return Needs("--fire", "a START and an END in seconds, 0 <= START <= END", text);
  }
  const std::optional<double> level = parts.size() == 4 ? Number(parts[3]) : 1.0;
  if (!level || !FIRE_LEVEL.Holds(*level)) return Needs("--fire", "a LEVEL from 0 to 1", text);
  o.vessels.fire.push_back({*group, *start, *end, *level});
  return {};
}

const std::vector<OptionRow>& Rows() {
  static const std::string moduleHelp = std::string("load the module Modules/NAME") + MODULE_SUFFIX;
  static const std::vector<OptionRow> rows = {
      {"--help", nullptr, "show this help and exit", Part::RUN_WIDE,
       [](Options& o, std::string_view) {
         o.help = true;
         return std::string();
       },
       nullptr},
      TextRow("--root", "DIR",
              "the host root to work in; it holds Modules/ (default: the folder simhost lies in)",
              &Options::root, false),
      TextRow("--module", "NAME", moduleHelp.c_str(), &Options::module, true, ModuleName),
      TextRow("--scenario", "FILE.toml",
              "read the planet, the step, duration and linger and the vessels from a scenario "
              "file; the options of the planet and the run given beside it override the file's "
              "values, and the vessels' options cannot be given with it",
              &Options::scenario, false),
      {"--vessels", "N", "create N vessels, named BASE1 to BASEN", Part::VESSELS,
       [](Options& o, std::string_view text) -> std::string {
         int n = 0;
         const std::string_view digits = WithoutPlus(text);
         const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), n);
         if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
             !VESSEL_COUNT.Holds(n)) {
           return Needs("--vessels", VESSEL_COUNT.Said(), text);
         }
         o.vessels.count = n;
         return {};
       },
       [](const Options& o) { return std::to_string(o.vessels.count); }},
      {"--name", "BASE", "the base of the vessels' names", Part::VESSELS,
       [](Options& o, std::string_view text) -> std::string {
         if (std::string problem = Name("--name", text); !problem.empty()) return problem;
         o.vessels.name = std::string(text);
         return {};
       },
       [](const Options& o) { return o.vessels.name; }},
      NumberRow(&Options::run, RADIUS, "M", "the planet's radius"),
      NumberRow(&Options::run, GRAVITY, "M/S2", "the gravity at the planet's surface"),
      NumberRow(&Options::vessels, LONGITUDE, "DEG",
                "the first vessel's surface longitude; the others stand 1 km apart"),
      NumberRow(&Options::vessels, LATITUDE, "DEG", "the first vessel's surface latitude"),
      NumberRow(&Options::vessels, HEIGHT, "M",
                "the height of the vessels' origin above the surface at release"),
      NumberRow(&Options::vessels, HEADING, "DEG",
                "the heading at release, from north toward east"),
      NumberRow(&Options::vessels, HEADING_STEP, "DEG",
                "each further vessel's heading turned by this much more"),
      NumberRow(&Options::vessels, PITCH, "DEG", "the tilt at release, nose up"),
      NumberRow(&Options::vessels, BANK, "DEG", "the tilt at release, right side down"),
      TripleRow(VELOCITY, "F,R,U",
                "the velocity at release in m/s: along the heading, to its right, up"),
      TripleRow(SPIN, "X,Y,Z", "the spin at release in deg/s about the vessel's axes"),
      {"--fire", "GROUP:START:END[:LEVEL]",
       "fire the thruster group with that role (" + GroupNames() +
           ") from START to END seconds, at LEVEL from 0 to 1 or in full; may be repeated; none "
           "by default",
       Part::VESSELS, ApplyFire, nullptr},
      NumberRow(&Options::run, STEP, "S", "the fixed time step"),
      NumberRow(&Options::run, DURATION, "S", "the longest time simulated"),
      NumberRow(&Options::run, LINGER, "S",
                "the time simulated after the last vessel has landed and the last burn has ended"),
      TextRow("--trace", "FILE.csv", "write the state of every vessel after every step",
              &Options::trace, false, OutputName),
      TextRow("--plot", "FILE.svg", "draw height, ground speed and tilt against time",
              &Options::plot, false, OutputName),
      TextRow("--draw", "FILE.svg",
              "draw each vessel class as the module declared it: top, side and front views of its "
              "touchdown points, centre of mass, size, attachment points and thrusters",
              &Options::draw, false, OutputName),
      TextRow("--json", "FILE", "write the summary for programs", &Options::json, false,
              OutputName),
  };
  return rows;
}

// CLI11's layout, with each description wrapped at the last space that fits the width.
class WrappedHelp : public CLI::Formatter {
 public:
  static constexpr std::size_t WIDTH = 94, COLUMN = 36;
  WrappedHelp() { column_width(COLUMN); }

  std::string make_option_desc(const CLI::Option* option) const override {
    const std::string& help = option->get_description();
    std::string wrapped, line;
    for (std::size_t start = 0; start < help.size();) {
      std::size_t end = help.find(' ', start);
      if (end == std::string::npos) end = help.size();
      const std::string word = help.substr(start, end - start);
      if (!line.empty() && COLUMN + line.size() + 1 + word.size() > WIDTH) {
        wrapped += line + "\n";
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
      start = end + 1;
    }
    return wrapped + line;
  }
};

const char* const DESCRIPTION =
    "Loads a vessel module as the simulator does, drops its vessels on a planet and shows what\n"
    "the module does with them. Angles in degrees, lengths in metres, times in seconds.\n";

const char* const FOOTER =
    "Outputs are written beside their files under temporary names and take their places only "
    "when\nwhole: a run that fails or is ended leaves the files an earlier run wrote as they "
    "were.\n\n"
    "Exit status: 0 when the run went through; 1 when it went through but stopped a vessel: its\n"
    "physics gave a state that is not finite, it met the ground faster than the step resolves, or\n"
    "its module set it down where none can stand; 2 when it could not start: a bad option or "
    "scenario\n"
    "file, no host root, no module, one without ovcInit and ovcExit or one that creates no "
    "vessel,\n"
    "an output that cannot be written, two outputs that are one file, an output that would "
    "replace\na file simhost reads. A module that ends the process itself ends simhost with it.";

// The application, its options bound to the rows that read their values into the options.
// The options given are added to `given` in the order they come.
std::unique_ptr<CLI::App> Application(Options& options, std::vector<std::string>& given) {
  auto app = std::make_unique<CLI::App>(DESCRIPTION, "simhost");
  app->set_help_flag();  // --help is a row of the table
  app->formatter(std::make_shared<WrappedHelp>());
  app->footer(FOOTER);
  const Options defaults;
  CLI::Option* scenario = nullptr;
  std::vector<CLI::Option*> vessels;
  for (const OptionRow& row : Rows()) {
    if (row.value == nullptr) {
      app->add_flag_function(
             row.name, [&options, &row](std::int64_t) { row.apply(options, ""); }, row.help)
          ->disable_flag_override();
      continue;
    }
    // A row both reads and checks its value, so the check reads it into a copy of the defaults.
    const CLI::Validator check(
        [&row](std::string& text) {
          Options scratch;
          return row.apply(scratch, text);
        },
        "");
    CLI::Option* option = app->add_option_function<std::string>(
        row.name,
        [&options, &row, &given](const std::string& text) {
          given.push_back(row.name);
          row.apply(options, text);
        },
        row.help);
    // Every value in the order given, each checked; a repeat of an option that holds one value is
    // refused once the line is read.
    option->type_name(row.value)
        ->check(check)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->trigger_on_parse();
    if (row.shown) option->default_str(row.shown(defaults));
    // As CLI11 writes the value and its default, without its list of the options excluded: the
    // vessels' options would each repeat --scenario's, which the error names when it matters.
    option->option_text(row.value + (row.shown ? "=" + row.shown(defaults) : std::string()));
    if (row.part == Part::VESSELS) vessels.push_back(option);
    if (row.name == "--scenario") scenario = option;
  }
  for (CLI::Option* option : vessels) option->excludes(scenario);
  return app;
}

const OptionRow* RowNamed(std::string_view name) {
  const std::vector<OptionRow>& rows = Rows();
  const auto row =
      std::find_if(rows.begin(), rows.end(), [name](const OptionRow& r) { return r.name == name; });
  return row == rows.end() ? nullptr : &*row;
}

// An option's value that looks like an option is a value left out: --json --plot would write the
// summary to a file named --plot. Empty when there is none.
std::string OptionForAValue(const std::vector<std::string_view>& args) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    const OptionRow* row = RowNamed(args[i]);
    if (row == nullptr || row->value == nullptr) continue;
    const std::string_view next = args[++i];
    // An unknown one too: a value that starts with "--" is an option mistyped far more often than
    // a file so named, which ./--NAME still names.
    if (!next.starts_with("--")) continue;
    const std::string_view name = next.substr(0, next.find('='));
    const std::string_view value = row->value;
    const bool names = value.starts_with("FILE") || value == "DIR";
    return row->name + " needs " + row->value + ", got the option " + std::string(name) +
           (names ? " (./" + std::string(next) + " for one of that name)" : "");
  }
  return {};
}

// What CLI11 did not take, in simhost's words.
std::string Unknown(const CLI::App& app) {
  return "unknown option '" + app.remaining().front() + "' (see --help)";
}

}  // namespace

std::variant<Options, std::string> ParseOptions(const std::vector<std::string_view>& args) {
  Options options;
  std::vector<std::string> given;
  // Help is shown whatever else the line holds, as a user who asks for it does not yet know what
  // the rest should be.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    options.help = true;
    return options;
  }
  // simhost takes no operands, so "--" ends nothing, wherever it stands.
  if (std::find(args.begin(), args.end(), "--") != args.end()) {
    return "unknown option '--' (see --help)";
  }
  for (const std::string_view arg : args) {
    if (arg.starts_with("--help=")) return "--help takes no value, got " + std::string(arg);
  }
  if (std::string problem = OptionForAValue(args); !problem.empty()) return problem;
  const std::unique_ptr<CLI::App> app = Application(options, given);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app->parse(reversed);
  } catch (const CLI::ValidationError& e) {
    // The rows name their option; CLI11 writes it once more before them.
    const std::string message = e.what();
    const std::size_t colon = message.find(": ");
    return colon == std::string::npos ? message : message.substr(colon + 2);
  } catch (const CLI::ExtrasError&) {
    return Unknown(*app);
  } catch (const CLI::ExcludesError& e) {
    // CLI11 looks for exclusions before unknown options; simhost names an unknown one first.
    if (!app->remaining().empty()) return Unknown(*app);
    // The first vessels' option in the table's order is named; CLI11 names --scenario and one
    // from a set kept in the order of addresses.
    const CLI::Option* scenario = app->get_option("--scenario");
    for (CLI::Option* option : app->get_options()) {
      if (option->count() > 0 && scenario->get_excludes().count(option) > 0) {
        return option->get_name() + " sets the vessels of a run without a scenario file, and " +
               options.scenario + " sets its own";
      }
    }
    return std::string(e.what());
  } catch (const CLI::ParseError& e) {
    return std::string(e.what());
  }
  // Only --fire adds to what it sets; a second value of any other would silently replace the
  // first, an output's file say.
  for (const std::string& name : given) {
    const auto times = std::count(given.begin(), given.end(), name);
    if (times > 1 && name != "--fire") {
      return name + " is given " + std::to_string(times) + " times; give it once";
    }
  }
  for (const NumberField<RunSettings>& f : RUN_NUMBERS) {
    if (app->count(std::string("--") + f.name) > 0) options.runGiven.push_back(f);
  }
  return options;
}

std::string HelpText() {
  Options options;
  std::vector<std::string> given;
  return Application(options, given)->help();
}

Scenario CommandLineScenario(const Options& options) {
  return {options.run, {options.vessels}, "", {}};
}

}  // namespace simhost
