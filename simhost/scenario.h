// From the options to the world: the planet, each vessel's release, the thruster commands.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "simhost/options.h"
#include "simhost/world.h"

namespace simhost {

// Vessels stand this far apart on the ground, so that they never meet: in a square grid laid
// out from the first vessel, as the ground distances on the sphere go.
inline constexpr double VESSEL_SPACING = 1000.0;  // m
// The grid reaches at most this angle about the planet's centre from the first vessel; within it
// the sphere's curvature brings neighbours no closer than 99.8% of the spacing.
inline constexpr double WIDEST_FLEET = 0.1;  // rad

// In one step a vessel moves at most this far, or a touchdown point could go from above the
// ground to deeper than a lander's legs are long before the contact saw it.
inline constexpr double MOST_STEP_TRAVEL = 1.0;  // m
// In one step a vessel turns at most this far, some 60 steps a turn, so that the rotation's step
// follows the spin.
inline constexpr double MOST_STEP_TURN = 0.1;  // rad

// A run takes at most this many steps.
inline constexpr std::size_t MOST_STEPS = 100'000'000;

// What options that are each fine make wrong together, in one line; empty when nothing is.
std::string ScenarioProblem(const Options& options);

Planet PlanetOf(const Options& options);

// The release of the vessel with that index (0 for the first).
Release ReleaseOf(const Options& options, std::size_t index);

std::vector<FireCommand> FireCommandsOf(const Options& options);

// The number of steps of length h that cover the time, counting a time within rounding of a whole
// number of steps as that number; never more than MOST_STEPS.
std::size_t StepsToCover(double time, double h);

}  // namespace simhost
