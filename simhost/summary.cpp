// Summing up a vessel's run.
#include "simhost/summary.h"

namespace simhost {

VesselSummary Summarise(const World& world, std::size_t i) {
  const SimVessel& v = world.Vessels()[i];
  VesselSummary s;
  s.name = v.name;
  s.timeline = v.timeline;
  s.landed = v.hold.has_value();
  if (v.hold) {
    const VESSELSTATUS2& record = v.hold->record;
    s.arot = record.arot;
    s.height = record.vrot.x;
    s.longitude = record.surf_lng;
    s.latitude = record.surf_lat;
    s.heading = record.surf_hdg;
    // Against the host's own last report, so that a record that moved or turned the vessel it
    // claims to set down upright shows as askew.
    s.upright =
        UprightnessOf(v.hold->attitude, SurfaceFrameAt(v.reported.longitude, v.reported.latitude),
                      v.reportedHeading);
    return s;
  }
  const Eigen::Matrix3d attitude = v.body.Attitude();
  const SurfacePosition where = SurfacePositionOf(world.GetPlanet(), v.body.position);
  const SurfaceFrame frame = SurfaceFrameAt(where.longitude, where.latitude);
  s.arot = ArotOf(attitude);
  s.height = where.height;
  s.longitude = where.longitude;
  s.latitude = where.latitude;
  s.heading = HeadingOf(attitude.col(2), frame);
  s.upright = UprightnessOf(attitude, frame, s.heading);
  return s;
}

}  // namespace simhost
