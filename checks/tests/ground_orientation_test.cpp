// Rotation matrices and the upright ground orientation, against known values and geometry.
#include "orientation/ground_orientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "oracles/ground_angles.h"
#include "orientation/rotation.h"

namespace {

using orientation::HALF_PI;
using orientation::MakeRotation;
using orientation::Matrix3;
using orientation::PI;

void ExpectNear(const Matrix3& actual, const Matrix3& expected, double tolerance) {
  const double* a = &actual.m11;
  const double* e = &expected.m11;
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(a[i], e[i], tolerance) << "entry " << i;
}

VESSELSTATUS2 Surface(double longitude, double latitude, double heading) {
  VESSELSTATUS2 status{};
  status.version = 2;
  status.surf_lng = longitude;
  status.surf_lat = latitude;
  status.surf_hdg = heading;
  return status;
}

constexpr double REST_HEIGHT = 1.24572;

VECTOR3 Oriented(double longitude, double latitude, double heading) {
  VESSELSTATUS2 status = Surface(longitude, latitude, heading);
  orientation::SetGroundOrientation(&status, 1.24572);
  return status.arot;
}

// The attitude the host builds from arot.
Matrix3 Attitude(const VECTOR3& arot) { return MakeRotation(-arot.x, -arot.y, -arot.z); }

TEST(MakeRotation, QuarterTurnsAboutEachAxis) {
  struct Case {
    double a, b, c;
    Matrix3 expected;
    const char* why;
  } cases[] = {
      {HALF_PI, 0, 0, {1, 0, 0, 0, 0, -1, 0, 1, 0}, "about x"},
      {0, HALF_PI, 0, {0, 0, 1, 0, 1, 0, -1, 0, 0}, "about y"},
      {0, 0, HALF_PI, {0, -1, 0, 1, 0, 0, 0, 0, 1}, "about z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ExpectNear(MakeRotation(c.a, c.b, c.c), c.expected, 1e-16);
  }
}

TEST(MakeRotation, ComposesAsXThenYThenZ) {
  const double a = 0.3, b = -1.1, c = 2.4;
  const Matrix3 r = MakeRotation(a, b, c);
  const Matrix3 expected = MakeRotation(a, 0, 0) * (MakeRotation(0, b, 0) * MakeRotation(0, 0, c));
  EXPECT_EQ(std::memcmp(&r, &expected, sizeof r), 0);
  EXPECT_DOUBLE_EQ(r.m13, std::sin(b));
  EXPECT_DOUBLE_EQ(r.m23, -std::sin(a) * std::cos(b));
  EXPECT_DOUBLE_EQ(r.m31, std::sin(a) * std::sin(c) - std::cos(a) * std::sin(b) * std::cos(c));
}

// Each entry of the product is (first + second) + third. No orientation shows that order, since
// every left factor the module multiplies has a zero in each row, so the product alone: against a
// column of ones the row (1, 2^-53, -1) gives 0 in that order, 1 + 2^-53 rounding to 1, but 2^-53
// in either other one.
TEST(MatrixProduct, SumsEachEntryFirstPlusSecondThenThird) {
  const double tiny = std::ldexp(1.0, -53);
  const Matrix3 rows{1, tiny, -1, 1, tiny, -1, 1, tiny, -1};
  const Matrix3 ones{1, 1, 1, 1, 1, 1, 1, 1, 1};
  ASSERT_EQ((1 + tiny) + -1, 0.0);
  ASSERT_EQ(1 + (tiny + -1), tiny);
  ASSERT_EQ((1 + -1) + tiny, tiny);
  const Matrix3 product = rows * ones;
  const double* entry = &product.m11;
  for (int i = 0; i < 9; ++i) EXPECT_EQ(entry[i], 0.0) << "entry " << i;
}

TEST(GroundOrientation, KnownSurfacePositions) {
  struct Case {
    double longitude, latitude, heading;
    VECTOR3 arot;
    const char* why;
  } cases[] = {
      {0, 0, 0, {HALF_PI, 0, HALF_PI}, "facing north at the origin"},
      {0, 0, HALF_PI, {0, 0, HALF_PI}, "facing east"},
      {0, 0, PI, {-HALF_PI, 0, HALF_PI}, "facing south"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const VECTOR3 arot = Oriented(c.longitude, c.latitude, c.heading);
    EXPECT_NEAR(arot.x, c.arot.x, 1e-15);
    EXPECT_NEAR(arot.y, c.arot.y, 1e-15);
    EXPECT_NEAR(arot.z, c.arot.z, 1e-15);
  }
  ExpectNear(Attitude(Oriented(0, 0, 0)), {0, 1, 0, 0, 0, 1, 1, 0, 0}, 1e-15);
}

TEST(GroundOrientation, FullTurnsGiveTheSameAttitude) {
  ExpectNear(Attitude(Oriented(0.4, 0.2, 2 * PI)), Attitude(Oriented(0.4, 0.2, 0)), 1e-14);
  ExpectNear(Attitude(Oriented(0.4 + 2 * PI, 0.2, 1)), Attitude(Oriented(0.4, 0.2, 1)), 1e-14);
}

TEST(GroundOrientation, WritesOnlyArotAndHeight) {
  VESSELSTATUS2 status;
  std::memset(&status, 0xA5, sizeof status);
  status.surf_lng = 0.5;
  status.surf_lat = -0.25;
  status.surf_hdg = 4.0;
  VESSELSTATUS2 expected = status;

  orientation::SetGroundOrientation(&status, -3.5);
  EXPECT_EQ(status.vrot.x, -3.5) << "the height is copied whatever its sign";
  expected.arot = status.arot;
  expected.vrot.x = status.vrot.x;
  EXPECT_EQ(std::memcmp(&status, &expected, sizeof status), 0);
}

// Bit for bit: the module's result is the one the steps give in double arithmetic, not merely
// close to it; a regrouped product or a heading offset taken the other way shows in the last bits.
TEST(GroundOrientation, FollowsTheStepsToTheLastBitOverTheWholeGlobe) {
  std::vector<double> longitudes, latitudes, headings;
  for (int i = -72; i <= 72; ++i) longitudes.push_back(i * PI / 72);  // both sides of the date line
  longitudes.insert(longitudes.end(), {std::nextafter(PI, 0.0), -std::nextafter(PI, 0.0), 3 * PI});
  for (int i = -36; i <= 36; ++i) latitudes.push_back(i * HALF_PI / 36);  // pole to pole
  latitudes.insert(latitudes.end(), {HALF_PI, -HALF_PI, std::nextafter(HALF_PI, 0.0)});
  for (int i = -4; i <= 28; ++i) headings.push_back(i * PI / 12);
  headings.insert(headings.end(), {0.7, 2 * PI, -0.0});

  for (double longitude : longitudes) {
    for (double latitude : latitudes) {
      for (double heading : headings) {
        VESSELSTATUS2 status = Surface(longitude, latitude, heading);
        orientation::SetGroundOrientation(&status, 1.24572);
        const VECTOR3 expected = oracles::GroundAngles(longitude, latitude, heading);
        if (std::memcmp(&status.arot, &expected, sizeof expected) != 0 ||
            std::memcmp(&status.vrot.x, &REST_HEIGHT, sizeof REST_HEIGHT) != 0) {
          FAIL() << std::hexfloat << "at longitude " << longitude << ", latitude " << latitude
                 << ", heading " << heading << ": arot (" << status.arot.x << ", " << status.arot.y
                 << ", " << status.arot.z << "), expected (" << expected.x << ", " << expected.y
                 << ", " << expected.z << ")";
        }
      }
    }
  }
}

void ExpectNear(const VECTOR3& actual, const VECTOR3& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(GroundOrientation, VesselStandsUpAndFacesItsHeadingAnywhere) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> longitude(-PI, PI), latitude(-1.5, 1.5),
      heading(0, 2 * PI);
  for (int i = 0; i < 2000; ++i) {
    const double l = longitude(random), p = latitude(random), h = heading(random);
    const Matrix3 r = Attitude(Oriented(l, p, h));
    const oracles::LocalFrame frame = oracles::SurfaceFrame(l, p, h);
    ExpectNear({r.m12, r.m22, r.m32}, frame.vertical, 1e-12);
    ExpectNear({r.m13, r.m23, r.m33}, frame.heading, 1e-12);
    if (HasFailure()) FAIL() << "at longitude " << l << ", latitude " << p << ", heading " << h;
  }
}

TEST(GroundOrientation, PolesGiveAFiniteUprightAttitude) {
  // At a pole with the heading equal to the longitude, m13 is 1 exactly and rounding may carry
  // it past 1; the arc sine must still get an argument it has a value for.
  for (int i = -180; i <= 180; ++i) {
    for (double latitude : {HALF_PI, -HALF_PI}) {
      const double longitude = i * PI / 180;
      const double heading = latitude > 0 ? longitude : -longitude;
      const VECTOR3 arot = Oriented(longitude, latitude, heading);
      ASSERT_TRUE(std::isfinite(arot.x) && std::isfinite(arot.y) && std::isfinite(arot.z))
          << "longitude " << longitude << ", latitude " << latitude;
      const Matrix3 r = Attitude(arot);
      ExpectNear({r.m12, r.m22, r.m32},
                 oracles::SurfaceFrame(longitude, latitude, heading).vertical, 1e-7);
    }
  }
}

}  // namespace
