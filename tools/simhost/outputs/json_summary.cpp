// The summary as JSON through nlohmann-json, which writes doubles to round-trip.
#include "simhost/outputs/json_summary.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "simhost/setup/scenario.h"

namespace simhost {

namespace {

using json = nlohmann::ordered_json;

// JSON has no literal for NaN or infinity, so any non-finite double is written as null here rather
// than left to the writer.
json Number(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

// A moment that never came gives null, and a moment that came still passes its time through
// Number, so a non-finite time is null too.
json At(const std::optional<Moment>& moment) {
  return moment ? Number(moment->time) : json(nullptr);
}

// The step of the moment goes out as it stands, without the finite check that times get, and is
// null when the moment never came.
json StepOf(const std::optional<Moment>& moment) {
  return moment ? json(moment->step) : json(nullptr);
}

// Lists the set bits of the mask as point indices, lowest first: a mask of 11 (binary 1011) gives
// [0, 1, 3], and an empty mask gives an empty array rather than null.
json Points(std::uint64_t mask) {
  json points = json::array();
  for (int i = 0; i < 64; ++i) {
    if (mask >> i & 1u) points.push_back(i);
  }
  return points;
}

// The step is written raw, while the place and the heading pass through Number, so a non-finite
// coordinate becomes null and the rest of the change is still written.
json Change(const LandedChange& c) {
  return {{"landed", c.landed},
          {"at", Number(c.at.time)},
          {"step", c.at.step},
          {"longitude", Number(c.where.longitude)},
          {"latitude", Number(c.where.latitude)},
          {"height", Number(c.where.height)},
          {"heading", Number(c.heading)}};
}

// The kind is used as an index into the three words, so 0 reads cut short, 1 not run and 2 no
// step.
json Shortfall(const BurnShortfall& b) {
  const char* const kinds[] = {"cut short", "not run", "no step"};
  return {{"group", GroupName(b.burn.group)},
          {"start", Number(b.burn.start)},
          {"end", Number(b.burn.end)},
          {"level", Number(b.burn.level)},
          {"shortfall", kinds[b.kind]}};
}

// Each optional moment gives a time and a step that are both null when it never came. restSpeed is
// null without a rest moment, so a speed that belongs to no rest is never written, and an empty
// stop reason is null too.
json Vessel(const VesselSummary& v) {
  const Timeline& t = v.timeline;
  json changes = json::array();
  for (const LandedChange& c : t.changes) changes.push_back(Change(c));
  json shortfalls = json::array();
  for (const BurnShortfall& b : v.burnsNotFlown) shortfalls.push_back(Shortfall(b));
  return {{"name", v.name},
          {"landed", v.landed},
          {"landedAt", At(t.landed)},
          {"landedStep", StepOf(t.landed)},
          {"touchdownAt", At(t.touchdown)},
          {"touchdownPoints", Points(t.touchdownPoints)},
          {"restAt", At(t.rest)},
          {"restStep", StepOf(t.rest)},
          {"restSpeed", t.rest ? Number(t.restSpeed) : json(nullptr)},
          {"stoppedAt", At(t.stopped)},
          {"stoppedBecause", t.stoppedBecause.empty() ? json(nullptr) : json(t.stoppedBecause)},
          {"landedChanges", std::move(changes)},
          {"landedChangesLeftOut", t.changesLeftOut},
          {"arot", {Number(v.arot.x), Number(v.arot.y), Number(v.arot.z)}},
          {"height", Number(v.height)},
          {"longitude", Number(v.longitude)},
          {"latitude", Number(v.latitude)},
          {"heading", Number(v.heading)},
          {"upAngle", Number(v.upright.upAngle)},
          {"forwardAngle", Number(v.upright.forwardAngle)},
          {"burnsNotFlown", std::move(shortfalls)}};
}

json Cargo(const CargoEntry& c) {
  return {{"vessel", c.vessel}, {"cargoType", c.cargoType}, {"attachment", c.attachment},
          {"queryA", c.queryA}, {"queryB", c.queryB},       {"quantity", Number(c.quantity)}};
}

}  // namespace

// One object is built for each vessel and each cargo entry, then the whole summary is written at
// once with two-space indents and a closing newline.
void WriteJson(std::ostream& out, const RunSummary& s) {
  json vessels = json::array();
  for (const VesselSummary& v : s.vessels) vessels.push_back(Vessel(v));
  json cargoes = json::array();
  for (const CargoEntry& c : s.cargo.cargoes) cargoes.push_back(Cargo(c));
  // ordered_json keeps keys in the order given here, so a reader sees module, step, steps, time,
  // vessels, cargoService and hostLog in that order.
  const json summary = {{"module", s.module},
                        {"step", Number(s.step)},
                        {"steps", s.steps},
                        {"time", Number(s.time)},
                        {"vessels", std::move(vessels)},
                        {"cargoService",
                         {{"loaded", s.cargo.loaded},
                          {"freeName", s.cargo.freeName},
                          {"cargoes", std::move(cargoes)}}},
                        {"hostLog", s.hostLog}};
  // A module writes what it likes to the host log: bytes that are not UTF-8 are replaced, not
  // thrown over.
  out << summary.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

}  // namespace simhost
