// Stepping the vessels' bodies and answering their modules from them.
#include "simhost/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <numbers>
#include <span>

#include "simhost/physics/attitude.h"
#include "simhost/setup/bounds.h"
#include "standin_host/host.h"

namespace simhost {

namespace {

// The day the clock starts, as a modified Julian date; the module reads none of it.
constexpr double START_MJD = 51544.5;
constexpr double SECONDS_PER_DAY = 86400.0;

// Relative to a thrust: far above the rounding of turning it into the planet's frame, far below
// any lift that is meant.
constexpr double LIFT_ROUNDING = 1e-9;

// A module that declared no mass or inertia would make the body's equations singular.
constexpr double LEAST_MASS = 1.0;
constexpr double LEAST_PMI = 1e-3;

physics::MassProperties MassOf(const standin::VesselConfig& config) {
  const double mass =
      std::max(config.emptyMass + physics::PropellantMass(config.tanks), LEAST_MASS);
  const Eigen::Vector3d pmi(std::max(config.pmi.x, LEAST_PMI), std::max(config.pmi.y, LEAST_PMI),
                            std::max(config.pmi.z, LEAST_PMI));
  return {mass, mass * pmi};
}

std::span<const TOUCHDOWNVTX> PointsOf(const SimVessel& v) {
  return v.host->config.touchdownPoints;
}

}  // namespace

World::World(const Planet& worldPlanet, double step) : planet(worldPlanet), h(step) {}

void World::Add(OBJHANDLE handle, VESSEL2* callbacks, const Release& release,
                std::vector<FireCommand> fire) {
  SimVessel& v = vessels.emplace_back();
  v.fire = std::move(fire);
  v.handle = handle;
  v.callbacks = callbacks;
  v.host = &standin::VesselOf(handle);
  v.name = v.host->name;
  v.release = release;

  const SurfaceFrame frame = SurfaceFrameAt(release.longitude, release.latitude);
  const Eigen::Matrix3d level = TiltedAttitude(frame, release.heading, 0.0, 0.0);
  const Eigen::Matrix3d attitude =
      TiltedAttitude(frame, release.heading, release.pitch, release.bank);
  // A point let go below the ground would store the spring's energy of its whole depth and fling
  // the vessel away; such a vessel starts raised until its lowest point touches the ground. The
  // raise solves |(radius + height) up + offset| = radius for each point: far below the surface
  // the points do not rise as fast as the origin, so raising by the deepest depth is not enough.
  const Eigen::Vector3d up = frame.vertical;
  const double released = planet.radius + release.height;
  double distance = released;
  for (const TOUCHDOWNVTX& p : PointsOf(v)) {
    const Eigen::Vector3d offset = attitude * Eigen::Vector3d(p.pos.x, p.pos.y, p.pos.z);
    const double along = up.dot(offset);
    const double across = planet.radius * planet.radius - offset.squaredNorm() + along * along;
    // Otherwise the point passes beside the ground sphere at any height.
    if (across >= 0.0) distance = std::max(distance, std::sqrt(across) - along);
  }
  v.raisedBy = distance - released;
  v.body.position =
      PositionAt(planet, release.longitude, release.latitude, release.height + v.raisedBy);
  v.body.velocity = level.col(2) * release.velocity.x() + level.col(0) * release.velocity.y() +
                    level.col(1) * release.velocity.z();
  v.body.orientation = Eigen::Quaterniond(attitude);
  v.body.angularVelocity = release.spin;
  v.contact = ContactOf(v, attitude);
  if (!v.body.Finite()) Stop(v, Moment{0, 0.0});
  AnswerThrust(v, physics::Thrust{});
  AnswerState(v);
}

void World::Step() {
  BeginStep();
  for (std::size_t i = 0; i < vessels.size(); ++i) PreStep(i);
  for (std::size_t i = 0; i < vessels.size(); ++i) Advance(i);
  for (std::size_t i = 0; i < vessels.size(); ++i) PostStep(i);
  EndStep();
}

std::optional<std::size_t> FirstStepFiring(const FireCommand& burn, double h) {
  if (!(burn.end > burn.start) || burn.end <= 0.0) return std::nullopt;
  // The step before the one the division finds, and the two after it: the product of a step's
  // number and its length may round to either side of the burn's start.
  const double near = std::max(0.0, std::floor(burn.start / h) - 1.0);
  // Far past the end of any run, where a step's time no longer tells it from the next: a step
  // there stands for the burn's first.
  constexpr double FAR = 0x1p52;
  if (near >= FAR) return static_cast<std::size_t>(FAR);
  for (auto step = static_cast<std::size_t>(near), last = step + 3; step <= last; ++step) {
    // As World::TimeOf counts a step's time.
    if (burn.FiresInStepFrom(static_cast<double>(step) * h)) return step;
  }
  return std::nullopt;
}

void World::BeginStep() { current = steps + 1; }

void World::EndStep() { steps = current; }

void World::PreStep(std::size_t i) {
  if (vessels[i].timeline.stopped) return;
  const double start = TimeOf(current - 1);
  vessels[i].callbacks->clbkPreStep(start, h, START_MJD + start / SECONDS_PER_DAY);
}

void World::SetThrusterLevels(SimVessel& v, double time) const {
  std::deque<standin::Thruster>& thrusters = v.host->config.thrusters;
  for (standin::Thruster& t : thrusters) t.level = 0.0;
  for (const FireCommand& command : v.fire) {
    if (!command.FiresInStepFrom(time)) continue;
    for (const standin::ThrusterGroup& group : v.host->config.groups) {
      if (group.type != command.group) continue;
      for (THRUSTER_HANDLE member : group.thrusters) {
        auto* t = static_cast<standin::Thruster*>(member);
        if (t != nullptr) t->level = std::max(t->level, command.level);
      }
    }
  }
}

void World::Advance(std::size_t i) {
  SimVessel& v = vessels[i];
  if (v.timeline.stopped) return;
  // Only the vessel's fire commands set thruster levels: without them no thruster fires.
  physics::Thrust thrust;
  if (!v.fire.empty()) {
    SetThrusterLevels(v, TimeOf(current - 1));
    thrust = physics::FireThrusters(v.host->config.thrusters, h);
  }

  // A host lets a landed vessel go when what acts on it would lift it off the ground: its
  // thrust outweighs its weight along the local vertical. It leaves from where it was held, at
  // rest, and the module sets it down again once it comes to rest.
  if (v.hold && thrust.firing) {
    const Eigen::Vector3d vertical = v.body.position.normalized();
    const double lift = (v.hold->attitude * thrust.force).dot(vertical);
    const double weight = MassOf(v.host->config).mass * GravityAt(planet, v.body.position).norm();
    // A thrust along the ground has a vertical part of rounding noise, which without gravity would
    // outweigh a weight of 0 at some headings and not at others: the lift must exceed the weight
    // by more than the thrust's rounding.
    if (lift - weight > LIFT_ROUNDING * thrust.force.norm()) {
      const Placement stood = PlacementOf(i);
      v.timeline.Record({Moment{current, TimeOf(current)}, false, stood.where, stood.heading, {}});
      v.hold.reset();
      --settled;
    }
  }

  if (!v.hold) {
    const physics::MassProperties mass = MassOf(v.host->config);
    const Eigen::Matrix3d attitude = v.body.Attitude();
    physics::Load load;
    load.AddForce(mass.mass * GravityAt(planet, v.body.position));
    load.AddForce(attitude * thrust.force);
    load.AddTorque(thrust.torque);
    if (NearGround(v)) {
      physics::AddTouchdownContacts(PointsOf(v), v.body, attitude, planet.radius, load);
    }
    const physics::BodyState before = v.body;
    physics::Step(v.body, mass, load, h);
    if (!v.body.Finite()) {
      v.body = before;
      Stop(v, Moment{current, TimeOf(current)});
      return;
    }
    v.contact = ContactOf(v, v.body.Attitude());
    // Driven by its thrust, a vessel can meet the ground faster than the release's bound allows:
    // its points would pass below the ground unseen, so nothing after would mean anything.
    if (const double travel = before.velocity.norm() * h;
        v.contact.Any() && travel > MOST_STEP_TRAVEL) {
      v.timeline.stoppedBecause = fmt::format(
          "it met the ground at {:.4g} m/s, {:.3g} m in a step of {:g} s, more than the {:g} m a "
          "step within which the contact holds; take a smaller step",
          before.velocity.norm(), travel, h, MOST_STEP_TRAVEL);
      v.body = before;
      v.contact = ContactOf(v, v.body.Attitude());
      Stop(v, Moment{current, TimeOf(current)});
      return;
    }
  }
  AnswerThrust(v, thrust);
  AnswerState(v);
  v.seenGroundspeed = v.host->answers.groundspeed;

  const standin::HostAnswers& a = v.host->answers;
  if (a.groundContact && !v.timeline.touchdown) {
    v.timeline.touchdown = Moment{current, TimeOf(current)};
    v.timeline.touchdownPoints = v.contact.pointMask;
  }
  if (a.groundContact && !(a.flightStatus & FLIGHT_STATUS_LANDED) &&
      a.groundspeed <= AT_REST_SPEED && !v.timeline.rest) {
    v.timeline.rest = Moment{current, TimeOf(current)};
    v.timeline.restSpeed = a.groundspeed;
  }
}

// Thrusting means that some thruster fires, even when the forces of a rotation group cancel: a
// vessel turning on its thrusters is not at rest.
void World::AnswerThrust(SimVessel& v, const physics::Thrust& thrust) {
  standin::HostAnswers& a = v.host->answers;
  a.thrusting = thrust.firing;
  a.thrustVector = {thrust.force.x(), thrust.force.y(), thrust.force.z()};
}

// The answers and the status record come from the body, or from the hold while it lasts.
void World::AnswerState(SimVessel& v) {
  standin::HostAnswers& a = v.host->answers;
  VESSELSTATUS2& status = v.host->status;
  if (v.hold) {
    a.groundContact = true;
    a.flightStatus = 1u;
    a.groundspeed = 0.0;
    status = v.hold->record;
    return;
  }
  a.groundContact = v.contact.Any();
  a.flightStatus = 0u;
  a.groundspeed = v.body.velocity.norm();

  const Placement place = PlacementOfBody(v);
  std::memset(&status, 0, sizeof status);
  status.version = VESSELSTATUS2_VERSION;
  status.status = 0;
  status.arot = ArotOf(v.body.Attitude());
  status.surf_lng = place.where.longitude;
  status.surf_lat = place.where.latitude;
  status.surf_hdg = place.heading;
  v.reported = place.where;
  v.reportedHeading = place.heading;
}

bool World::NearGround(SimVessel& v) const {
  const standin::VesselConfig& config = v.host->config;
  if (v.reachRevision != config.touchdownRevision) {
    v.reach = physics::Reach(config.touchdownPoints);
    v.reachRevision = config.touchdownRevision;
  }
  return physics::GroundWithinReach(v.body, v.reach, planet.radius);
}

physics::ContactSummary World::ContactOf(SimVessel& v, const Eigen::Matrix3d& attitude) const {
  if (!NearGround(v)) return {};
  return physics::TouchdownContact(PointsOf(v), v.body, attitude, planet.radius);
}

Placement World::PlacementOfBody(const SimVessel& v) const {
  const SurfacePosition where = SurfacePositionOf(planet, v.body.position);
  const SurfaceFrame frame = SurfaceFrameAt(where.longitude, where.latitude);
  return {where, HeadingOf(v.body.Attitude().col(2), frame)};
}

Placement World::PlacementOf(std::size_t i) const {
  const SimVessel& v = vessels[i];
  if (!v.hold) return PlacementOfBody(v);
  const VESSELSTATUS2& record = v.hold->record;
  return {{record.surf_lng, record.surf_lat, record.vrot.x}, record.surf_hdg};
}

void World::PostStep(std::size_t i) {
  SimVessel& v = vessels[i];
  if (v.timeline.stopped) return;
  const double end = TimeOf(current);
  v.callbacks->clbkPostStep(end, h, START_MJD + end / SECONDS_PER_DAY);
  const std::vector<VESSELSTATUS2>& records = v.host->appliedStates;
  for (; v.recordsSeen < records.size() && !v.timeline.stopped; ++v.recordsSeen) {
    Apply(v, records[v.recordsSeen]);
  }
}

// Only a landed record is applied: one in flight would need the position and velocity fields that
// this host does not keep in the record.
void World::Apply(SimVessel& v, const VESSELSTATUS2& record) {
  if (record.status != VESSELSTATUS_LANDED) return;
  Hold hold{record, AttitudeFromArot(record.arot)};
  if (std::string problem = LandingProblem(v, record, hold.attitude); !problem.empty()) {
    v.timeline.stoppedBecause = std::move(problem);
    Stop(v, Moment{current, TimeOf(current)});
    return;
  }
  v.body.position = PositionAt(planet, record.surf_lng, record.surf_lat, record.vrot.x);
  v.body.velocity.setZero();
  v.body.orientation = Eigen::Quaterniond(hold.attitude);
  v.body.angularVelocity.setZero();
  // Against the host's own last report, so that a record that moved or turned the vessel it
  // claims to set down upright shows as askew.
  LandedChange landing{
      Moment{current, TimeOf(current)},
      true,
      {record.surf_lng, record.surf_lat, record.vrot.x},
      record.surf_hdg,
      UprightnessOf(hold.attitude, SurfaceFrameAt(v.reported.longitude, v.reported.latitude),
                    v.reportedHeading)};
  if (v.hold) {
    // Moved while landed: the same landing, standing where the latest record says.
    landing.at = v.timeline.changes.back().at;
    v.timeline.changes.back() = landing;
  } else {
    ++settled;
    v.timeline.Record(landing);
  }
  v.hold = hold;
  if (!v.timeline.landed) {
    v.timeline.landed = Moment{current, TimeOf(current)};
  }
  // Set down at the height the module chose, the vessel stands on the points that reach the ground
  // within a centimetre: a held vessel sinks into no spring.
  v.contact =
      physics::TouchdownContact(PointsOf(v), v.body, hold.attitude, planet.radius + STANDING_GAP);
  AnswerState(v);
}

// A module is free to set its vessel down anywhere on the planet, at any attitude, but a host can
// only hold it there if the record is finite, its place is one the planet has, and it stands on
// its touchdown points: the lowest within STANDING_GAP of the ground under it, measured along the
// local vertical as the module measures its height.
std::string World::LandingProblem(const SimVessel& v, const VESSELSTATUS2& record,
                                  const Eigen::Matrix3d& attitude) const {
  const double fields[] = {record.surf_lng, record.surf_lat, record.surf_hdg, record.vrot.x,
                           record.arot.x,   record.arot.y,   record.arot.z};
  if (!std::all_of(std::begin(fields), std::end(fields),
                   [](double f) { return std::isfinite(f); })) {
    return fmt::format(
        "its module set it down at a state that is not finite: longitude {}, latitude {}, heading "
        "{}, height {} m, arot {}, {}, {} (rad)",
        record.surf_lng, record.surf_lat, record.surf_hdg, record.vrot.x, record.arot.x,
        record.arot.y, record.arot.z);
  }
  // A little over the exact bounds, for a module's rounding.
  constexpr double SLACK = 1e-9;
  constexpr double PI = std::numbers::pi;
  if (std::abs(record.surf_lat) > PI / 2 + SLACK) {
    return fmt::format("its module set it down at latitude {} rad, beyond the poles",
                       record.surf_lat);
  }
  if (std::abs(record.surf_lng) > 2 * PI + SLACK) {
    return fmt::format("its module set it down at longitude {} rad, more than a turn round",
                       record.surf_lng);
  }
  const std::span<const TOUCHDOWNVTX> points = PointsOf(v);
  if (points.empty()) return {};
  const Eigen::Vector3d vertical = SurfaceFrameAt(record.surf_lng, record.surf_lat).vertical;
  double lowest = std::numeric_limits<double>::infinity();
  for (const TOUCHDOWNVTX& p : points) {
    lowest = std::min(lowest, vertical.dot(attitude * Eigen::Vector3d(p.pos.x, p.pos.y, p.pos.z)));
  }
  lowest += record.vrot.x;
  if (std::abs(lowest) > STANDING_GAP) {
    return fmt::format(
        "its module set it down with its lowest touchdown point {:.3g} m {} the ground, not on it",
        std::abs(lowest), lowest > 0 ? "above" : "below");
  }
  return {};
}

// A held vessel is counted as settled already.
void World::Stop(SimVessel& v, Moment at) {
  v.timeline.stopped = at;
  if (!v.hold) ++settled;
}

bool World::AllLanded() const {
  return std::all_of(vessels.begin(), vessels.end(), [](const SimVessel& v) { return v.hold; });
}

Eigen::Matrix3d World::AttitudeOf(std::size_t i) const {
  const SimVessel& v = vessels[i];
  return v.hold ? v.hold->attitude : v.body.Attitude();
}

Sample World::SampleOf(std::size_t i) const {
  const SimVessel& v = vessels[i];
  const standin::HostAnswers& a = v.host->answers;
  const Placement place = PlacementOf(i);
  Sample s{};
  s.longitude = place.where.longitude;
  s.latitude = place.where.latitude;
  s.height = place.where.height;
  s.heading = place.heading;
  const SurfaceFrame frame = SurfaceFrameAt(s.longitude, s.latitude);
  s.tilt = AngleBetween(AttitudeOf(i).col(1), frame.vertical);
  s.groundspeed = a.groundspeed;
  s.seenGroundspeed = v.seenGroundspeed;
  s.propellant = physics::PropellantMass(v.host->config.tanks);
  s.pointsInContact = v.contact.pointsInContact;
  s.groundContact = a.groundContact;
  s.landed = (a.flightStatus & FLIGHT_STATUS_LANDED) != 0;
  s.thrusting = a.thrusting;
  return s;
}

}  // namespace simhost
