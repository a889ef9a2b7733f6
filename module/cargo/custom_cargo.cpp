// The cargo base's service link and the default answers of its optional hooks.
#include "cargo/custom_cargo.h"

#include "cargo/cargo_service_link.h"
#include "cargo/unique_vessel_name.h"
#include "orientation/ground_orientation.h"

namespace Ostrel {

CustomCargo::CustomCargo() : serviceLink(std::make_unique<CargoServiceLink>(this)) {}

// The link unregisters this object while only the base's table is in force, before the
// library goes and before the object's memory is freed.
CustomCargo::~CustomCargo() = default;

void CustomCargo::ServiceNotifyA() {}

void CustomCargo::ServiceNotifyB() {}

bool CustomCargo::ServiceQueryA() { return false; }

bool CustomCargo::ServiceQueryB() { return false; }

double CustomCargo::ServiceQuantity(double) { return 0.0; }

char* CustomCargo::MakeUniqueVesselName(const char* baseName) {
  return UniqueVesselName(baseName, 1);
}

void CustomCargo::SetGroundOrientation(VESSELSTATUS2* status, double height) {
  orientation::SetGroundOrientation(status, height);
}

}  // namespace Ostrel
