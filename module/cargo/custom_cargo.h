// Ostrel::CustomCargo, the base through which a vessel takes part in the cargo service.
#pragma once

#include <memory>

#include "cargo/cargo_description.h"
#include "host/host_types.h"
#include "host/vessel_status.h"

namespace Ostrel {

class CargoServiceLink;

// The service calls these operations by their position in the table of virtual operations, so
// their order is the service's binary interface and must not change.
class CustomCargo {
 public:
  // Registers this object with the cargo service, or ends the process when the service library
  // cannot be used.
  CustomCargo();
  CustomCargo(const CustomCargo&) = delete;
  CustomCargo& operator=(const CustomCargo&) = delete;

  virtual CargoDescription CargoDescriptionOf() const = 0;
  virtual OBJHANDLE CargoVessel() const = 0;
  virtual ATTACHMENTHANDLE CargoAttachment() const = 0;
  virtual void ServiceNotifyA();
  virtual void ServiceNotifyB();
  virtual bool ServiceQueryA();
  virtual bool ServiceQueryB();
  virtual double ServiceQuantity(double amount);
  // The first vessel name that no vessel bears, made from the base name; the caller frees it.
  virtual char* MakeUniqueVesselName(const char* baseName);
  virtual void SetGroundOrientation(VESSELSTATUS2* status, double height);
  // The one destructor through which a vessel object of this module is deleted.
  virtual ~CustomCargo();

 private:
  std::unique_ptr<CargoServiceLink> serviceLink;
};

}  // namespace Ostrel
