// simhost's physics: the implicit step at the touchdown stiffness, friction, thrust.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "simhost/physics/attitude.h"
#include "simhost/physics/contact.h"
#include "simhost/physics/planet.h"
#include "simhost/physics/rigid_body.h"
#include "simhost/physics/thrust.h"
#include "simhost/setup/bounds.h"

namespace {

using namespace simhost;
using namespace simhost::physics;

constexpr double STIFFNESS = 25000000.0;  // a Tarrock's touchdown points
constexpr double DAMPING = 450000.0;
const Planet PLANET;
// A Tarrock's mass and inertia, on four feet 1.25 m below its origin.
const MassProperties BODY{2550.0, {4488.0, 9052.5, 7318.5}};
constexpr double FOOT_DEPTH = 1.25;

std::vector<TOUCHDOWNVTX> Feet(double mu, double muLng) {
  std::vector<TOUCHDOWNVTX> feet;
  for (double x : {-1.5, 1.5}) {
    for (double z : {-1.9, 1.9}) {
      feet.push_back({{x, -FOOT_DEPTH, z}, STIFFNESS, DAMPING, mu, muLng});
    }
  }
  return feet;
}

// Level at latitude 30°, longitude 45°, nose to the north-east.
BodyState Level(double height) {
  const double longitude = 0.785, latitude = 0.524;
  BodyState body;
  body.position = PositionAt(PLANET, longitude, latitude, height);
  body.orientation =
      Eigen::Quaterniond(TiltedAttitude(SurfaceFrameAt(longitude, latitude), 0.8, 0, 0));
  return body;
}

// A step as simhost takes it for a vessel in flight: gravity and the touchdown points.
void Advance(BodyState& body, const std::vector<TOUCHDOWNVTX>& points, double h) {
  Load load;
  load.AddForce(BODY.mass * GravityAt(PLANET, body.position));
  AddTouchdownContacts(points, body, body.Attitude(), PLANET.radius, load);
  Step(body, BODY, load, h);
}

double Depth(const BodyState& body, const TOUCHDOWNVTX& p) {
  const Eigen::Vector3d point =
      body.position + body.Attitude() * Eigen::Vector3d(p.pos.x, p.pos.y, p.pos.z);
  return std::max(0.0, PLANET.radius - point.norm());
}

// Kinetic energy, the potential of gravity above the surface, and the energy of the springs.
double Energy(const BodyState& body, const std::vector<TOUCHDOWNVTX>& points) {
  const double r = body.position.norm();
  double energy = KineticEnergy(body, BODY) +
                  BODY.mass * PLANET.surfaceGravity * PLANET.radius * (r - PLANET.radius) / r;
  for (const TOUCHDOWNVTX& p : points) energy += 0.5 * p.stiffness * std::pow(Depth(body, p), 2);
  return energy;
}

// An explicit step is stable only while h * (sum of damping) / (mass) < 2: about 2.8 ms for the
// body bouncing on all four feet, less for its rocking modes, and far less for the friction that
// holds a foot near zero slip. The steps below go far past that.
TEST(ImplicitStep, DampsTheTouchdownSpringsAtStepsFarBeyondTheExplicitLimit) {
  const std::vector<TOUCHDOWNVTX> feet = Feet(3.0, 3.0);
  const double restingDepth = BODY.mass * PLANET.surfaceGravity / (4 * STIFFNESS);
  for (double h : {0.001, 0.005, 0.02, 0.05}) {
    SCOPED_TRACE("step " + std::to_string(h));
    // Pressed in, sinking at 1 m/s, turning about the vertical and rocking a little.
    BodyState body = Level(FOOT_DEPTH - 0.0005);
    body.velocity = -body.position.normalized();
    body.angularVelocity = {0.05, 1.0, 0.03};

    double energy = Energy(body, feet);
    for (double t = 0.0; t < 1.5; t += h) {
      Advance(body, feet, h);
      const double next = Energy(body, feet);
      ASSERT_LE(next, energy + 1e-6 * std::abs(energy) + 1e-3) << "at " << t << " s";
      energy = next;
    }
    EXPECT_LT(body.velocity.norm(), 1e-3);
    EXPECT_LT(body.angularVelocity.norm(), 1e-3);
    for (const TOUCHDOWNVTX& foot : feet)
      EXPECT_NEAR(Depth(body, foot), restingDepth, 0.02 * restingDepth);
  }
}

TEST(ImplicitStep, FreeFallFollowsGravity) {
  BodyState body = Level(100.0);
  const double h = 0.001;
  for (int i = 0; i < 2000; ++i) Advance(body, Feet(3.0, 3.0), h);
  // Symplectic Euler is first order in the position: off by g h t / 2.
  const double fallen = 100.0 - SurfacePositionOf(PLANET, body.position).height;
  EXPECT_NEAR(fallen, 0.5 * PLANET.surfaceGravity * 4.0, PLANET.surfaceGravity * h * 2.0);
  EXPECT_NEAR(body.velocity.norm(), PLANET.surfaceGravity * 2.0, 1e-3);
}

// A body tumbling with no load keeps its kinetic energy and the size of its angular momentum:
// about an axis off its principal ones the gyroscopic torque turns the spin all the time. The
// rule keeps them at any step; 10 ms keeps the test quick under the sanitizers.
TEST(FreeRotation, KeepsItsKineticEnergyAndAngularMomentumForTenMinutes) {
  constexpr double H = 0.01, DURATION = 600.0;
  const Eigen::Vector3d axis = Eigen::Vector3d(1.0, 2.0, 3.0).normalized();
  for (double degreesPerSecond : {100.0, 300.0, 50.0}) {
    SCOPED_TRACE(std::to_string(degreesPerSecond) + " deg/s");
    BodyState body;
    body.angularVelocity = axis * degreesPerSecond * std::numbers::pi / 180.0;
    const double energy = KineticEnergy(body, BODY);
    const double momentum = BODY.inertia.cwiseProduct(body.angularVelocity).norm();
    const Eigen::Vector3d start = body.angularVelocity;
    double worst = 0.0, turned = 0.0;
    for (int i = 0; i < static_cast<int>(DURATION / H); ++i) {
      Step(body, BODY, Load{}, H);
      worst = std::max(worst, std::abs(KineticEnergy(body, BODY) / energy - 1.0));
      turned = std::max(turned, (body.angularVelocity - start).norm());
    }
    EXPECT_LT(worst, 1e-6);
    EXPECT_NEAR(BODY.inertia.cwiseProduct(body.angularVelocity).norm() / momentum, 1.0, 1e-6);
    EXPECT_GT(turned, 0.1 * start.norm()) << "the spin must turn";
  }
}

// A vessel standing on three gear points (the first three), with four hull points on its back;
// or upside down, the other way about, lying on the hull points. The gear's mu acts across the
// vessel and its mu_lng along it; a hull point's mu acts in every direction and its mu_lng is not
// read, as the host does.
std::vector<TOUCHDOWNVTX> GearAndHull(double mu, double muLng, bool onHull) {
  const double gearY = onHull ? FOOT_DEPTH : -FOOT_DEPTH;
  std::vector<TOUCHDOWNVTX> points = {
      {{0.0, gearY, 1.9}, STIFFNESS, DAMPING, mu, muLng},
      {{-1.5, gearY, -1.9}, STIFFNESS, DAMPING, mu, muLng},
      {{1.5, gearY, -1.9}, STIFFNESS, DAMPING, mu, muLng},
  };
  for (const TOUCHDOWNVTX& foot : Feet(mu, muLng)) {
    TOUCHDOWNVTX hull = foot;
    hull.pos.y = -gearY;
    points.push_back(hull);
  }
  return points;
}

struct SlideCase {
  double mu, muLng;
  bool onHull;
  bool sideways;  // slides across the vessel rather than along it
  bool stops;     // friction acts in that direction
  const char* why;
};

const SlideCase SLIDES[] = {
    {0.5, 0.5, false, false, true, "gear: Coulomb friction along the vessel"},
    {0.5, 0.5, false, true, true, "gear: Coulomb friction across the vessel"},
    {0.5, 0.0, false, false, false, "gear with mu_lng 0: nothing holds it lengthwise"},
    {0.0, 0.5, false, true, false, "gear with mu 0: nothing holds it sideways"},
    {0.0, 0.5, false, false, true, "the gear's mu_lng holds it lengthwise"},
    {0.5, 0.0, true, false, true, "hull: mu holds it lengthwise, mu_lng is not read"},
    {0.5, 0.0, true, true, true, "hull: mu holds it sideways"},
    {0.0, 0.5, true, false, false, "hull with mu 0: its mu_lng holds nothing"},
};

TEST(Friction, StopsASlideInTheCoulombDistanceOnlyWhereItsCoefficientActs) {
  constexpr double SPEED = 2.0, H = 0.002;
  for (const SlideCase& c : SLIDES) {
    SCOPED_TRACE(c.why);
    const std::vector<TOUCHDOWNVTX> points = GearAndHull(c.mu, c.muLng, c.onHull);
    const double depth = BODY.mass * PLANET.surfaceGravity / (4 * STIFFNESS);
    BodyState body = Level(FOOT_DEPTH - depth);
    for (int i = 0; i < 100; ++i) Advance(body, points, H);  // settle
    ASSERT_LT(body.velocity.norm(), 1e-3) << "settled";
    const Eigen::Vector3d start = body.position;
    const Eigen::Vector3d direction = body.Attitude().col(c.sideways ? 0 : 2);
    body.velocity += SPEED * direction;

    for (int i = 0; i < 500; ++i) Advance(body, points, H);
    const double travelled = (body.position - start).dot(direction);
    if (c.stops) {
      const double mu = c.sideways || c.onHull ? c.mu : c.muLng;
      EXPECT_NEAR(travelled, SPEED * SPEED / (2 * mu * PLANET.surfaceGravity), 0.03);
      EXPECT_LT(body.velocity.norm(), 1e-3) << "friction must hold the body still once stopped";
    } else {
      EXPECT_NEAR(travelled, SPEED * 500 * H, 0.01);
      EXPECT_NEAR(body.velocity.dot(direction), SPEED, 1e-3);
    }
  }
}

// The tank records live in a deque, as the host keeps them, so that their addresses are handles.
struct ThrustCase {
  std::vector<int> fired;  // Tarrock thrusters 4 (nose, up), 5 (tail, down), 13 (forward)
  double level, tankMass, efficiency;
  Eigen::Vector3d force, torque;
  bool firing;
  const char* why;
};

TEST(Thrusters, PushAtTheirPositionsAndBurnPropellantWhileTheTankHoldsAny) {
  constexpr double H = 0.5;
  const ThrustCase cases[] = {
      {{4}, 1.0, 50.0, 1.0, {0, 300, 0}, {-4500, 0, 0}, true, "one thruster: force and lever"},
      {{4, 5},
       1.0,
       50.0,
       1.0,
       {0, 0, 0},
       {-9000, 0, 0},
       true,
       "a rotation pair: no net force, but it fires"},
      {{13}, 0.5, 50.0, 0.5, {0, 0, 150}, {0, 0, 0}, true, "half a level; a poor tank burns more"},
      {{4, 5, 13}, 1.0, 0.0, 1.0, {0, 0, 0}, {0, 0, 0}, false, "an empty tank"},
  };
  const standin::Thruster rows[] = {
      {{0, 0, 15}, {0, 1, 0}, 300, nullptr, 1e6, 0, 101400},
      {{0, 0, -15}, {0, -1, 0}, 300, nullptr, 1e6, 0, 101400},
      {{0, 0, 0}, {0, 0, 1}, 300, nullptr, 1e6, 0, 101400},
  };
  for (const ThrustCase& c : cases) {
    SCOPED_TRACE(c.why);
    std::deque<standin::Tank> tanks{{50.0, c.tankMass, c.efficiency}};
    std::deque<standin::Thruster> thrusters;
    double burnt = 0.0;
    for (int number : {4, 5, 13}) {
      standin::Thruster& t = thrusters.emplace_back(rows[number == 4 ? 0 : number == 5 ? 1 : 2]);
      t.tank = &tanks[0];
      for (int f : c.fired) {
        if (f == number) t.level = c.level;
      }
      if (c.tankMass > 0.0) burnt += t.level * t.maxThrust / (t.isp * c.efficiency) * H;
    }
    // And one with no tank at all, which never fires.
    thrusters.push_back({{0, 0, 0}, {1, 0, 0}, 300, nullptr, 1e6, 0, 101400, 1.0});

    const Thrust thrust = FireThrusters(thrusters, H);
    EXPECT_LT((thrust.force - c.force).norm(), 1e-9);
    EXPECT_LT((thrust.torque - c.torque).norm(), 1e-9);
    EXPECT_EQ(thrust.firing, c.firing);
    EXPECT_NEAR(PropellantMass(tanks), c.tankMass - burnt, 1e-12);
  }
}

// The energy the body has, kinetic, of gravity (counted from `from`, the centre's distance at the
// start, so that no large number rounds it away) and of the touchdown springs.
double Energy(const BodyState& body, const std::vector<TOUCHDOWNVTX>& points, const Planet& planet,
              double from) {
  const double r = body.position.norm();
  double energy = KineticEnergy(body, BODY) + BODY.mass * planet.surfaceGravity * planet.radius *
                                                  planet.radius * (r - from) / (r * from);
  for (const TOUCHDOWNVTX& p : points) {
    const Eigen::Vector3d point =
        body.position + body.Attitude() * Eigen::Vector3d(p.pos.x, p.pos.y, p.pos.z);
    const double depth = std::max(0.0, planet.radius - point.norm());
    energy += 0.5 * p.stiffness * depth * depth;
  }
  return energy;
}

// Whatever the attitude, speed, spin, friction, gravity, planet and step the options allow, a body
// let go just above the ground never has more energy after touching it than before: out of
// contact again or come to rest. Unoptimised, under the sanitizers, where a case takes seconds,
// the first 25 of the same cases: every planet with every step once.
#ifdef NDEBUG
constexpr int ENERGY_CASES = 1000;
#else
constexpr int ENERGY_CASES = 25;
#endif
TEST(Contact, NeverAddsEnergy) {
  std::mt19937_64 random(17);
  const auto uniform = [&](double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(random);
  };
  const double radii[] = {6371000.0, 1737400.0, 10000.0, 1000.0, MOST_RADIUS};
  const double steps[] = {0.0005, 0.001, 0.002, 0.005, LONGEST_STEP};
  for (int i = 0; i < ENERGY_CASES; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const double h = steps[(i / std::size(radii)) % std::size(steps)];
    const Planet planet{radii[i % std::size(radii)],
                        uniform(0.0, std::min(25.0, MOST_FALL_SPEED_A_STEP / h))};
    const std::vector<TOUCHDOWNVTX> points = Feet(uniform(0.0, 1.5), uniform(0.0, 1.5));
    const Eigen::Quaterniond attitude = Eigen::Quaterniond::UnitRandom();
    BodyState body;
    body.orientation = attitude;
    body.velocity = Eigen::Vector3d(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)) * 2.0;
    body.angularVelocity = Eigen::Vector3d(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
    // Its lowest point 1 mm above the ground, above a random place.
    const Eigen::Vector3d up = Eigen::Vector3d(uniform(-1, 1), uniform(-1, 1), 0.5).normalized();
    double lowest = 0.0;
    for (const TOUCHDOWNVTX& p : points) {
      lowest = std::min(lowest, up.dot(attitude * Eigen::Vector3d(p.pos.x, p.pos.y, p.pos.z)));
    }
    body.position = (planet.radius - lowest + 0.001) * up;
    const double from = body.position.norm();
    const double before = Energy(body, points, planet, from);
    bool touched = false;
    double most = -INFINITY;
    for (int step = 0; step < static_cast<int>(3.0 / h); ++step) {
      Load load;
      load.AddForce(BODY.mass * GravityAt(planet, body.position));
      const ContactSummary contact =
          AddTouchdownContacts(points, body, body.Attitude(), planet.radius, load);
      touched = touched || contact.Any();
      Step(body, BODY, load, h);
      if (touched && !TouchdownContact(points, body, body.Attitude(), planet.radius).Any()) {
        most = std::max(most, Energy(body, points, planet, from));
      }
    }
    most = std::max(most, Energy(body, points, planet, from));
    EXPECT_LE(most, before + 1e-9 * std::abs(before) + 1e-6)
        << "radius " << planet.radius << ", gravity " << planet.surfaceGravity << ", step " << h;
  }
}

}  // namespace
