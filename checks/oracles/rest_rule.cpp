// The rest rule, the calls it allows and the landed record, checked against one post-step.
#include "oracles/rest_rule.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "oracles/exact_number.h"
#include "oracles/ground_angles.h"
#include "standin_host/host.h"

namespace oracles {

namespace {

// The orientation angles match when they have the same bits, or are both not a number: the sign
// and payload of a NaN depend on the order in which a compiler takes a product's operands.
bool SameAngle(double actual, double expected) {
  if (std::isnan(expected)) return std::isnan(actual);
  // Bits are compared rather than values, so -0 and 0 count as different angles.
  return std::memcmp(&actual, &expected, sizeof actual) == 0;
}

// Angles are checked first, giving a message with exact numbers, then every byte of the record;
// the empty string means the records match.
std::string CompareRecords(const VESSELSTATUS2& actual, const VESSELSTATUS2& expected) {
  if (!SameAngle(actual.arot.x, expected.arot.x) || !SameAngle(actual.arot.y, expected.arot.y) ||
      !SameAngle(actual.arot.z, expected.arot.z)) {
    return "landed with arot (" + ExactNumber(actual.arot.x) + ", " + ExactNumber(actual.arot.y) +
           ", " + ExactNumber(actual.arot.z) + "), the formula gives (" +
           ExactNumber(expected.arot.x) + ", " + ExactNumber(expected.arot.y) + ", " +
           ExactNumber(expected.arot.z) + ")";
  }
  // The expected angles are copied in so that NaN angles accepted by SameAngle, yet differing in
  // sign or payload, do not fail the byte comparison. Every other byte, padding included, must
  // still match.
  VESSELSTATUS2 rest = actual;
  rest.arot = expected.arot;
  const auto* a = reinterpret_cast<const unsigned char*>(&rest);
  const auto* e = reinterpret_cast<const unsigned char*>(&expected);
  for (std::size_t offset = 0; offset < sizeof rest; ++offset) {
    if (a[offset] != e[offset]) {
      return "the landed record differs at byte " + std::to_string(offset) +
             " from the record handed out with status, orientation and height changed";
    }
  }
  return {};
}

// The separator goes before every entry but the first, so {"A", "B"} becomes "[A, B]".
std::string Join(const std::vector<std::string>& calls) {
  std::string text = "[";
  for (const std::string& call : calls) text += (text.size() > 1 ? ", " : "") + call;
  return text + "]";
}

}  // namespace

// The ground speed must be at most REST_SPEED, which is false for a NaN speed, so a NaN speed
// never lands.
bool MustLand(const standin::HostAnswers& answers) {
  return answers.groundContact && (answers.flightStatus & FLIGHT_STATUS_LANDED) == 0 &&
         answers.groundspeed <= REST_SPEED && !answers.thrusting;
}

// Each query is allowed only when the answer before it lets the rule go on, in the order of
// MustLand. For example, contact, not landed and speed above REST_SPEED allow three calls. Only a
// landing adds reading the record and writing it back.
std::vector<std::string> ExpectedCalls(const standin::HostAnswers& answers) {
  std::vector<std::string> calls{"GroundContact()"};
  if (!answers.groundContact) return calls;
  calls.emplace_back("GetFlightStatus()");
  if (answers.flightStatus & FLIGHT_STATUS_LANDED) return calls;
  calls.emplace_back("GetGroundspeed()");
  // The test is written as a negation, so a NaN speed stops the calls here.
  if (!(answers.groundspeed <= REST_SPEED)) return calls;
  calls.emplace_back("GetThrustVector()");
  if (answers.thrusting) return calls;
  calls.emplace_back("GetStatusEx(2)");
  calls.emplace_back("DefSetStateEx(2)");
  return calls;
}

// A host that fills the whole record is expected to hand back all of it. Otherwise only the named
// fields are carried over, and the value-initialized rest stays zero.
VESSELSTATUS2 ExpectedLandedRecord(const VESSELSTATUS2& handedOut, bool fillsWholeStatus) {
  VESSELSTATUS2 record{};
  if (fillsWholeStatus) {
    record = handedOut;
  } else {
    record.status = handedOut.status;
    record.vrot = handedOut.vrot;
    record.arot = handedOut.arot;
    record.surf_lng = handedOut.surf_lng;
    record.surf_lat = handedOut.surf_lat;
    record.surf_hdg = handedOut.surf_hdg;
  }
  // The landing writes these four regardless of what was handed out.
  record.version = VESSELSTATUS2_VERSION;
  record.status = VESSELSTATUS_LANDED;
  record.arot = GroundAngles(record.surf_lng, record.surf_lat, record.surf_hdg);
  record.vrot.x = REST_HEIGHT;
  return record;
}

// Loads this step's answers and record into the host vessel, clearing earlier applied records and
// the journal so that only this step is judged. It then runs the post-step and checks, in turn,
// the calls, the count of applied records and the landed record, returning the first failure or an
// empty string.
std::string RunPostStep(VESSEL4& vessel, standin::HostVessel& host, const PostStepCase& step) {
  host.answers = step.answers;
  host.status = step.status;
  host.fillsWholeStatus = step.fillsWholeStatus;
  host.appliedStates.clear();
  standin::ClearJournal();
  vessel.clbkPostStep(step.simt, step.simdt, step.mjd);

  const std::vector<std::string> calls = standin::CallsOf(host.name);
  const std::vector<std::string> expected = ExpectedCalls(step.answers);
  if (calls != expected)
    return "the step called " + Join(calls) + ", the rule allows " + Join(expected);
  // A step must apply exactly one record when MustLand holds and none otherwise.
  const std::size_t landings = MustLand(step.answers) ? 1 : 0;
  if (host.appliedStates.size() != landings) {
    return "the step applied " + std::to_string(host.appliedStates.size()) + " records, the rule " +
           (landings ? "demands a landing" : "forbids one");
  }
  if (landings == 0) return {};
  // At this point exactly one record was applied.
  return CompareRecords(host.appliedStates.front(),
                        ExpectedLandedRecord(step.status, step.fillsWholeStatus));
}

std::string Describe(const PostStepCase& step) {
  const standin::HostAnswers& a = step.answers;
  char status[16];
  // "0x" plus eight hexadecimal digits and the terminator need 11 bytes, within the 16 of the
  // buffer.
  std::snprintf(status, sizeof status, "0x%08x", a.flightStatus);
  return std::string("ground contact ") + (a.groundContact ? "yes" : "no") + ", flight status " +
         status + ", ground speed " + ExactNumber(a.groundspeed) + ", thrust " +
         (a.thrusting ? "on" : "off") + " (" + ExactNumber(a.thrustVector.x) + ", " +
         ExactNumber(a.thrustVector.y) + ", " + ExactNumber(a.thrustVector.z) + "), at longitude " +
         ExactNumber(step.status.surf_lng) + ", latitude " + ExactNumber(step.status.surf_lat) +
         ", heading " + ExactNumber(step.status.surf_hdg) +
         (step.fillsWholeStatus ? "" : ", named fields only");
}

}  // namespace oracles
