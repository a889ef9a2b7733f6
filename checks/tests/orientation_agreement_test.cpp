// The upright landing as the Linux module and the Windows module compute it, over the whole globe.
// The two builds run the same code but each with its platform's mathematical functions, which may
// round differently. Each build records the landed orientations of one grid; the Windows build
// compares its own with the Linux build's record.
#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orientation/ground_orientation.h"
#include "orientation/rotation.h"
#include "tests/agreement_paths.h"
#include "tests/module_under_test.h"

namespace {

using orientation::HALF_PI;
using orientation::PI;

// One point of the grid and the orientation the module landed the vessel with there.
struct Landing {
  double longitude, latitude, heading;
  VECTOR3 arot;
};

// Every eighteenth of a half turn of longitude from the date line to the date line, and just
// inside the date line on both sides; every ninth of a quarter turn of latitude from pole to pole,
// and just inside both poles; headings round the compass and one full turn: 5,733 points.
std::vector<Landing> Grid() {
  std::vector<double> longitudes, latitudes, headings;
  for (int i = -18; i <= 18; ++i) longitudes.push_back(i * PI / 18);
  longitudes.insert(longitudes.end(), {std::nextafter(PI, 0.0), -std::nextafter(PI, 0.0)});
  for (int i = -9; i <= 9; ++i) latitudes.push_back(i * HALF_PI / 9);
  latitudes.insert(latitudes.end(), {std::nextafter(HALF_PI, 0.0), -std::nextafter(HALF_PI, 0.0)});
  for (int i = 0; i < 5; ++i) headings.push_back(i * PI / 2.5);
  headings.insert(headings.end(), {0.3, 2 * PI});
  std::vector<Landing> grid;
  for (double longitude : longitudes) {
    for (double latitude : latitudes) {
      for (double heading : headings) grid.push_back({longitude, latitude, heading, {}});
    }
  }
  return grid;
}

// Lands a vessel of the real module at each point of the grid, as the host would see it land.
std::vector<Landing> LandEverywhere() {
  ModuleUnderTest module;
  VESSEL4* vessel = ModuleUnderTest::Callbacks(module.Create("Tarrock1"));
  standin::HostVessel& host = standin::VesselOf(Service().vessel(RegisteredCargoes().at(0)));
  std::vector<Landing> landings = Grid();
  for (Landing& landing : landings) {
    host.status = {};
    host.status.version = VESSELSTATUS2_VERSION;
    host.status.surf_lng = landing.longitude;
    host.status.surf_lat = landing.latitude;
    host.status.surf_hdg = landing.heading;
    host.answers = {true, 0, 0.0, false, {}};
    host.appliedStates.clear();
    vessel->clbkPostStep(0.0, 0.01, 51000.0);
    if (host.appliedStates.size() != 1) {
      ADD_FAILURE() << "no landing at " << landing.longitude << ", " << landing.latitude;
      return {};
    }
    landing.arot = host.appliedStates[0].arot;
  }
  return landings;
}

std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Each double by its bits, in hex: exact, and read alike by every C runtime.
void Write(const std::vector<Landing>& landings, const std::filesystem::path& file) {
  const std::filesystem::path partial = file.string() + ".new";
  {
    std::ofstream out(partial);
    char line[6 * 17 + 1];
    for (const Landing& l : landings) {
      const double values[] = {l.longitude, l.latitude, l.heading, l.arot.x, l.arot.y, l.arot.z};
      char* end = line;
      for (double value : values) {
        end = std::to_chars(end, line + sizeof line, Bits(value), 16).ptr;
        *end++ = ' ';
      }
      out.write(line, end - line - 1) << '\n';
    }
    ASSERT_TRUE(out.flush()) << "cannot write " << partial;
  }
  std::filesystem::rename(partial, file);
}

std::vector<Landing> Read(const std::filesystem::path& file) {
  std::vector<Landing> landings;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    double values[6];
    const char* at = line.data();
    const char* end = line.data() + line.size();
    for (double& value : values) {
      std::uint64_t bits = 0;
      const auto result = std::from_chars(at, end, bits, 16);
      if (result.ec != std::errc()) return {};
      value = FromBits(bits);
      at = result.ptr + (result.ptr < end ? 1 : 0);
    }
    landings.push_back({values[0], values[1], values[2], {values[3], values[4], values[5]}});
  }
  return landings;
}

// How many doubles lie between a and b: 0 when they are equal, 1 for neighbours.
std::uint64_t UlpsApart(double a, double b) {
  // Ordered like the numbers themselves, with both zeros at 0.
  const auto ordered = [](double x) {
    const auto bits = static_cast<std::int64_t>(Bits(x));
    return bits < 0 ? -(bits & INT64_MAX) : bits;
  };
  const std::int64_t difference = ordered(a) - ordered(b);
  return static_cast<std::uint64_t>(difference < 0 ? -difference : difference);
}

