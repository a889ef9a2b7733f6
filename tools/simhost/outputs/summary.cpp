// Summing up a vessel's run.
#include "simhost/outputs/summary.h"

#include <optional>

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
    // A held vessel's angles come from its landing record. Its upright check comes from its last
    // change, so a held vessel's timeline must hold at least one change.
    s.arot = v.hold->record.arot;
    s.upright = v.timeline.changes.back().upright;
  } else {
    // A vessel in flight is measured from its body's attitude at the run's end, against the
    // surface frame where it is now.
    const Eigen::Matrix3d attitude = v.body.Attitude();
    s.arot = ArotOf(attitude);
    s.upright = UprightnessOf(attitude, SurfaceFrameAt(place.where.longitude, place.where.latitude),
                              place.heading);
  }
  for (const FireCommand& f : v.fire) {
    // A stopped vessel leaves the loop at once, so its list stays empty.
    if (v.timeline.stopped) break;
    const std::optional<std::size_t> first = FirstStepFiring(f, world.StepLength());
    // A burn no step starts in is NO_STEP; one whose first step lies at or beyond the steps run is
    // NOT_RUN; one still firing at the run's end is CUT_SHORT. Any other burn was flown whole and
    // is not listed.
    if (!first) {
      s.burnsNotFlown.push_back({BurnShortfall::NO_STEP, f});
    } else if (*first >= world.Steps()) {
      s.burnsNotFlown.push_back({BurnShortfall::NOT_RUN, f});
    } else if (f.FiresInStepFrom(world.Time())) {
      s.burnsNotFlown.push_back({BurnShortfall::CUT_SHORT, f});
    }
  }
  return s;
}

}  // namespace simhost
