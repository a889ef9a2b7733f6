// Reading a scenario with toml++, which reports where in the file a problem lies; each value is
// checked against the bounds the command line keeps.
#include "simhost/setup/scenario_file.h"

#include <toml++/toml.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "simhost/outputs/format.h"
#include "simhost/platform/path_text.h"
#include "simhost/setup/toml_text.h"

namespace simhost {

namespace {

// A problem found in the file, already placed in it.
struct FileProblem {
  // The whole message, "FILE:LINE:COLUMN: what" as Fail builds it, which ReadScenarioText returns
  // as it stands.
  std::string line;
};

// Words for a node's kind in messages such as "got a table"; whole numbers and other numbers are
// told apart here, though NumberAt takes both, and none, like any kind the switch does not name,
// falls through to "nothing".
const char* TypeWords(toml::node_type type) {
  switch (type) {
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "an array";
    case toml::node_type::string:
      return "text";
    case toml::node_type::integer:
      return "a whole number";
    case toml::node_type::floating_point:
      return "a number";
    case toml::node_type::boolean:
      return "true or false";
    case toml::node_type::date:
    case toml::node_type::time:
    case toml::node_type::date_time:
      return "a date or time";
    case toml::node_type::none:
      break;
  }
  return "nothing";
}

// Holds the path so that each message can place itself in the file. Every check throws FileProblem
// at the first problem it finds, so Read gives either a whole scenario or one line. Read walks the
// top table, then [planet], then each [[vessel]] through Vessels and each of its [[vessel.fire]]
// tables through Fire.
class Reader {
 public:
  explicit Reader(std::string path) : file(std::move(path)) {}

  // The place is where the region begins, in toml++'s own line and column count.
  std::string Where(const toml::source_region& at) const {
    return file + ":" + std::to_string(at.begin.line) + ":" + std::to_string(at.begin.column);
  }

  // Throwing lets the nested readers stop at the first problem without each passing it back;
  // ReadScenarioText catches it.
  [[noreturn]] void Fail(const toml::source_region& at, const std::string& what) const {
    throw FileProblem{Where(at) + ": " + what};
  }

  // Every key of the table is one of these; each is named in the table's words.
  void OnlyKeys(const toml::table& table, const char* tableName,
                std::initializer_list<const char*> keys) const {
    // For each key the whole allowed list is walked, both to test the key and to build the names
    // shown; the first unknown key fails, and an empty table passes.
    for (const auto& [key, node] : table) {
      bool known = false;
      std::string list;
      for (const char* k : keys) {
        known = known || key.str() == k;
        list += std::string(list.empty() ? "" : ", ") + k;
      }
      if (!known) {
        Fail(key.source(), "unknown key '" + std::string(key.str()) + "' in " + tableName +
                               " (keys: " + list + ")");
      }
    }
  }

  double NumberAt(const toml::node& node, const char* key, const Range& range) const {
    if (!node.is_number()) {
      Fail(node.source(),
           std::string(key) + " needs " + range.Said() + ", got " + TypeWords(node.type()));
    }
    // A whole number is widened to a double before the range test, so count = 3 is checked as 3.0.
    const double value = node.is_integer() ? static_cast<double>(node.as_integer()->get())
                                           : node.as_floating_point()->get();
    if (!range.Holds(value)) {
      // A whole number as written: above 2^53 its double is another number.
      const std::string got =
          node.is_integer() ? std::to_string(node.as_integer()->get()) : Shortest(value);
      Fail(node.source(), std::string(key) + " needs " + range.Said() + ", got " + got);
    }
    return value;
  }

  // Every text, a group's name included, must also pass NameProblem, whose words follow the key in
  // the message.
  std::string TextAt(const toml::node& node, const char* key) const {
    if (!node.is_string()) {
      Fail(node.source(), std::string(key) + " needs text, got " + TypeWords(node.type()));
    }
    const std::string& text = node.as_string()->get();
    if (std::string problem = NameProblem(text); !problem.empty()) {
      Fail(node.source(), std::string(key) + " " + problem);
    }
    return text;
  }

  // [1, 2] or [1, 2, 3, 4] fail at the array; a bad element fails at its own place through
  // NumberAt, under the triple's key.
  Eigen::Vector3d TripleAt(const toml::node& node, const char* key) const {
    const toml::array* array = node.as_array();
    if (array == nullptr || array->size() != 3) {
      Fail(node.source(), std::string(key) + " needs three numbers, as [1, 2, 3]");
    }
    Eigen::Vector3d v;
    for (std::size_t i = 0; i < 3; ++i) {
      // The size test above makes get(i) find an element for each of the three indices.
      v[static_cast<Eigen::Index>(i)] = NumberAt(*array->get(i), key, ANY_NUMBER);
    }
    return v;
  }

  const toml::table& TableAt(const toml::node& node, const char* key) const {
    if (!node.is_table()) {
      Fail(node.source(), std::string(key) + " needs a table, got " + TypeWords(node.type()));
    }
    return *node.as_table();
  }

