// simhost's world: what it answers a vessel's queries, how it holds a landed record, when it fires
// thrusters, and that its frames agree with the module's ground orientation.
#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "orientation/ground_orientation.h"
#include "simhost/outputs/summary.h"
#include "simhost/outputs/svg_plot.h"
#include "simhost/physics/attitude.h"
#include "simhost/world.h"
#include "standin_host/host.h"
#include "vessel/tarrock_configuration.h"

namespace {

using namespace simhost;
namespace config = tarrock_configuration;

constexpr double H = 0.001;
constexpr double DEG = std::numbers::pi / 180.0;

// A vessel class of the test's own, with the host's default callbacks and a post-step the test
// writes.
class TestVessel final : public VESSEL4 {
 public:
  explicit TestVessel(OBJHANDLE handle) : VESSEL4(handle, 1) {}
  void clbkPostStep(double, double, double) override {
    if (onPostStep) onPostStep(*this);
  }
  std::function<void(TestVessel&)> onPostStep;
};

// Declares a Tarrock's mass, touchdown points, tank, thrusters and groups through the host's
// operations, as its module does.
void DeclareTarrock(const VESSEL& v) {
  v.SetEmptyMass(config::EMPTY_MASS);
  v.SetPMI(config::PMI);
  v.SetTouchdownPoints(config::TOUCHDOWN_POINTS, config::TOUCHDOWN_POINT_COUNT);
  const PROPELLANT_HANDLE tank = v.CreatePropellantResource(config::TANK_MAX_MASS);
  THRUSTER_HANDLE thrusters[config::THRUSTER_COUNT];
  for (int i = 0; i < config::THRUSTER_COUNT; ++i) {
    thrusters[i] = v.CreateThruster(config::THRUSTERS[i].pos, config::THRUSTERS[i].dir,
                                    config::THRUSTER_MAX_THRUST, tank, config::THRUSTER_ISP, 0.0,
                                    config::THRUSTER_REF_PRESSURE);
  }
  for (const config::ThrusterGroupRow& g : config::THRUSTER_GROUPS) {
    THRUSTER_HANDLE members[2] = {thrusters[g.members[0]], thrusters[g.members[1]]};
    v.CreateThrusterGroup(members, g.memberCount, g.type);
  }
}

// The host's status record of the vessel, marked landed, for a module's post-step to hand back.
VESSELSTATUS2 LandedRecordOf(const VESSEL& v) {
  VESSELSTATUS2 record{};
  record.version = VESSELSTATUS2_VERSION;
  v.GetStatusEx(&record);
  record.status = VESSELSTATUS_LANDED;
  return record;
}

class WorldTest : public testing::Test {
 protected:
  WorldTest() {
    standin::Reset();
    standin::SetJournalEnabled(false);
  }
  ~WorldTest() override {
    vessels.clear();
    standin::Reset();
  }

  TestVessel& Add(World& world, const Release& release, std::vector<FireCommand> fire = {}) {
    const OBJHANDLE handle = standin::CreateVessel("Test" + std::to_string(vessels.size() + 1));
    TestVessel& vessel = *vessels.emplace_back(std::make_unique<TestVessel>(handle));
    DeclareTarrock(vessel);
    world.Add(handle, &vessel, release, std::move(fire));
    return vessel;
  }

  static standin::HostVessel& Host(const VESSEL& v) { return standin::VesselOf(v.GetHandle()); }

