// The simulated world: a planet and the vessels on it, stepped together, each answering its
// module's queries from its own rigid body.
#pragma once

#include <Eigen/Core>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/vessel_api.h"
#include "simhost/physics/contact.h"
#include "simhost/physics/planet.h"
#include "simhost/physics/rigid_body.h"
#include "simhost/physics/thrust.h"
#include "simhost/timeline.h"
#include "standin_host/host_vessel.h"

namespace simhost {

// The host calls a vessel at rest when it touches the ground at no more than this ground speed,
// the speed at which the vessel means to be set down.
inline constexpr double AT_REST_SPEED = 0.2;  // m/s
inline constexpr double STANDING_GAP = 0.01;  // m between the ground and a point stood on

// Where and how a vessel is let go.
struct Release {
  double longitude = 0.0;  // rad
  double latitude = 0.0;   // rad
  double height = 0.0;     // m, of the vessel's origin above the surface
  double heading = 0.0;    // rad, from north toward east
  double pitch = 0.0;      // rad, nose up
  double bank = 0.0;       // rad, right side down
  Eigen::Vector3d velocity = Eigen::Vector3d::Zero();  // m/s: along the heading, to its right, up
  Eigen::Vector3d spin = Eigen::Vector3d::Zero();      // rad/s about the vessel's x, y, z axes
};

// A thruster group, by its role, firing at a level from start (inclusive) to end (exclusive).
// A step fires at the levels in force at its start.
struct FireCommand {
  THGROUP_TYPE group;
  double start;
  double end;
  double level = 1.0;

  bool FiresInStepFrom(double stepStart) const { return stepStart >= start && stepStart < end; }
};

// The first step of length h (counted from 0) that the burn fires in; none when no step starts
// within it.
std::optional<std::size_t> FirstStepFiring(const FireCommand& burn, double h);

// A vessel held landed where a status record set it down.
struct Hold {
  VESSELSTATUS2 record;
  Eigen::Matrix3d attitude;  // from the record's arot
};

// Where a vessel stands and which way its nose points.
struct Placement {
  SurfacePosition where;
  double heading;  // rad, from north toward east
};

// What the host shows of a vessel after a step.
struct Sample {
  double longitude, latitude, height;  // rad, rad, m
  double groundspeed;                  // m/s
  // m/s, as the module was shown it after the step's physics, before its post-step callbacks: a
  // vessel set down in them was seen at this speed and stands still after the step.
  double seenGroundspeed;
  double tilt;        // rad between the up axis and the local vertical
  double heading;     // rad
  double propellant;  // kg
  int pointsInContact;
  bool groundContact, landed, thrusting;
};

struct SimVessel {
  std::string name;
  OBJHANDLE handle;
  VESSEL2* callbacks;
  standin::HostVessel* host;
  physics::BodyState body;
  std::optional<Hold> hold;
  physics::ContactSummary contact;
  Timeline timeline;
  std::size_t recordsSeen = 0;
  // Where and which way the host last reported the vessel while it flew free: the surface
  // position and heading of its status record. A landed record takes over from them, and the
  // host judges the landing against them rather than against what the record claims.
  SurfacePosition reported{};
  double reportedHeading = 0.0;
  Release release;
  std::vector<FireCommand> fire;  // the vessel's thruster schedule
  double seenGroundspeed = 0.0;   // m/s, the last step's, as Sample says
  double raisedBy = 0.0;  // m the release was raised so that no point started below the ground
  // The reach of the touchdown points, as they were when the host last looked.
  double reach = 0.0;
  std::uint64_t reachRevision = 0;
};

class World {
 public:
  World(const Planet& planet, double step);

  // A vessel the module has created and configured, let go as the release says, its thrusters
  // fired as the schedule says.
  void Add(OBJHANDLE handle, VESSEL2* callbacks, const Release& release,
           std::vector<FireCommand> fire = {});

  // One step of every vessel: the pre-step callbacks, the physics, then the post-step callbacks
  // and the states they set. A stopped vessel takes no part.
  void Step();

  // The same step in its parts, for a caller that times them: BeginStep, then for each vessel
  // PreStep, for each Advance, for each PostStep, then EndStep.
  void BeginStep();
  void PreStep(std::size_t vessel);
  void Advance(std::size_t vessel);
  void PostStep(std::size_t vessel);
  void EndStep();

  std::size_t Steps() const { return steps; }
  double Time() const { return TimeOf(steps); }
  double StepLength() const { return h; }
  double TimeOf(std::size_t step) const { return static_cast<double>(step) * h; }
  const Planet& GetPlanet() const { return planet; }
  const std::vector<SimVessel>& Vessels() const { return vessels; }
  bool AllLanded() const;
  // Every vessel landed or stopped: nothing is left to wait for.
  bool AllSettled() const { return settled == vessels.size(); }

  Sample SampleOf(std::size_t vessel) const;
  // As the hold's record says while it lasts, else as the body is.
  Placement PlacementOf(std::size_t vessel) const;
  // The vessel's attitude, held or free.
  Eigen::Matrix3d AttitudeOf(std::size_t vessel) const;

 private:
  void SetThrusterLevels(SimVessel& v, double time) const;
  void AnswerThrust(SimVessel& v, const physics::Thrust& thrust);
  void AnswerState(SimVessel& v);
  void Apply(SimVessel& v, const VESSELSTATUS2& record);
  // Why a landed record sets its vessel down where none can stand; empty if it does not.
  std::string LandingProblem(const SimVessel& v, const VESSELSTATUS2& record,
                             const Eigen::Matrix3d& attitude) const;
  void Stop(SimVessel& v, Moment at);
  Placement PlacementOfBody(const SimVessel& v) const;
  // Whether the body is near enough to the ground for a touchdown point to touch it.
  bool NearGround(SimVessel& v) const;
  physics::ContactSummary ContactOf(SimVessel& v, const Eigen::Matrix3d& attitude) const;

  Planet planet;
  double h;
  std::vector<SimVessel> vessels;
  std::size_t steps = 0;
  std::size_t current = 0;  // the step under way
  std::size_t settled = 0;  // vessels landed or stopped, counted as they come: asked every step
};

}  // namespace simhost
