// The views' axes and the outline of points, by Andrew's monotone chain.
#include "simhost/outputs/orthographic_view.h"

#include <algorithm>

namespace simhost {

const char* ViewName(View view) {
  switch (view) {
    case View::TOP:
      return "top";
    case View::SIDE:
      return "side";
    case View::FRONT:
      return "front";
  }
  return "?";
}

// Each view drops the axis that points at the viewer. For example, the point (1, 2, 3) lands at
// (3, -1) from the top, (3, 2) from the side and (-1, 2) from the front.
Eigen::Vector2d OnPage(View view, const VECTOR3& p) {
  switch (view) {
    case View::TOP:
      return {p.z, -p.x};
    case View::SIDE:
      return {p.z, p.y};
    case View::FRONT:
      return {-p.x, p.y};
  }
  return {0.0, 0.0};
}

// Picks the axis that OnPage drops: y for top, x for side and z for front.
double TowardViewer(View view, const VECTOR3& d) {
  switch (view) {
    case View::TOP:
      return d.y;
    case View::SIDE:
      return d.x;
    case View::FRONT:
      return d.z;
  }
  return 0.0;
}

// Sorting by x then y and removing duplicates gives the monotone order the chains need. Fewer than
// three distinct points come back sorted, as they are.
std::vector<Eigen::Vector2d> ConvexOutline(std::vector<Eigen::Vector2d> points) {
  std::sort(points.begin(), points.end(), [](const Eigen::Vector2d& a, const Eigen::Vector2d& b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
  });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  // The cross product is positive for a left turn, so popping on zero or less keeps the outline
  // counter-clockwise and drops collinear points.
  const auto turn = [](const Eigen::Vector2d& o, const Eigen::Vector2d& a,
                       const Eigen::Vector2d& b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
  };
  std::vector<Eigen::Vector2d> outline(2 * points.size());
  std::size_t k = 0;
  // The lower chain left to right, then the upper chain back.
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && turn(outline[k - 2], outline[k - 1], points[i]) <= 0.0) --k;
    outline[k++] = points[i];
  }
  // lower stops the upper chain from popping into the lower one, and the loop starts at the
  // second-to-last point because the last point already ends the lower chain.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(outline[k - 2], outline[k - 1], points[i]) <= 0.0) --k;
    outline[k++] = points[i];
  }
  // The last point added repeats the first and closes the loop, so it is cut.
  outline.resize(k - 1);
  return outline;
}

}  // namespace simhost