  std::vector<std::unique_ptr<TestVessel>> vessels;
};

struct Place {
  double longitude, latitude, heading;  // degrees
  const char* why;
};

const Place PLACES[] = {
    {0.0, 0.0, 0.0, "the origin of the surface angles"},
    {-80.6, 28.5, 60.0, "west and north"},
    {170.0, -60.0, 300.0, "east and south, heading past 180"},
    {-179.0, 5.0, 181.0, "near the date line, heading just past south"},
    {45.0, 89.0, 90.0, "near the pole"},
};

TEST_F(WorldTest, StatusGivesTheSurfacePositionHeadingAndAnglesOfTheBody) {
  World world(Planet{}, H);
  for (const Place& p : PLACES) {
    SCOPED_TRACE(p.why);
    Release release;
    release.longitude = p.longitude * DEG;
    release.latitude = p.latitude * DEG;
    release.heading = p.heading * DEG;
    // Pitch and bank turn about the axes across and along the heading, which keeps it.
    release.pitch = 10 * DEG;
    release.bank = -20 * DEG;
    release.height = 50.0;
    const standin::HostVessel& host = Host(Add(world, release));

    EXPECT_NEAR(host.status.surf_lng, release.longitude, 1e-12);
    EXPECT_NEAR(host.status.surf_lat, release.latitude, 1e-12);
    EXPECT_NEAR(std::remainder(host.status.surf_hdg - release.heading, 2 * std::numbers::pi), 0.0,
                1e-9);
    EXPECT_EQ(host.status.version, VESSELSTATUS2_VERSION);
    EXPECT_EQ(host.status.status, 0);
    const Eigen::Matrix3d attitude = world.AttitudeOf(world.Vessels().size() - 1);
    EXPECT_TRUE(AttitudeFromArot(host.status.arot).isApprox(attitude, 1e-12));
    EXPECT_NEAR(
        AngleBetween(attitude.col(1), SurfaceFrameAt(release.longitude, release.latitude).vertical),
        std::acos(std::cos(10 * DEG) * std::cos(20 * DEG)), 1e-12);
  }
}

// The module computes arot from the surface fields; the host turns arot back into an attitude.
// Both must mean the same frames, or a vessel set down "upright" would stand askew.
TEST_F(WorldTest, GroundOrientationOfTheModuleStandsUprightInTheHostsFrames) {
  for (const Place& p : PLACES) {
    SCOPED_TRACE(p.why);
    VESSELSTATUS2 record{};
    record.surf_lng = p.longitude * DEG;
    record.surf_lat = p.latitude * DEG;
    record.surf_hdg = p.heading * DEG;
    orientation::SetGroundOrientation(&record, 1.0);
    const Uprightness upright =
        UprightnessOf(AttitudeFromArot(record.arot),
                      SurfaceFrameAt(record.surf_lng, record.surf_lat), record.surf_hdg);
    EXPECT_LT(upright.upAngle, 1e-12);
    EXPECT_LT(upright.forwardAngle, 1e-12);
  }
}

TEST_F(WorldTest, ALandedRecordHoldsTheVesselWhereItSaysAndARecordInFlightIsIgnored) {
  World world(Planet{}, H);
  Release release;
  release.longitude = 0.3;
  release.latitude = -0.4;
  release.height = 40.0;
  TestVessel& vessel = Add(world, release);
  VESSELSTATUS2 landed{};
  vessel.onPostStep = [&](TestVessel& v) {
    if (world.Steps() + 1 == 3) {  // the step under way is the third
      VESSELSTATUS2 inFlight{};
      inFlight.version = VESSELSTATUS2_VERSION;
      v.GetStatusEx(&inFlight);
      inFlight.vrot.x = 7.0;
      v.DefSetStateEx(&inFlight);
    }
    if (world.Steps() + 1 == 5) {
      landed.version = VESSELSTATUS2_VERSION;
      v.GetStatusEx(&landed);
      landed.status = VESSELSTATUS_LANDED;
      landed.surf_lng += 1e-6;  // not where the body is: the record decides
      landed.surf_hdg = 2.0;
      orientation::SetGroundOrientation(&landed, config::REST_HEIGHT);
      v.DefSetStateEx(&landed);
    }
  };

  for (int i = 0; i < 4; ++i) world.Step();
  EXPECT_FALSE(world.Vessels()[0].hold) << "a record in flight must not land the vessel";
  EXPECT_GT(world.SampleOf(0).groundspeed, 0.03) << "and the vessel falls on";

  for (int i = 0; i < 200; ++i) world.Step();
  const SimVessel& held = world.Vessels()[0];
  ASSERT_TRUE(held.timeline.landed);
  EXPECT_EQ(held.timeline.landed->step, 5u);
  const standin::HostAnswers& answers = Host(vessel).answers;
  EXPECT_TRUE(answers.groundContact);
  EXPECT_EQ(answers.flightStatus & FLIGHT_STATUS_LANDED, FLIGHT_STATUS_LANDED);
  EXPECT_EQ(answers.groundspeed, 0.0);
  EXPECT_EQ(held.body.velocity.norm(), 0.0);
  EXPECT_LT((held.body.position -
             PositionAt(Planet{}, landed.surf_lng, landed.surf_lat, config::REST_HEIGHT))
                .norm(),
            1e-6);
  EXPECT_TRUE(world.AttitudeOf(0).isApprox(AttitudeFromArot(landed.arot), 1e-15));
  EXPECT_EQ(world.SampleOf(0).height, config::REST_HEIGHT);
  EXPECT_EQ(Host(vessel).status.surf_hdg, 2.0);
  EXPECT_EQ(Host(vessel).status.status, VESSELSTATUS_LANDED);
}

struct RewriteCase {
  double lng, lat, hdg;  // rad added to the surface fields the host reported
  double upAngle, forwardAngle;
  const char* why;
};

// A module that sets its vessel down upright by a record it has moved or turned is caught: the
// host measures the landing against where and which way it last reported the vessel.
TEST_F(WorldTest, TheLandingIsJudgedAgainstTheHostsOwnReportNotTheRecordsClaims) {
  constexpr double LAT = -0.4;
  const RewriteCase cases[] = {
      {0.0, 0.0, 0.0, 0.0, 0.0, "the record as reported: upright"},
      {0.0, 0.0, 0.3, 0.0, 0.3, "turned: the nose is off the heading"},
      {0.0, 1e-5, 0.0, 1e-5, 0.0, "moved north: the up axis leans"},
      {1e-5, 0.0, 0.0, 1e-5 * std::cos(LAT), 0.0, "moved east: the up axis leans"},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.why);
    World world(Planet{}, H);
    Release release;
    release.longitude = 0.3;
    release.latitude = LAT;
    release.heading = 1.0;
    release.height = 40.0;
    TestVessel& vessel = Add(world, release);
    vessel.onPostStep = [&](TestVessel& v) {
      if (world.Vessels()[0].hold) return;
      VESSELSTATUS2 record = LandedRecordOf(v);
      record.surf_lng += c.lng;
      record.surf_lat += c.lat;
      record.surf_hdg += c.hdg;
      orientation::SetGroundOrientation(&record, config::REST_HEIGHT);
      v.DefSetStateEx(&record);
    };
    world.Step();
    world.Step();  // held: the host's report of the free vessel still counts
    const VesselSummary summary = Summarise(world, 0);
    ASSERT_TRUE(summary.landed);
    EXPECT_NEAR(summary.upright.upAngle, c.upAngle, 1e-9 + 1e-3 * c.upAngle);
    // A move turns the horizontal under the nose as well; only a turn in place says by how much.
    if (c.lng == 0.0 && c.lat == 0.0) {
      EXPECT_NEAR(summary.upright.forwardAngle, c.forwardAngle, 1e-9 + 1e-3 * c.forwardAngle);
    }
    vessels.clear();
    standin::Reset();
    standin::SetJournalEnabled(false);
  }
}

