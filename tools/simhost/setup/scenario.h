// A run's scenario: the planet, the step and length of the run, and its vessels, each group with
// its release and thruster schedule; and how the scenario becomes the world's releases.
#pragma once

#include <Eigen/Core>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/setup/bounds.h"
#include "simhost/world.h"

namespace simhost {

// Vessels stand this far apart on the ground, so that they never meet: in a square grid laid
// out from the first vessel, as the ground distances on the sphere go.
inline constexpr double VESSEL_SPACING = 1000.0;  // m
// The grid reaches at most this angle about the planet's centre from the first vessel; within it
// the sphere's curvature brings neighbours no closer than 99.8% of the spacing.
inline constexpr double WIDEST_FLEET = 0.1;  // rad

// In one step a vessel turns at most this far, some 60 steps a turn, so that the rotation's step
// follows the spin.
inline constexpr double MOST_STEP_TURN = 0.1;  // rad

// A run takes at most this many steps.
inline constexpr std::size_t MOST_STEPS = 100'000'000;

// What holds for the whole run.
struct RunSettings {
  double radius = 6371000.0;  // m
  double gravity = 9.81;      // m/s² at the surface
  double step = 0.001;        // s
  double duration = 30.0;     // s, the longest time simulated: no step ends after it
  double linger = 1.0;  // s simulated after the last vessel has landed, and every burn has ended
};

// Vessels released alike: one vessel of a name, or BASE1 to BASEN in a grid VESSEL_SPACING apart
// from the first, each further one's heading turned by headingStep more. Angles in degrees and
// angular speeds in degrees per second, as the user gives them.
struct VesselGroup {
  std::string name = "Tarrock";  // the one vessel's name, or the base of the numbered names
  bool numbered = true;
  int count = 1;
  double longitude = -80.6;
  double latitude = 28.5;
  double height = 3.0;  // m of the vessel's origin above the surface
  double heading = 60.0;
  double headingStep = 0.0;
  double pitch = 7.0;
  double bank = 8.0;
  Eigen::Vector3d velocity{3.0, 5.0, 0.0};  // m/s: along the heading, to its right, up
  Eigen::Vector3d spin{-10.0, 40.0, 0.0};   // deg/s about the vessel's x, y, z axes
  std::vector<FireCommand> fire;
  // Where a scenario file declares the group, "FILE:LINE:COLUMN"; empty from the command line.
  std::string origin;

  // The name of the vessel with that index in the group (0 for the first).
  std::string NameOf(std::size_t index) const;
};

struct Scenario {
  RunSettings run;
  std::vector<VesselGroup> groups;
  std::string file;  // empty when the command line alone sets the run
  // The run's values (by name) that the command line gave in place of the file's.
  std::vector<std::string> runGiven;

  std::size_t VesselCount() const;
};

// A number of the scenario by the name that the command line (--NAME) and scenario files (NAME)
// both give it, with its bounds.
template <typename Owner>
struct NumberField {
  const char* name;
  double Owner::*field;
  Range range;
};

inline constexpr NumberField<RunSettings> RADIUS{"radius", &RunSettings::radius, RADIUS_RANGE};
inline constexpr NumberField<RunSettings> GRAVITY{"gravity", &RunSettings::gravity, GRAVITY_RANGE};
inline constexpr NumberField<RunSettings> STEP{"step", &RunSettings::step, STEP_RANGE};
inline constexpr NumberField<RunSettings> DURATION{"duration", &RunSettings::duration, POSITIVE};
inline constexpr NumberField<RunSettings> LINGER{"linger", &RunSettings::linger, NOT_NEGATIVE};
inline constexpr NumberField<RunSettings> RUN_NUMBERS[] = {RADIUS, GRAVITY, STEP, DURATION, LINGER};

inline constexpr NumberField<VesselGroup> LONGITUDE{"longitude", &VesselGroup::longitude,
                                                    LONGITUDE_RANGE};
inline constexpr NumberField<VesselGroup> LATITUDE{"latitude", &VesselGroup::latitude,
                                                   LATITUDE_RANGE};
inline constexpr NumberField<VesselGroup> HEIGHT{"height", &VesselGroup::height, HEIGHT_RANGE};
inline constexpr NumberField<VesselGroup> HEADING{"heading", &VesselGroup::heading, ANY_NUMBER};
inline constexpr NumberField<VesselGroup> HEADING_STEP{"heading-step", &VesselGroup::headingStep,
                                                       HEADING_STEP_RANGE};
inline constexpr NumberField<VesselGroup> PITCH{"pitch", &VesselGroup::pitch, ANY_NUMBER};
inline constexpr NumberField<VesselGroup> BANK{"bank", &VesselGroup::bank, ANY_NUMBER};
inline constexpr NumberField<VesselGroup> VESSEL_NUMBERS[] = {
    LONGITUDE, LATITUDE, HEIGHT, HEADING, HEADING_STEP, PITCH, BANK};

struct TripleField {
  const char* name;
  Eigen::Vector3d VesselGroup::*field;
};
inline constexpr TripleField VELOCITY{"velocity", &VesselGroup::velocity};
inline constexpr TripleField SPIN{"spin", &VesselGroup::spin};

// The thruster group roles by the names --fire and scenario files give them.
std::optional<THGROUP_TYPE> GroupNamed(std::string_view name);
const char* GroupName(THGROUP_TYPE group);
// "pitchup, pitchdown, ..."
std::string GroupNames();

// Three numbers as --velocity and --spin take them.
std::string ShownTriple(const Eigen::Vector3d& v);

// What values that are each fine make wrong together, in one line; empty when nothing is. Each
// value is named by where it came from: as the command line names it, or, for a scenario file's,
// as the file does, with where the file declares it in front.
std::string ScenarioProblem(const Scenario& scenario);

Planet PlanetOf(const RunSettings& run);

// The release of the vessel with that index in its group (0 for the first), on a planet of that
// radius.
Release ReleaseOf(const VesselGroup& group, double radius, std::size_t index);

// The number of whole steps of length h that end within the time, counting a time within rounding
// of a whole number of steps as that number; never more than MOST_STEPS. A run takes these, so
// that no step ends past its duration.
std::size_t StepsWithin(double time, double h);

// The number of steps of length h that cover the time, counting a time within rounding of a whole
// number of steps as that number; never more than MOST_STEPS.
std::size_t StepsToCover(double time, double h);

// When the last burn of any vessel's schedule that a step fires in ends, s; 0 without one.
double LastBurnEnd(const Scenario& scenario);

}  // namespace simhost
