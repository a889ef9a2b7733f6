// Writing the summary as JSON, doubles to round-trip.
#include "simhost/json_summary.h"

#include <cmath>
#include <cstdio>

#include "simhost/format.h"

namespace simhost {

namespace {

// JSON has no NaN or infinity, so non-finite values are written as null.
std::string Number(double value) { return std::isfinite(value) ? Shortest(value) : "null"; }

std::string String(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string Bool(bool value) { return value ? "true" : "false"; }

// A moment not reached is written as null, its time and its step alike.
std::string At(const std::optional<Moment>& moment) {
  return moment ? Number(moment->time) : "null";
}

std::string StepOf(const std::optional<Moment>& moment) {
  return moment ? std::to_string(moment->step) : "null";
}

}  // namespace

void WriteJson(std::ostream& out, const RunSummary& s) {
  // steps is written directly as an integer; step and time pass through Number, so a non-finite
  // value becomes null.
  out << "{\n  \"module\": " << String(s.module) << ",\n  \"step\": " << Number(s.step)
      << ",\n  \"steps\": " << s.steps << ",\n  \"time\": " << Number(s.time)
      << ",\n  \"vessels\": [";
  for (std::size_t i = 0; i < s.vessels.size(); ++i) {
    const VesselSummary& v = s.vessels[i];
    const Timeline& t = v.timeline;
    // A comma goes before every vessel but the first, so the list has no trailing comma.
    out << (i ? "," : "") << "\n    {\"name\": " << String(v.name)
        << ", \"landed\": " << Bool(v.landed) << ", \"landedAt\": " << At(t.landed)
        << ", \"landedStep\": " << StepOf(t.landed) << ", \"touchdownAt\": " << At(t.touchdown)
        << ", \"restAt\": " << At(t.rest) << ", \"restStep\": " << StepOf(t.rest)
        << ", \"stoppedAt\": " << At(t.stopped) << ",\n     \"arot\": [" << Number(v.arot.x) << ", "
        << Number(v.arot.y) << ", " << Number(v.arot.z) << "], \"height\": " << Number(v.height)
        << ", \"longitude\": " << Number(v.longitude) << ", \"latitude\": " << Number(v.latitude)
        << ", \"heading\": " << Number(v.heading)
        << ",\n     \"upAngle\": " << Number(v.upright.upAngle)
        << ", \"forwardAngle\": " << Number(v.upright.forwardAngle) << "}";
  }
  out << "\n  ],\n  \"cargoService\": {\"loaded\": " << Bool(s.cargo.loaded)
      << ", \"freeName\": " << String(s.cargo.freeName) << ", \"cargoes\": [";
  for (std::size_t i = 0; i < s.cargo.cargoes.size(); ++i) {
    const CargoEntry& c = s.cargo.cargoes[i];
    // cargoType is an int and goes out as a plain number, with no null case.
    out << (i ? "," : "") << "\n    {\"vessel\": " << String(c.vessel)
        << ", \"cargoType\": " << c.cargoType << ", \"attachment\": " << String(c.attachment)
        << ", \"queryA\": " << Bool(c.queryA) << ", \"queryB\": " << Bool(c.queryB)
        << ", \"quantity\": " << Number(c.quantity) << "}";
  }
  // The closing bracket gets its own indented line only after entries; an empty list comes out as
  // [].
  out << (s.cargo.cargoes.empty() ? "" : "\n  ") << "]},\n  \"hostLog\": [";
  for (std::size_t i = 0; i < s.hostLog.size(); ++i) {
    out << (i ? ", " : "") << String(s.hostLog[i]);
  }
  out << "]\n}\n";
}

}  // namespace simhost