struct FireCase {
  THGROUP_TYPE group;
  bool netForce;  // whether the group's forces add up to a push rather than a turn
  const char* why;
};

TEST_F(WorldTest, ThrustersFireForTheStepsThatStartWithinTheCommand) {
  const FireCase cases[] = {
      {THGROUP_ATT_UP, true, "both thrusters push up"},
      {THGROUP_ATT_PITCHUP, false, "a turn: no net force, thrusting all the same"},
  };
  for (const FireCase& c : cases) {
    SCOPED_TRACE(c.why);
    World world(Planet{}, H);
    Release release;
    release.height = 100.0;
    TestVessel& vessel = Add(world, release, {{c.group, 2 * H, 5 * H, 1.0}});
    // A vessel's schedule is its own: another one beside it never fires.
    TestVessel& idle = Add(world, release);
    const double full = Host(vessel).config.tanks[0].mass;
    std::vector<int> firing;
    for (int step = 1; step <= 8; ++step) {
      world.Step();
      EXPECT_FALSE(Host(idle).answers.thrusting) << "step " << step;
      const standin::HostAnswers& a = Host(vessel).answers;
      if (a.thrusting) firing.push_back(step);
      const double thrust = std::hypot(a.thrustVector.x, a.thrustVector.y, a.thrustVector.z);
      EXPECT_EQ(thrust > 0.0, a.thrusting && c.netForce) << "step " << step;
    }
    // Steps 3 to 5 start at 2h, 3h and 4h.
    EXPECT_EQ(firing, (std::vector<int>{3, 4, 5}));
    EXPECT_LT(Host(vessel).config.tanks[0].mass, full);
    vessels.clear();
    standin::Reset();
    standin::SetJournalEnabled(false);
  }
}

