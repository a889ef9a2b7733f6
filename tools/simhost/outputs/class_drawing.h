// The drawing of each vessel class as the host knows it after the module's set-up: three
// orthographic views to one scale of its touchdown points, the outline they span, its centre of
// mass and size, its attachment points and its thrusters, coloured by the groups they serve.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "simhost/world.h"

namespace simhost {

// Vessels whose module declared the same are one class, drawn once. A drawing holds at most this
// many classes and counts the rest.
inline constexpr std::size_t MOST_DRAWN_CLASSES = 8;

// A title longer than this is cut, so that it stays inside the picture.
inline constexpr std::size_t MOST_TITLE_CHARACTERS = 80;

// Every element that stands for a declared item has an id: touchdown-C-VIEW-I, thruster-C-VIEW-I,
// attachment-C-VIEW-I, com-C-VIEW, size-C-VIEW and outline-C-VIEW, for class C (from 0), a view
// of top, side and front, and the item's index in the order of declaration. Each class is titled
// by its name, the module's, and the vessel it was first seen in.
std::string ClassDrawingSvg(const std::vector<SimVessel>& vessels, const std::string& className);

}  // namespace simhost