  // An array of tables, as [[KEY]] headers make it.
  const toml::array& TablesAt(const toml::node& node, const char* key) const {
    const toml::array* array = node.as_array();
    // An empty array holds no table, and toml++ does not count it as an array of them.
    if (array == nullptr || (!array->empty() && !array->is_array_of_tables())) {
      Fail(node.source(),
           std::string(key) + " needs [[" + key + "]] tables, got " + TypeWords(node.type()));
    }
    return *array;
  }

  // Group, start and end must all be present; level may be left out, and then the level that
  // FireCommand{} starts with stays.
  FireCommand Fire(const toml::table& table) const {
    OnlyKeys(table, "[[vessel.fire]]", {"group", "start", "end", "level"});
    const toml::node* group = table.get("group");
    const toml::node* start = table.get("start");
    const toml::node* end = table.get("end");
    if (group == nullptr || start == nullptr || end == nullptr) {
      Fail(table.source(), "a [[vessel.fire]] needs a group, a start and an end");
    }
    FireCommand command{};
    const std::string name = TextAt(*group, "group");
    const std::optional<THGROUP_TYPE> type = GroupNamed(name);
    if (!type) {
      Fail(group->source(),
           "group names no thruster group '" + name + "' (groups: " + GroupNames() + ")");
    }
    command.group = *type;
    command.start = NumberAt(*start, "start", NOT_NEGATIVE);
    command.end = NumberAt(*end, "end", ANY_NUMBER);
    // The end is read with any number allowed and only then checked together with the start, so
    // the problem is placed at the end's value.
    if (!FireTimesHold(command.start, command.end)) {
      Fail(end->source(), "end needs a number of at least the start, " + Shortest(command.start) +
                              ", got " + Shortest(command.end));
    }
    if (const toml::node* level = table.get("level")) {
      command.level = NumberAt(*level, "level", FIRE_LEVEL);
    }
    return command;
  }

  // Starts from VesselGroup's defaults, so each key the table leaves out keeps its default. A name
  // makes one unnumbered vessel; a base keeps the group numbered, with its count. The origin is
  // where the table begins, for the message about a name used twice.
  VesselGroup Vessels(const toml::table& table) const {
    OnlyKeys(table, "[[vessel]]",
             {"name", "base", "count", LONGITUDE.name, LATITUDE.name, HEIGHT.name, HEADING.name,
              HEADING_STEP.name, PITCH.name, BANK.name, VELOCITY.name, SPIN.name, "fire"});
    VesselGroup g;
    g.origin = Where(table.source());
    const toml::node* name = table.get("name");
    const toml::node* base = table.get("base");
    const toml::node* count = table.get("count");
    // Both pairings are refused before either value is read, so a bad value in a refused key is
    // never reported.
    if (name != nullptr && base != nullptr) {
      Fail(base->source(), "a vessel has a name or its group a base, not both");
    }
    if (name != nullptr && count != nullptr) {
      Fail(count->source(), "count needs a base: a vessel with a name is one vessel");
    }
    if (name != nullptr) {
      g.name = TextAt(*name, "name");
      g.numbered = false;
    }
    if (base != nullptr) g.name = TextAt(*base, "base");
    // The count is range-checked as a double before it is cut to an int.
    if (count != nullptr) g.count = static_cast<int>(NumberAt(*count, "count", VESSEL_COUNT));
    for (const NumberField<VesselGroup>& f : VESSEL_NUMBERS) {
      if (const toml::node* node = table.get(f.name)) g.*f.field = NumberAt(*node, f.name, f.range);
    }
    for (const TripleField& f : {VELOCITY, SPIN}) {
      if (const toml::node* node = table.get(f.name)) g.*f.field = TripleAt(*node, f.name);
    }
    if (const toml::node* fire = table.get("fire")) {
      // An empty fire = [] passes TablesAt and adds no command; otherwise every element is a
      // table, so as_table finds one.
      for (const toml::node& command : TablesAt(*fire, "vessel.fire")) {
        g.fire.push_back(Fire(*command.as_table()));
      }
    }
    return g;
  }