// Thrust in zero gravity, far above the ground, at a place and attitude where no axis of the
// vessel lies along an axis of the planet's frame: the push must be turned into that frame and the
// turn must go the way the lever arms say, against the mass and inertia the vessel declared.
TEST_F(WorldTest, ThrustPushesAlongTheVesselsAxesAndTurnsItAgainstItsDeclaredInertia) {
  constexpr double PROPELLANT = 20.0;  // kg, less than a full tank: the tank's content counts
  constexpr double MASS = config::EMPTY_MASS + PROPELLANT;
  constexpr int STEPS = 500;
  constexpr double T = STEPS * H;
  Release release;
  release.longitude = 30 * DEG;
  release.latitude = 40 * DEG;
  release.heading = 120 * DEG;
  release.pitch = 15 * DEG;
  release.bank = -10 * DEG;
  release.height = 1000.0;
  const Planet weightless{Planet{}.radius, 0.0};

  {
    SCOPED_TRACE("forward: thruster 13 pushes 300 N along the nose");
    World world(weightless, H);
    Host(Add(world, release, {{THGROUP_ATT_FORWARD, 0.0, 1.0, 1.0}})).config.tanks[0].mass =
        PROPELLANT;
    const Eigen::Matrix3d attitude = world.AttitudeOf(0);
    for (int i = 0; i < STEPS; ++i) world.Step();
    const Eigen::Vector3d expected = config::THRUSTER_MAX_THRUST / MASS * T * attitude.col(2);
    EXPECT_LT((world.Vessels()[0].body.velocity - expected).norm(), 1e-6 * expected.norm())
        << world.Vessels()[0].body.velocity.transpose() << " vs " << expected.transpose();
    EXPECT_LT(world.Vessels()[0].body.angularVelocity.norm(), 1e-12);
    vessels.clear();
    standin::Reset();
    standin::SetJournalEnabled(false);
  }
  {
    SCOPED_TRACE("pitchup: 300 N up at the nose and down at the tail, 15 m out: -9000 N m about x");
    constexpr double TORQUE = -2 * 15.0 * config::THRUSTER_MAX_THRUST;
    World world(weightless, H);
    Host(Add(world, release, {{THGROUP_ATT_PITCHUP, 0.0, 1.0, 1.0}})).config.tanks[0].mass =
        PROPELLANT;
    const Eigen::Matrix3d attitude = world.AttitudeOf(0);
    const Eigen::Vector3d vertical = SurfaceFrameAt(release.longitude, release.latitude).vertical;
    for (int i = 0; i < STEPS; ++i) world.Step();
    const SimVessel& v = world.Vessels()[0];
    const double acceleration = TORQUE / (config::PMI.x * MASS);
    EXPECT_NEAR(v.body.angularVelocity.x(), acceleration * T, 1e-6 * std::abs(acceleration * T));
    EXPECT_LT(v.body.angularVelocity.tail<2>().norm(), 1e-12);
    EXPECT_LT(v.body.velocity.norm(), 1e-12) << "the two pushes cancel";
    // Turned about its own x axis by the angle the spin-up covers, step by step.
    const double turned = acceleration * H * H * STEPS * (STEPS + 1) / 2.0;
    const Eigen::Matrix3d expected =
        attitude * Eigen::AngleAxisd(turned, Eigen::Vector3d::UnitX()).toRotationMatrix();
    EXPECT_TRUE(world.AttitudeOf(0).isApprox(expected, 1e-9));
    EXPECT_GT(world.AttitudeOf(0).col(2).dot(vertical), attitude.col(2).dot(vertical) + 0.01)
        << "the nose rises";
  }
}

