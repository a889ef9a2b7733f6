// Parsing the command line from one table of options, which also writes the help.
#include "simhost/options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>

#include "simhost/format.h"
#include "simhost/module_loader.h"
#include "simhost/utf8.h"

namespace simhost {

namespace {

// Pairs a --fire role name with its thruster group type. ApplyFire searches GROUP_ROLES by name
// and GroupName searches it by type.
struct GroupRole {
  const char* name;
  THGROUP_TYPE type;
};

// The error message in ApplyFire lists the roles in this order. The twelve names are distinct, so
// a name finds at most one row.
const GroupRole GROUP_ROLES[] = {
    {"pitchup", THGROUP_ATT_PITCHUP},
    {"pitchdown", THGROUP_ATT_PITCHDOWN},
    {"yawleft", THGROUP_ATT_YAWLEFT},
    {"yawright", THGROUP_ATT_YAWRIGHT},
    {"bankleft", THGROUP_ATT_BANKLEFT},
    {"bankright", THGROUP_ATT_BANKRIGHT},
    {"right", THGROUP_ATT_RIGHT},
    {"left", THGROUP_ATT_LEFT},
    {"up", THGROUP_ATT_UP},
    {"down", THGROUP_ATT_DOWN},
    {"forward", THGROUP_ATT_FORWARD},
    {"back", THGROUP_ATT_BACK},
};

// Accepts only text that from_chars reads to its very end as a finite double. So "1.5x", "",
// "1e400" (out of range), "inf" and "nan" all give nullopt. A leading plus sign or space also
// fails, because from_chars takes neither.
std::optional<double> Number(std::string_view text) {
  double value;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Always returns at least one part. Empty parts are kept: "" gives one empty part, "a,,b" gives
// "a", "" and "b", and "1,2," gives a third, empty part. On the last pass end is npos, and substr
// cuts the oversized count back to the rest of the text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// An error message, empty when the value was taken.
using Apply = std::function<std::string(Options&, std::string_view)>;

// One row per option, which drives both ParseOptions and HelpText. apply returns an empty string
// when it took the value. shown is called on a default-constructed Options to print the default.
struct OptionRow {
  const char* name;
  const char* value;  // what the value looks like; null for a flag
  const char* help;
  Apply apply;
  std::function<std::string(const Options&)> shown;  // the default; null for none
};

// For example, Needs("--step", "a number above 0", "x") gives "--step needs a number above 0, got
// 'x'".
std::string Needs(const char* option, const char* what, std::string_view got) {
  return std::string(option) + " needs " + what + ", got '" + std::string(got) + "'";
}

// The range a number must lie in; an infinite bound is no bound.
struct Range {
  // With these defaults Holds accepts every finite number, which is what --longitude, --heading,
  // --pitch and --bank get.
  double least = -INFINITY;
  bool leastAllowed = true;
  double most = INFINITY;

  // The lower bound may be exclusive, while the upper bound is always inclusive. For --step, {0.0,
  // false} rejects 0 and accepts 0.001.
  bool Holds(double x) const { return (leastAllowed ? x >= least : x > least) && x <= most; }
  // Builds the wording from the bounds that are finite. {0.0, false} gives "a number above 0",
  // {0.0, true} gives "a number of at least 0", and an upper bound alone gives "a number of at
  // most …". Only an inclusive range with both bounds uses "from … to …".
  std::string Said() const {
    const bool low = std::isfinite(least), high = std::isfinite(most);
    if (low && high && leastAllowed)
      return "a number from " + Shortest(least) + " to " + Shortest(most);
    std::string said = "a number";
    if (low) said += (leastAllowed ? " of at least " : " above ") + Shortest(least);
    if (high) said += (low ? " and at most " : " of at most ") + Shortest(most);
    return said;
  }
};

// The lambdas capture name, range and the member pointer by value, so the row keeps working after
// this call returns. A value that fails Number or the range leaves the field at its default.
OptionRow NumberRow(const char* name, const char* value, const char* help, double Options::*field,
                    Range range = {}) {
  return {name, value, help,
          [=](Options& o, std::string_view text) -> std::string {
            const std::optional<double> number = Number(text);
            // The string returned by Said lives until the end of this full expression, and Needs
            // copies it before then.
            if (!number || !range.Holds(*number)) return Needs(name, range.Said().c_str(), text);
            o.*field = *number;
            return {};
          },
          [=](const Options& o) { return Shortest(o.*field); }};
}

// Needs exactly three finite, comma-separated numbers. "1,2" and "1,2,3,4" fail on the first pass,
// because the part count is not 3. The field is assigned only after all three numbers parse.
OptionRow TripleRow(const char* name, const char* value, const char* help,
                    Eigen::Vector3d Options::*field) {
  return {name, value, help,
          [=](Options& o, std::string_view text) -> std::string {
            const std::vector<std::string_view> parts = Split(text, ',');
            Eigen::Vector3d v;
            for (int i = 0; i < 3; ++i) {
              const std::optional<double> number =
                  parts.size() == 3 ? Number(parts[static_cast<std::size_t>(i)]) : std::nullopt;
              if (!number) return Needs(name, "three numbers separated by commas", text);
              v[i] = *number;
            }
            o.*field = v;
            return {};
          },
          [=](const Options& o) { return ShownTriple(o.*field); }};
}

// What a text option's value must be besides not empty: an error message, empty when it will do.
using TextCheck = std::string (*)(const char* option, std::string_view text);

// Names go into the trace, the plot and the summary, which readers take as UTF-8.
std::string Utf8(const char* option, std::string_view text) {
  // The message counts bytes from 1, so a bad first byte, at index 0, is reported as "byte 1".
  const std::size_t bad = FirstInvalidUtf8Byte(text);
  if (bad == std::string_view::npos) return {};
  return std::string(option) + " needs valid UTF-8 text, and byte " + std::to_string(bad + 1) +
         " of it is not";
}

// The simulator loads modules from its Modules folder and nowhere else.
std::string ModuleName(const char* option, std::string_view text) {
  // Checks the path that ModulePath would build, normalised lexically, without looking at the
  // disk. A name such as "../x" normalises to a path whose first element is no longer Modules, so
  // it is rejected. The distance test requires at least one element after Modules.
  if (std::string problem = Utf8(option, text); !problem.empty()) return problem;
  const std::filesystem::path file = std::filesystem::path(ModulePath(std::string(text)));
  const std::filesystem::path normal = file.lexically_normal();
  if (normal.is_absolute() || normal.begin() == normal.end() || *normal.begin() != "Modules" ||
      std::distance(normal.begin(), normal.end()) < 2) {
    return std::string(option) + " names a module below Modules/, and " + file.string() +
           " is not below it";
  }
  return {};
}

// An empty value is rejected before check runs, so a check never sees empty text. When showDefault
// is false, shown is null and the help prints no default. --root uses this, because its empty
// default stands for the folder simhost lies in.
OptionRow TextRow(const char* name, const char* value, const char* help,
                  std::string Options::*field, bool showDefault, TextCheck check = nullptr) {
  return {name, value, help,
          [=](Options& o, std::string_view text) -> std::string {
            if (text.empty()) return Needs(name, "a value", text);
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

// Each use appends one FireOption, so repeated --fire options all take effect, in order. For
// example, "pitchup:1:2.5:0.5" fires pitchup from 1 s to 2.5 s at half level, and "up:0:3" fires
// up at level 1. START may equal END.
std::string ApplyFire(Options& o, std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, ':');
  if (parts.size() != 3 && parts.size() != 4) {
    return Needs("--fire", "GROUP:START:END or GROUP:START:END:LEVEL", text);
  }
  const GroupRole* role = nullptr;
  for (const GroupRole& r : GROUP_ROLES) {
    if (parts[0] == r.name) role = &r;
  }
  if (role == nullptr) {
    std::string names;
    // Lists every role, comma-separated, in table order, so the user can see the valid names.
    for (const GroupRole& r : GROUP_ROLES) names += std::string(names.empty() ? "" : ", ") + r.name;
    return "--fire names no thruster group '" + std::string(parts[0]) + "' (groups: " + names + ")";
  }
  const std::optional<double> start = Number(parts[1]);
  const std::optional<double> end = Number(parts[2]);
  if (!start || !end || *start < 0.0 || *end < *start) {
    return Needs("--fire", "a START and an END in seconds, 0 <= START <= END", text);
  }
  // With only three parts the level is 1, in full, and the range check below still runs on it.
  const std::optional<double> level = parts.size() == 4 ? Number(parts[3]) : 1.0;
  if (!level || *level < 0.0 || *level > 1.0) {
    return Needs("--fire", "a LEVEL from 0 to 1", text);
  }
  o.fire.push_back({role->type, *start, *end, *level});
  return {};
}

// The table is a function-local static, built on the first call. Its order is the order of the
// help text. Options are matched by their exact name, so no abbreviation is accepted.
const std::vector<OptionRow>& Rows() {
  static const std::vector<OptionRow> rows = {
      {"--help", nullptr, "show this help and exit",
       [](Options& o, std::string_view) {
         o.help = true;
         return std::string();
       },
       nullptr},
      TextRow("--root", "DIR",
              "the host root to work in; it holds Modules/ (default: the folder simhost lies in)",
              &Options::root, false),
      TextRow("--module", "NAME", "load the module Modules/NAME.so", &Options::module, true,
              ModuleName),
      {"--vessels", "N", "create N vessels, named BASE1 to BASEN",
       [](Options& o, std::string_view text) -> std::string {
         int n = 0;
         // Parsed as an int, so "2.5", "10x" and numbers beyond int's range fail before the range
         // test is reached.
         const auto result = std::from_chars(text.data(), text.data() + text.size(), n);
         if (result.ec != std::errc() || result.ptr != text.data() + text.size() || n < 1 ||
             n > MOST_VESSELS) {
           return Needs("--vessels",
                        ("a whole number from 1 to " + std::to_string(MOST_VESSELS)).c_str(), text);
         }
         o.vessels = n;
         return {};
       },
       [](const Options& o) { return std::to_string(o.vessels); }},
      TextRow("--name", "BASE", "the base of the vessels' names", &Options::name, true, Utf8),
      NumberRow("--radius", "M", "the planet's radius", &Options::radius, {1.0, true, MOST_RADIUS}),
      NumberRow("--gravity", "M/S2", "the gravity at the planet's surface", &Options::gravity,
                {0.0, true, MOST_GRAVITY}),
      NumberRow("--longitude", "DEG",
                "the first vessel's surface longitude; the others stand 1 km apart",
                &Options::longitude),
      NumberRow("--latitude", "DEG", "the first vessel's surface latitude", &Options::latitude,
                {-90.0, true, 90.0}),
      NumberRow("--height", "M", "the height of the vessels' origin above the surface at release",
                &Options::height, {-INFINITY, true, HIGHEST_RELEASE}),
      NumberRow("--heading", "DEG", "the heading at release, from north toward east",
                &Options::heading),
      NumberRow("--heading-step", "DEG", "each further vessel's heading turned by this much more",
                &Options::headingStep, {-360.0, true, 360.0}),
      NumberRow("--pitch", "DEG", "the tilt at release, nose up", &Options::pitch),
      NumberRow("--bank", "DEG", "the tilt at release, right side down", &Options::bank),
      TripleRow("--velocity", "F,R,U",
                "the velocity at release in m/s: along the heading, to its right, up",
                &Options::velocity),
      TripleRow("--spin", "X,Y,Z", "the spin at release in deg/s about the vessel's axes",
                &Options::spin),
      {"--fire", "GROUP:START:END[:LEVEL]",
       "fire the thruster group with that role (pitchup, pitchdown, yawleft, yawright, bankleft, "
       "bankright, right, left, up, down, forward, back) from START to END seconds, at LEVEL from "
       "0 to 1 or in full; may be repeated",
       ApplyFire, [](const Options&) { return std::string("none"); }},
      NumberRow("--step", "S", "the fixed time step", &Options::step, {0.0, false}),
      NumberRow("--duration", "S", "the longest time simulated", &Options::duration, {0.0, false}),
      NumberRow("--linger", "S", "the time simulated after the last vessel has landed",
                &Options::linger, {0.0, true}),
      TextRow("--trace", "FILE.csv", "write the state of every vessel after every step",
              &Options::trace, false),
      TextRow("--plot", "FILE.svg", "draw height, ground speed and tilt against time",
              &Options::plot, false),
      TextRow("--json", "FILE", "write the summary for programs", &Options::json, false),
  };
  return rows;
}

}  // namespace

std::string ShownTriple(const Eigen::Vector3d& v) {
  return Shortest(v.x()) + "," + Shortest(v.y()) + "," + Shortest(v.z());
}

const char* GroupName(THGROUP_TYPE group) {
  for (const GroupRole& r : GROUP_ROLES) {
    if (r.type == group) return r.name;
  }
  return "?";
}

// Reads arguments left to right and returns the first error it meets. A later occurrence of an
// option overwrites an earlier one, except --fire, which appends. --help only sets a flag, so an
// invalid argument after it still gives an error.
std::variant<Options, std::string> ParseOptions(const std::vector<std::string_view>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> inlineValue;
    // Only an argument that starts with "--" is split, and only at its first '=', so "--name=a=b"
    // gives the value "a=b". An argument such as "name=x" is not split and is reported as unknown.
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
      inlineValue = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
    }
    const OptionRow* row = nullptr;
    for (const OptionRow& r : Rows()) {
      if (arg == r.name) row = &r;
    }
    if (row == nullptr) {
      // Quotes the whole argument as given, including any inline value.
      return "unknown option '" + std::string(args[i]) + "' (see --help)";
    }
    std::string_view value;
    if (row->value == nullptr) {
      // A flag such as --help rejects "--help=1". Without an inline value it consumes no following
      // argument.
      if (inlineValue) return std::string(row->name) + " takes no value";
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // Takes the next argument as the value even when it starts with "--". i moves past it, so it
      // is not read again as an option.
      value = args[++i];
    } else {
      // For example, a trailing "--step" with nothing after it gives "--step needs a value: --step
      // S".
      return std::string(row->name) + " needs a value: " + row->name + " " + row->value;
    }
    if (std::string error = row->apply(options, value); !error.empty()) return error;
  }
  return options;
}

std::string HelpText() {
  // Each help line starts with five spaces, and every word adds a space before it, so the text
  // begins in column 7 and stops at 94 characters.
  constexpr std::size_t WIDTH = 94;
  const Options defaults;
  std::string text =
      "Usage: simhost [OPTION]...\n"
      "Loads a vessel module as the simulator does, drops its vessels on a planet and shows what\n"
      "the module does with them. Angles in degrees, lengths in metres, times in seconds.\n\n";
  for (const OptionRow& r : Rows()) {
    text += std::string("  ") + r.name + (r.value ? std::string(" ") + r.value : "") + "\n";
    std::string help = r.help;
    // Calls shown on the default Options, so the help prints the built-in defaults.
    if (r.shown) help += " (default " + r.shown(defaults) + ")";
    // Wrapped at the last space that fits.
    std::string line = "     ";
    for (std::size_t start = 0; start < help.size();) {
      std::size_t end = help.find(' ', start);
      if (end == std::string::npos) end = help.size();
      const std::string word = help.substr(start, end - start);
      // The test line.size() > 5 keeps a word that is longer than the width on a line of its own,
      // rather than emitting an empty line first. For example, a 90-character line plus a 5-letter
      // word would reach 96, so the line is flushed.
      if (line.size() + 1 + word.size() > WIDTH && line.size() > 5) {
        text += line + "\n";
        line = "     ";
      }
      line += " " + word;
      // When end is help.size(), start passes the end and the loop stops.
      start = end + 1;
    }
    text += line + "\n";
  }
  return text +
         "\nOutputs are written beside their files under temporary names and take their places "
         "only "
         "when\nwhole: a run that fails or is ended leaves the files an earlier run wrote as they "
         "were.\n"
         "\nExit status: 0 when the run went through; 1 when it went through but stopped a vessel "
         "whose\nphysics gave a state that is not finite; 2 when it could not start: a bad option, "
         "no host\nroot, no module, one without ovcInit and ovcExit or one that creates no vessel, "
         "an output\nthat cannot be written, two outputs that are one file, an output that would "
         "replace a file\nsimhost loads. A module that ends the process itself ends simhost with "
         "it.\n";
}

}  // namespace simhost