// The angle of the turn that takes one attitude to the other, as the host builds attitudes.
double AttitudeAngle(const VECTOR3& a, const VECTOR3& b) {
  const auto attitude = [](const VECTOR3& arot) {
    const orientation::Matrix3 m = orientation::MakeRotation(-arot.x, -arot.y, -arot.z);
    Eigen::Matrix3d e;
    e << m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33;
    return e;
  };
  return Eigen::AngleAxisd(attitude(a).transpose() * attitude(b)).angle();
}

// Well below anything a simulation could show: simhost counts a vessel upright within 1e-9 rad.
constexpr double ATTITUDE_TOLERANCE = 1e-12;
// Angles whose exact value is 0 come out as rounding residue of about this size or less.
constexpr double RESIDUE = 1e-12;

// The largest difference of one kind of angle pair, in units in the last place and in radians.
struct Spread {
  std::size_t pairs = 0, differing = 0;
  std::uint64_t ulps = 0;
  double radians = 0;

  void Add(double a, double b) {
    ++pairs;
    const std::uint64_t apart = UlpsApart(a, b);
    differing += apart != 0;
    ulps = std::max(ulps, apart);
    radians = std::max(radians, std::abs(a - b));
  }
  std::string Text() const {
    std::ostringstream text;
    text << differing << " of " << pairs << " differ, by at most " << ulps << " ulp, " << radians
         << " rad";
    return text.str();
  }
};

bool AtAPole(double latitude) { return std::abs(std::abs(latitude) - HALF_PI) < 1e-9; }

TEST(OrientationAgreement, EveryPointLandsAndIsRecorded) {
  const std::vector<Landing> landings = LandEverywhere();
  ASSERT_EQ(landings.size(), Grid().size());
  for (const Landing& l : landings) {
    ASSERT_TRUE(std::isfinite(l.arot.x) && std::isfinite(l.arot.y) && std::isfinite(l.arot.z))
        << "at " << l.longitude << ", " << l.latitude << ", " << l.heading;
  }
  Write(landings, OWN_LANDINGS);
}

// Only a record newer than the module it came from is that module's: one left from an earlier
// build would compare today's Windows module with yesterday's Linux one.
TEST(OrientationAgreement, LandedOrientationsAgreeWithTheLinuxBuild) {
  if (LINUX_LANDINGS[0] == '\0') {
    GTEST_SKIP() << "this is a Linux build: the Windows build compares its landings with these";
  }
  namespace fs = std::filesystem;
  if (!fs::exists(LINUX_LANDINGS) || !fs::exists(LINUX_MODULE) ||
      fs::last_write_time(LINUX_LANDINGS) < fs::last_write_time(LINUX_MODULE)) {
    GTEST_SKIP() << "no record at " << LINUX_LANDINGS << " newer than the Linux module "
                 << LINUX_MODULE << ": run the default workflow, then this test again";
  }
  const std::vector<Landing> ours = LandEverywhere();
  const std::vector<Landing> theirs = Read(LINUX_LANDINGS);
  ASSERT_EQ(theirs.size(), ours.size()) << LINUX_LANDINGS << " holds another grid";

  // Three kinds of angle apart: angles with a value; angles that are 0 exactly and come out as
  // rounding residue, whose ulps are tiny; and the poles, where arot.x and arot.z turn about the
  // same axis, so that only their difference is determined and each alone follows the residue.
  Spread valued, residue, poles;
  double attitudes = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    const Landing& a = ours[i];
    const Landing& b = theirs[i];
    ASSERT_TRUE(Bits(a.longitude) == Bits(b.longitude) && Bits(a.latitude) == Bits(b.latitude) &&
                Bits(a.heading) == Bits(b.heading))
        << LINUX_LANDINGS << " holds another grid at line " << i + 1;
    const double angles[][2] = {{a.arot.x, b.arot.x}, {a.arot.y, b.arot.y}, {a.arot.z, b.arot.z}};
    for (const auto& pair : angles) {
      Spread& kind = AtAPole(a.latitude)                                        ? poles
                     : std::max(std::abs(pair[0]), std::abs(pair[1])) < RESIDUE ? residue
                                                                                : valued;
      kind.Add(pair[0], pair[1]);
    }
    attitudes = std::max(attitudes, AttitudeAngle(a.arot, b.arot));
  }
  std::printf(
      "Landed orientations against the Linux build's, %zu landings:\n"
      "  angles: %s\n"
      "  angles that are 0 but for rounding: %s\n"
      "  angles at the poles: %s\n"
      "  attitudes: at most %.3g rad apart\n",
      ours.size(), valued.Text().c_str(), residue.Text().c_str(), poles.Text().c_str(), attitudes);
  EXPECT_LT(attitudes, ATTITUDE_TOLERANCE);
}

}  // namespace
