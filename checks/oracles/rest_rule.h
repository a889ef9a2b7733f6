// The rest rule stated apart from the module: when a post-step must set the vessel down, what it
// may ask the host on the way, and what the landed record must hold.
#pragma once

#include <string>
#include <vector>

#include "host/vessel_api.h"
#include "standin_host/host_vessel.h"

namespace oracles {

// At or below this ground speed, in m/s, a vessel counts as at rest.
inline constexpr double REST_SPEED = 0.2;
// The landed vessel's origin stands this high: the depth of its two rear feet.
inline constexpr double REST_HEIGHT = 1.24572;

// Ground contact, not held landed (bit 0 of the flight status clear), ground speed at most the
// rest speed (not a number is not), and no thrust.
bool MustLand(const standin::HostAnswers& answers);

// The host calls the step makes, in the stand-in's journal's words: each test's query until the
// first that fails, then the two status calls of a landing.
std::vector<std::string> ExpectedCalls(const standin::HostAnswers& answers);

// What DefSetStateEx must receive when the host hands out `handedOut`, filling every byte of the
// record or only its named fields: that record with status, orientation and height changed.
VESSELSTATUS2 ExpectedLandedRecord(const VESSELSTATUS2& handedOut, bool fillsWholeStatus);

// One post-step as the host plays it.
struct PostStepCase {
  standin::HostAnswers answers;
  VESSELSTATUS2 status;  // what GetStatusEx hands out
  bool fillsWholeStatus;
  double simt, simdt, mjd;
};

// Gives the host vessel the case's answers, runs clbkPostStep, and checks the calls it made and
// the record it applied. The journal must be on. Empty when the step holds, else what went wrong.
std::string RunPostStep(VESSEL4& vessel, standin::HostVessel& host, const PostStepCase& step);

// The case in words, every double exact, to show with a failure.
std::string Describe(const PostStepCase& step);

}  // namespace oracles