// A state that overflows is no place to judge contact or landing from: the vessel stays as it was
// before the step, its module is not called again, and the others go on.
TEST_F(WorldTest, AVesselWhoseStateStopsBeingFiniteIsStoppedAndNeverTouchesDown) {
  World world(Planet{}, H);
  Release release;
  release.height = 40.0;
  TestVessel& broken = Add(world, release, {{THGROUP_ATT_UP, 0.0, 1.0, 1.0}});
  // Two thrusters of the largest thrust a double holds push with more than it holds.
  for (standin::Thruster& t : Host(broken).config.thrusters) t.maxThrust = 1e308;
  TestVessel& falling = Add(world, release, {{THGROUP_ATT_UP, 0.0, 1.0, 1.0}});
  int brokenCalls = 0, fallingCalls = 0;
  broken.onPostStep = [&](TestVessel&) { ++brokenCalls; };
  falling.onPostStep = [&](TestVessel&) { ++fallingCalls; };
  const standin::HostAnswers before = Host(broken).answers;

  PlotRecorder plot;
  for (int i = 0; i < 10; ++i) {
    world.Step();
    plot.Record(world);
  }
  // Its lines in the plot end where it stopped; the other's go on.
  EXPECT_EQ(plot.Series()[0].end, H);
  EXPECT_EQ(plot.Series()[1].end, 10 * H);
  const SimVessel& stopped = world.Vessels()[0];
  ASSERT_TRUE(stopped.timeline.stopped);
  EXPECT_EQ(stopped.timeline.stopped->step, 1u);
  EXPECT_FALSE(stopped.timeline.touchdown);
  EXPECT_FALSE(stopped.timeline.landed);
  EXPECT_TRUE(stopped.body.Finite());
  EXPECT_EQ(brokenCalls, 0);
  EXPECT_EQ(Host(broken).answers.groundspeed, before.groundspeed);
  EXPECT_EQ(fallingCalls, 10);
  EXPECT_FALSE(world.Vessels()[1].timeline.stopped);
  EXPECT_FALSE(world.AllSettled());
}

// A body in flight skips its points while none can reach the ground; points set anew, farther
// out, count from the next step.
TEST_F(WorldTest, TouchdownPointsSetAnewReachTheGroundFromTheNextStep) {
  World world(Planet{}, H);
  Release release;
  release.height = 40.0;
  release.pitch = release.bank = 0.0;
  TestVessel& vessel = Add(world, release);
  world.Step();
  EXPECT_FALSE(Host(vessel).answers.groundContact);
  TOUCHDOWNVTX stilt = config::TOUCHDOWN_POINTS[0];
  stilt.pos = {0.0, -45.0, 0.0};
  vessel.SetTouchdownPoints(&stilt, 1);
  world.Step();
  EXPECT_TRUE(Host(vessel).answers.groundContact);
  EXPECT_EQ(world.Vessels()[0].timeline.touchdownPoints, 1u);
}

// A depth that is not a number is no contact, however the body came by it.
TEST_F(WorldTest, APointAtANonFiniteDepthIsNotInContact) {
  physics::BodyState body;
  body.position = {NAN, 0.0, 0.0};
  const physics::ContactSummary contact = physics::TouchdownContact(
      config::TOUCHDOWN_POINTS, body, Eigen::Matrix3d::Identity(), Planet{}.radius);
  EXPECT_FALSE(contact.Any());
  EXPECT_EQ(contact.pointMask, 0u);
}

