// Trace rows, with doubles written to round-trip.
#include "simhost/outputs/trace_csv.h"

#include <fmt/format.h>

#include <cstdlib>

#include "simhost/outputs/format.h"

namespace simhost {

namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  // A double quote inside a field is doubled, as CSV requires; e.g. the name a"b is written
  // "a""b".
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

TraceWriter::TraceWriter(std::ostream& stream) : out(stream) {
  // The column order here must match the order in which Rows writes each row's values.
  out << "step,time_s,vessel,longitude_deg,latitude_deg,height_m,groundspeed_mps,tilt_deg,"
         "heading_deg,points_in_contact,ground_contact,landed,thrusting,propellant_kg,"
         "seen_groundspeed_mps\n";
}

void TraceWriter::Rows(const World& world) {
  // The decimals are fixed on the first call and kept afterwards, so every row formats its time
  // the same way.
  if (timeDecimals < 0) timeDecimals = StepDecimals(world.StepLength());
  // The time is formatted once per call, so all vessels of a step share the same time text.
  const std::string time = fmt::format("{:.{}f}", world.Time(), timeDecimals);
  for (std::size_t i = 0; i < world.Vessels().size(); ++i) {
    const Sample s = world.SampleOf(i);
    // Names come from the command line; quoting keeps a comma in one from splitting the row.
    out << world.Steps() << ',' << time << ',' << Quoted(world.Vessels()[i].name) << ',';
    // Angles are multiplied by DEGREES to fill the _deg columns; Shortest writes each value so
    // that it round-trips.
    for (double value : {s.longitude * DEGREES, s.latitude * DEGREES, s.height, s.groundspeed,
                         s.tilt * DEGREES, s.heading * DEGREES}) {
      out << Shortest(value) << ',';
    }
    out << s.pointsInContact << ',' << s.groundContact << ',' << s.landed << ',' << s.thrusting
        << ',' << Shortest(s.propellant) << ',' << Shortest(s.seenGroundspeed) << '\n';
  }
}

}  // namespace simhost
