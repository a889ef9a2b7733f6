// Asking the registered cargoes through the stand-in service's view.
#include "simhost/cargo_view.h"

#include <cstdlib>

#include "standin_host/cargo_service_view.h"
#include "standin_host/host.h"

namespace simhost {

namespace {

// Linear search; null when no vessel has the handle, which the caller then prints as a pointer.
const SimVessel* VesselWithHandle(const std::vector<SimVessel>& vessels, const void* handle) {
  for (const SimVessel& v : vessels) {
    if (v.handle == handle) return &v;
  }
  return nullptr;
}

// An attachment handle is the address of one of the vessel's own attachments, so only those are
// matched; a null vessel matches none.
const standin::Attachment* AttachmentOf(const SimVessel* vessel, const void* handle) {
  if (vessel == nullptr) return nullptr;
  for (const standin::Attachment& a : vessel->host->config.attachments) {
    if (&a == handle) return &a;
  }
  return nullptr;
}

}  // namespace

CargoView ReadCargoService(const std::vector<SimVessel>& vessels, const std::string& nameBase) {
  CargoView view;
  const StandinCargoService* service = standin::CargoService();
  // Without a service the view stays unloaded and empty.
  if (service == nullptr) return view;
  view.loaded = true;
  for (std::size_t i = 0; i < service->cargoCount(); ++i) {
    void* cargo = service->cargoAt(i);
    // The service reports the vessel as a handle; it is matched by value against the handles the
    // world holds.
    const void* handle = service->vessel(cargo);
    const SimVessel* vessel = VesselWithHandle(vessels, handle);
    CargoEntry entry;
    entry.vessel = vessel ? vessel->name : standin::FormatPointer(handle);
    entry.cargoType = service->description(cargo).cargoType;
    const void* attachment = service->attachment(cargo);
    const standin::Attachment* known = AttachmentOf(vessel, attachment);
    entry.attachment = known ? known->id : standin::FormatPointer(attachment);
    entry.attachmentKnown = known != nullptr;
    entry.queryA = service->queryA(cargo);
    entry.queryB = service->queryB(cargo);
    entry.quantity = service->quantity(cargo, 1.0);
    // The name belongs to the caller, on the C runtime's heap.
    if (char* name = service->uniqueVesselName(cargo, nameBase.c_str())) {
      entry.uniqueName = name;
      std::free(name);
    }
    view.cargoes.push_back(std::move(entry));
  }
  return view;
}

}  // namespace simhost
