// From the options to the world: the planet, each vessel's release, the thruster commands.
#pragma once

#include <cstddef>
#include <vector>

#include "simhost/options.h"
#include "simhost/world.h"

namespace simhost {

// Vessels stand this far apart on the ground, in rows of ROW_LENGTH, so that they never meet.
inline constexpr double VESSEL_SPACING = 1000.0;  // m
inline constexpr std::size_t ROW_LENGTH = 32;

Planet PlanetOf(const Options& options);

// The release of the vessel with that index (0 for the first).
Release ReleaseOf(const Options& options, std::size_t index);

std::vector<FireCommand> FireCommandsOf(const Options& options);

// The number of steps of length h that cover the time, counting a time within rounding of a whole
// number of steps as that number.
std::size_t StepsToCover(double time, double h);

}  // namespace simhost
