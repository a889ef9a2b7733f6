// The three orthographic views of a vessel: where a point in the vessel's axes (x right, y up,
// z forward) lies on the page, and the outline a set of points spans there.
#pragma once

#include <Eigen/Core>
#include <vector>

#include "host/host_types.h"

namespace simhost {

enum class View {
  TOP,    // from above, the nose to the right: the right side lies down the page
  SIDE,   // from the right side, the nose to the right
  FRONT,  // from ahead, looking aft: the vessel's right lies on the page's left
};

inline constexpr View VIEWS[] = {View::TOP, View::SIDE, View::FRONT};

const char* ViewName(View view);

// The point on the page, in metres: across to the right, and up the page.
Eigen::Vector2d OnPage(View view, const VECTOR3& point);

// How far a direction points out of the page toward the viewer (its part across the page).
double TowardViewer(View view, const VECTOR3& direction);

// The convex outline of the points, counter-clockwise on the page, without points inside it or on
// its edges; fewer than three points when they lie on a line.
std::vector<Eigen::Vector2d> ConvexOutline(std::vector<Eigen::Vector2d> points);

}  // namespace simhost
