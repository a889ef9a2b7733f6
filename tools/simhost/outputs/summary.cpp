// Summing up a vessel's run.
#include "simhost/outputs/summary.h"

namespace simhost {

VesselSummary Summarise(const World& world, std::size_t i) {
  const SimVessel& v = world.Vessels()[i];
  const Placement place = world.PlacementOf(i);
  VesselSummary s;
  s.name = v.name;
  s.timeline = v.timeline;
  s.landed = v.hold.has_value();
  s.height = place.where.height;
  s.longitude = place.where.longitude;
  s.latitude = place.where.latitude;
  s.heading = place.heading;
  if (v.hold) {
    s.arot = v.hold->record.arot;
    s.upright = v.timeline.changes.back().upright;
  } else {
    const Eigen::Matrix3d attitude = v.body.Attitude();
    s.arot = ArotOf(attitude);
    s.upright = UprightnessOf(attitude, SurfaceFrameAt(place.where.longitude, place.where.latitude),
                              place.heading);
  }
  return s;
}

}  // namespace simhost