// However deep it is let go, even beside the planet's centre, a vessel starts with its lowest
// point on the ground and stays there.
TEST_F(WorldTest, AReleaseWithAPointBelowTheGroundStartsRaisedOntoIt) {
  struct Case {
    double height, pitch, bank;  // m, degrees
    const char* why;
  } const cases[] = {
      {1.0, 0.0, 10.0, "the feet reach 1.24572 below the origin"},
      {-1000.0, 7.0, 8.0, "well below the surface"},
      {-6370999.0, 7.0, 8.0, "1 m from the centre"},
      {-6370999.9, 90.0, 0.0, "0.1 m from the centre, nose up"},
      {-6371000.0 + 1e-6, 0.0, 180.0, "beside the centre, upside down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    World world(Planet{}, H);
    Release release;
    release.height = c.height;
    release.pitch = c.pitch * DEG;
    release.bank = c.bank * DEG;
    Add(world, release);
    const SimVessel& v = world.Vessels().back();
    double lowest = 1e9;
    for (const TOUCHDOWNVTX& p : config::TOUCHDOWN_POINTS) {
      const Eigen::Vector3d point =
          v.body.position + v.body.Attitude() * Eigen::Vector3d(p.pos.x, p.pos.y, p.pos.z);
      lowest = std::min(lowest, point.norm() - Planet{}.radius);
    }
    EXPECT_GT(v.raisedBy, 0.0);
    EXPECT_NEAR(lowest, 0.0, 1e-6);
    for (int i = 0; i < 500; ++i) world.Step();
    EXPECT_LT(world.SampleOf(0).height, 6.0) << "a vessel raised onto the ground is not flung off";
    EXPECT_LT(world.Vessels().back().body.velocity.norm(), 3.0);
  }
}

}  // namespace

// A module that sets its vessel down in every step while its thrust lifts it off in the next: the
// timeline keeps the first changes and the latest, counts the ones between, and the two kinds
// take turns.
TEST_F(WorldTest, AVesselThatHopsWithoutEndKeepsABoundedTimeline) {
  constexpr int STEPS = 1000;
  World world(Planet{250000.0, 0.2}, H);
  Release release;
  release.pitch = release.bank = 0.0;
  TestVessel& vessel = Add(world, release, {{THGROUP_ATT_UP, 0.0, 10.0, 1.0}});
  vessel.onPostStep = [&](TestVessel& v) {
    if (world.Vessels()[0].hold) return;
    VESSELSTATUS2 record = LandedRecordOf(v);
    orientation::SetGroundOrientation(&record, config::REST_HEIGHT);
    v.DefSetStateEx(&record);
  };
  for (int i = 0; i < STEPS; ++i) world.Step();
  const Timeline& t = world.Vessels()[0].timeline;
  ASSERT_EQ(t.changes.size(), Timeline::MOST_KEPT_CHANGES);
  // Set down in the first step; let go and set down again in each after it.
  EXPECT_EQ(t.changes.size() + t.changesLeftOut, static_cast<std::size_t>(2 * STEPS - 1));
  for (std::size_t k = 0; k + 1 < t.changes.size(); ++k) {
    EXPECT_EQ(t.changes[k].landed, k % 2 == 0) << k;
    EXPECT_EQ(t.changes[k].at.step, (k + 1) / 2 + 1) << k;
  }
  EXPECT_EQ(t.changes.back().at.step, static_cast<std::size_t>(STEPS));
  EXPECT_TRUE(t.changes.back().landed) << "set down again in the last step";
}

struct MoveCase {
  double longitude, latitude;  // rad, where the third step's record sets the vessel down
  const char* problem;         // nullptr: a place the planet has
};