  // Radius and gravity are taken only inside [planet], and step, duration and linger only at the
  // top; any run value not given keeps its RunSettings default.
  Scenario Read(const toml::table& top) const {
    OnlyKeys(top, "the scenario", {STEP.name, DURATION.name, LINGER.name, "planet", "vessel"});
    Scenario s;
    s.file = file;
    for (const NumberField<RunSettings>& f : {STEP, DURATION, LINGER}) {
      if (const toml::node* node = top.get(f.name))
        s.run.*f.field = NumberAt(*node, f.name, f.range);
    }
    if (const toml::node* node = top.get("planet")) {
      const toml::table& planet = TableAt(*node, "planet");
      OnlyKeys(planet, "[planet]", {RADIUS.name, GRAVITY.name});
      for (const NumberField<RunSettings>& f : {RADIUS, GRAVITY}) {
        if (const toml::node* value = planet.get(f.name)) {
          s.run.*f.field = NumberAt(*value, f.name, f.range);
        }
      }
    }
    const toml::node* vessels = top.get("vessel");
    const toml::array* list = vessels == nullptr ? nullptr : vessels->as_array();
    // A missing vessel key or an empty array has no line to point at, so the message names only
    // the file; a vessel that is not an array fails in TablesAt below.
    if (vessels == nullptr || (list != nullptr && list->empty())) {
      throw FileProblem{file + ": declares no vessel: add a [[vessel]] table"};
    }
    // Each name once in the whole run, as the host keeps vessels by name.
    std::unordered_map<std::string, const VesselGroup*> named;
    std::size_t total = 0;
    for (const toml::node& node : TablesAt(*vessels, "vessel")) {
      // Growing s.groups may move its elements, so the name map takes pointers into it only in the
      // loop below, once every group is read.
      VesselGroup& g = s.groups.emplace_back(Vessels(*node.as_table()));
      total += static_cast<std::size_t>(g.count);
      // The sum is checked after each group, so the message points at the group that takes it past
      // MOST_VESSELS, and the map below is never reserved beyond that.
      if (total > static_cast<std::size_t>(MOST_VESSELS)) {
        Fail(node.source(), "the vessels come to more than " + std::to_string(MOST_VESSELS));
      }
    }
    named.reserve(total);
    for (const VesselGroup& g : s.groups) {
      for (std::size_t i = 0; i < static_cast<std::size_t>(g.count); ++i) {
        // The first vessel of a name keeps its group's place, so the message names both the group
        // that repeats the name and the group that first used it.
        const auto [at, fresh] = named.emplace(g.NameOf(i), &g);
        if (!fresh) {
          throw FileProblem{g.origin + ": two vessels are named '" + at->first + "', here and at " +
                            at->second->origin};
        }
      }
    }
    return s;
  }

 private:
  std::string file;
};

// The whole file, or the problem that keeps it from being read.
struct FileText {
  // The problem is empty when text holds the whole file.
  std::string text;
  std::string problem;
};

// A folder is refused before it is opened, and a path that does not exist is no folder, so its
// failure comes from opening it.
FileText Contents(const std::string& path) {
  const auto cannot = [&](const std::string& why) {
    return FileText{{}, "cannot read the scenario " + path + ": " + why};
  };
  std::error_code error;
  const std::filesystem::path source = PathOf(path);
  if (std::filesystem::is_directory(source, error)) return cannot("it is a folder");
  std::ifstream in(source, std::ios::binary);
  if (!in) return cannot(std::strerror(errno));
  FileText file;
  char buffer[1 << 16];
  // A short last block still counts: the read fails at the end of the file, yet gcount holds the
  // bytes it got, so a 70,000-byte file arrives as 65,536 bytes and then 4,464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    file.text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (file.text.size() > LARGEST_SCENARIO_FILE) {
      // The reading stops just past the bound, so an oversized file is never held whole;
      // LARGEST_SCENARIO_FILE >> 20 shows the bound as 64.
      return cannot("it is larger than " + std::to_string(LARGEST_SCENARIO_FILE >> 20) + " MiB");
    }
  }
  // Reaching the end of the file sets eofbit and failbit but not badbit, so only a failed read
  // comes here.
  if (in.bad()) return cannot(std::strerror(errno));
  return file;
}

}  // namespace

// A failure to read the file and a problem inside it both come back as the text.
std::variant<Scenario, std::string> ReadScenarioFile(const std::string& path) {
  const FileText file = Contents(path);
  if (!file.problem.empty()) return file.problem;
  return ReadScenarioText(file.text, path);
}

std::variant<Scenario, std::string> ReadScenarioText(const std::string& whole,
                                                     const std::string& path) {
  const Reader reader(path);
  // Editors on Windows start a UTF-8 file with a byte-order mark, which no editor shows: the text
  // begins after it, and lines and columns count as the user sees them.
  std::string_view text = whole;
  // The mark is removed before the scan below, whose first bytes would otherwise be reported at
  // 1:1.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // The scan sees the same text that toml++ parses, so the two agree on lines and columns.
  if (const std::optional<TextPosition> at = NonAsciiOutsideStrings(text)) {
    return path + ":" + std::to_string(at->line) + ":" + std::to_string(at->column) +
           ": a character beyond ASCII outside a string or a comment";
  }
  try {
    // toml::parse reports bad TOML by throwing parse_error, while Read throws FileProblem for a
    // value that is valid TOML but not a valid scenario.
    return reader.Read(toml::parse(text, path));
  } catch (const toml::parse_error& e) {
    std::string what(e.description());
    // The description may span lines; spaces keep the answer to the one line the header promises.
    for (char& c : what) {
      if (c == '\n') c = ' ';
    }
    return reader.Where(e.source()) + ": " + what;
  } catch (const FileProblem& problem) {
    return problem.line;
  }
}

}  // namespace simhost
