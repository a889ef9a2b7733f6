// Asking the registered cargoes through the stand-in service's view.
#include "simhost/cargo_view.h"

#include <cstdlib>
#include <unordered_map>

#include "standin_host/cargo_service_view.h"
#include "standin_host/host.h"

namespace simhost {

namespace {

// Finds the attachment by address among the vessel's own configured attachments with a linear
// scan. A null vessel, or a handle that belongs to another vessel or to none, gives null.
const standin::Attachment* AttachmentOf(const SimVessel* vessel, const void* handle) {
  if (vessel == nullptr) return nullptr;
  for (const standin::Attachment& a : vessel->host->config.attachments) {
    if (&a == handle) return &a;
  }
  return nullptr;
}

}  // namespace

// Without a cargo service, the view stays unloaded and empty.
CargoView ReadCargoService(const std::vector<SimVessel>& vessels, const std::string& nameBase) {
  CargoView view;
  const StandinCargoService* service = standin::CargoService();
  if (service == nullptr) return view;
  view.loaded = true;
  // Each cargo's vessel is then found by handle in constant time. A handle matching no simulated
  // vessel gives a null vessel, and the entry shows the formatted pointer instead of a name.
  std::unordered_map<const void*, const SimVessel*> byHandle;
  for (const SimVessel& v : vessels) byHandle.emplace(v.handle, &v);
  for (std::size_t i = 0; i < service->cargoCount(); ++i) {
    void* cargo = service->cargoAt(i);
    const void* handle = service->vessel(cargo);
    const auto found = byHandle.find(handle);
    const SimVessel* vessel = found == byHandle.end() ? nullptr : found->second;
    CargoEntry entry;
    entry.vessel = vessel ? vessel->name : standin::FormatPointer(handle);
    entry.cargoType = service->description(cargo).cargoType;
    const void* attachment = service->attachment(cargo);
    // The attachment is checked only against the cargo's own vessel, so one belonging to another
    // vessel counts as unknown.
    const standin::Attachment* known = AttachmentOf(vessel, attachment);
    entry.attachment = known ? known->id : standin::FormatPointer(attachment);
    entry.attachmentKnown = known != nullptr;
    entry.queryA = service->queryA(cargo);
    entry.queryB = service->queryB(cargo);
    entry.quantity = service->quantity(cargo, 1.0);
    view.cargoes.push_back(std::move(entry));
  }
  // The name belongs to the caller, on the C runtime's heap.
  if (service->cargoCount() > 0) {
    // Only the first cargo is asked. The name is copied into freeName before it is freed, and a
    // null answer leaves freeName empty.
    if (char* name = service->uniqueVesselName(service->cargoAt(0), nameBase.c_str())) {
      view.freeName = name;
      std::free(name);
    }
  }
  return view;
}

}  // namespace simhost