// A landed vessel that its module then moves off the planet is stopped where it stood, still held
// there, and counted once among the settled: a vessel still falling beside it keeps the run going.
// A move to any place the planet has, the poles and a turn round included, is a move.
TEST_F(WorldTest, ALandedVesselMovedOffThePlanetIsStoppedWhereItStands) {
  constexpr double PI = std::numbers::pi;
  const MoveCase cases[] = {
      {7.0, 0.0, "longitude 7 rad, more than a turn round"},
      {-7.0, 0.0, "longitude -7 rad, more than a turn round"},
      {0.0, 1.6, "latitude 1.6 rad, beyond the poles"},
      {0.0, -1.6, "latitude -1.6 rad, beyond the poles"},
      {2 * PI, PI / 2, nullptr},
      {-2 * PI, -PI / 2, nullptr},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.problem ? c.problem : "on the planet");
    World world(Planet{}, H);
    Release release;
    release.pitch = release.bank = 0.0;
    TestVessel& vessel = Add(world, release);
    release.height = 100.0;
    Add(world, release);
    int calls = 0;
    vessel.onPostStep = [&](TestVessel& v) {
      ++calls;
      VESSELSTATUS2 record = LandedRecordOf(v);
      if (world.Steps() + 1 == 3) {
        record.surf_lng = c.longitude;
        record.surf_lat = c.latitude;
      }
      orientation::SetGroundOrientation(&record, config::REST_HEIGHT);
      v.DefSetStateEx(&record);
    };
    for (int i = 0; i < 10; ++i) world.Step();
    const SimVessel& moved = world.Vessels()[0];
    EXPECT_TRUE(moved.hold);
    EXPECT_FALSE(world.AllSettled());
    if (!c.problem) {
      EXPECT_FALSE(moved.timeline.stopped);
      EXPECT_EQ(calls, 10);
    } else {
      ASSERT_TRUE(moved.timeline.stopped);
      EXPECT_EQ(moved.timeline.stopped->step, 3u);
      EXPECT_NE(moved.timeline.stoppedBecause.find(c.problem), std::string::npos)
          << moved.timeline.stoppedBecause;
      EXPECT_EQ(calls, 3);
      EXPECT_NEAR(world.SampleOf(0).longitude, 0.0, 1e-9);
    }
    vessels.clear();
    standin::Reset();
    standin::SetJournalEnabled(false);
  }
}

// Without gravity a landed vessel weighs nothing: a thrust along the ground lifts it off at no
// heading, for its lift is rounding noise; a thrust upward lifts it off at every heading.
TEST_F(WorldTest, ALiftOffInNoGravityDoesNotDependOnTheHeading) {
  struct LiftCase {
    THGROUP_TYPE group;
    bool liftsOff;
    const char* why;
  } const groups[] = {
      {THGROUP_ATT_FORWARD, false, "forward: along the ground, held"},
      {THGROUP_ATT_UP, true, "up: let go"},
  };
  for (const LiftCase& g : groups) {
    for (double heading : {0.0, 30.0, 60.0, 90.0, 135.0, 200.0, 333.0}) {
      SCOPED_TRACE(std::string(g.why) + ", heading " + std::to_string(heading));
      World world(Planet{Planet{}.radius, 0.0}, H);
      Release release;
      release.pitch = release.bank = 0.0;
      release.heading = heading * DEG;
      release.latitude = 0.3;
      release.longitude = -1.1;
      TestVessel& vessel = Add(world, release, {{g.group, 3 * H, 1.0, 1.0}});
      vessel.onPostStep = [&](TestVessel& v) {
        if (world.Steps() + 1 != 1) return;
        VESSELSTATUS2 record = LandedRecordOf(v);
        orientation::SetGroundOrientation(&record, config::REST_HEIGHT);
        v.DefSetStateEx(&record);
      };
      for (int i = 0; i < 10; ++i) world.Step();
      EXPECT_EQ(world.Vessels()[0].hold.has_value(), !g.liftsOff);
    }
  }
}

// Faster than the contact resolves in a step, a vessel that meets the ground is stopped before
// its points pass below it unseen; a metre a step is still met.
TEST_F(WorldTest, AVesselThatMeetsTheGroundFasterThanTheStepResolvesIsStopped) {
  constexpr double STEP = 0.01;
  const struct {
    double speed;  // m/s, straight down
    bool stopped;
  } cases[] = {{99.0, false}, {101.0, true}, {1000.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    World world(Planet{Planet{}.radius, 0.0}, STEP);
    Release release;
    release.pitch = release.bank = 0.0;
    release.height = 30.0;
    release.velocity = {0.0, 0.0, -c.speed};
    Add(world, release);
    for (int i = 0; i < 50; ++i) world.Step();
    const Timeline& t = world.Vessels()[0].timeline;
    EXPECT_EQ(t.stopped.has_value(), c.stopped);
    EXPECT_EQ(t.touchdown.has_value(), !c.stopped);
    if (c.stopped) {
      EXPECT_NE(t.stoppedBecause.find("it met the ground at"), std::string::npos);
      EXPECT_GT(world.SampleOf(0).height, 0.0) << "held above the ground, where it was";
    }
    vessels.clear();
    standin::Reset();
    standin::SetJournalEnabled(false);
  }
}
