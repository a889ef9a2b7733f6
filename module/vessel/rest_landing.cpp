// Tarrock::clbkPostStep: a vessel that has come to rest on the ground is set down upright.
#include "orientation/ground_orientation.h"
#include "vessel/tarrock.h"

// Cheapest and most often decisive question first: in flight, one host query per step.
void Tarrock::clbkPostStep(double, double, double) {
  if (!GroundContact()) return;
  if (GetFlightStatus() & FLIGHT_STATUS_LANDED) return;
  // Written so that a ground speed that is not a number fails the test.
  if (!(REST_SPEED >= GetGroundspeed())) return;
  VECTOR3 thrust;
  if (GetThrustVector(thrust)) return;
  LandUpright(REST_HEIGHT);
}

// Everything but status, orientation and height goes back to the host as it handed it out; what
// the host does not fill stays zero.
void Tarrock::LandUpright(double height) {
  VESSELSTATUS2 status{};
  status.version = VESSELSTATUS2_VERSION;
  GetStatusEx(&status);
  status.status = VESSELSTATUS_LANDED;
  orientation::SetGroundOrientation(&status, height);
  DefSetStateEx(&status);
}
