// Lives the module's life as the host would, from a host root, and prints what happened: the
// host's journal of calls, the cargo service's answers and the driver's own steps. Built for
// Linux and for Windows from this one source, so that two builds' journals can be compared.
//
// driver <working folder> <module file> [life|fatal|throwing|out-of-memory]
// The module file is relative to the working folder, which holds the cargo service at its relative
// path (or a broken one, or none).
//   life: several vessels created, set up, questioned by the service, landed and deleted;
//   fatal: one vessel created where the service library is unusable, which ends the process;
//   throwing: two vessels created where the service's registration throws, what comes out caught
//   by reference, then by value;
//   out-of-memory: one vessel created again and again, each allocation the module makes failing in
//   turn, until none is left to fail.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "driver/module_allocations.h"
#include "host/vessel_api.h"
#include "host_loader/vessel_module.h"
#include "standin_host/cargo_service_view.h"
#include "standin_host/host.h"

#if defined(_WIN32)
#include <direct.h>
#define ChangeDirectory _chdir
#else
#include <unistd.h>
#define ChangeDirectory chdir
#endif

// A host may catch what leaves ovcInit by value, copying it with its own code: the driver does so
// on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wcatch-value"
#endif

namespace {

void Print(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  // The fatal path ends the process without flushing: every line goes out as it is made.
  std::fflush(stdout);
}

// Every call into the stand-in host, as it happens.
void PrintCall(const standin::Call& call) {
  Print((call.vessel.empty() ? std::string("-") : call.vessel) + ": " + call.text);
}

std::string Truth(bool value) { return value ? "true" : "false"; }

// Every question of the cargo interface, asked by slot as the service asks it.
void QuestionCargoes(const StandinCargoService& service) {
  for (std::size_t i = 0; i < service.cargoCount(); ++i) {
    void* cargo = service.cargoAt(i);
    const std::string who = "cargo " + std::to_string(i) + " ";
    const StandinCargoDescription description = service.description(cargo);
    Print(who + "description: type " + std::to_string(description.cargoType));
    Print(who + "vessel: " + standin::VesselOf(service.vessel(cargo)).name);
    Print(who + "attachment: " + standin::FormatPointer(service.attachment(cargo)));
    service.notifyA(cargo);
    service.notifyB(cargo);
    Print(who + "query A: " + Truth(service.queryA(cargo)) +
          ", query B: " + Truth(service.queryB(cargo)));
    Print(who + "quantity(2.5): " + standin::Format(service.quantity(cargo, 2.5)) +
          ", quantity(-1): " + standin::Format(service.quantity(cargo, -1.0)));
    char* name = service.uniqueVesselName(cargo, "Tarrock");
    Print(who + "unique name from Tarrock: " + (name != nullptr ? name : "null"));
    std::free(name);
    VESSELSTATUS2 status{};
    status.version = 2;
    status.surf_lng = 0.3 + 0.5 * static_cast<double>(i);
    status.surf_lat = -0.7 + 0.4 * static_cast<double>(i);
    status.surf_hdg = 2.1 * static_cast<double>(i + 1);
    service.setGroundOrientation(cargo, &status, 1.5);
    Print(who + "ground orientation: arot " + standin::Format(status.arot) + ", vrot.x " +
          standin::Format(status.vrot.x));
  }
}

// A vessel that has come to rest: on the ground, slow, not thrusting, not yet held landed.
void Land(VESSEL2& object, int index) {
  standin::HostVessel& vessel = standin::VesselOfObject(&object);
  vessel.status.surf_lng = -1.2 + 0.9 * index;
  vessel.status.surf_lat = 0.45 - 0.3 * index;
  vessel.status.surf_hdg = 0.25 + 1.7 * index;
  object.clbkPostStep(10.0, 0.1, 51544.5);
  vessel.answers.groundContact = true;
  vessel.answers.groundspeed = 0.15;
  object.clbkPostStep(10.1, 0.1, 51544.5);
  for (const VESSELSTATUS2& state : vessel.appliedStates) {
    Print(vessel.name + " landed: status " + std::to_string(state.status) + ", arot " +
          standin::Format(state.arot) + ", vrot.x " + standin::Format(state.vrot.x));
  }
}

int Live(standin::VesselModule& module) {
  constexpr int VESSELS = 3;
  VESSEL* objects[VESSELS] = {};
  for (int i = 0; i < VESSELS; ++i) {
    const std::string name = "Tarrock" + std::to_string(i + 1);
    Print("create " + name);
    objects[i] = module.ovcInit(standin::CreateVessel(name), 1);
    static_cast<VESSEL2*>(objects[i])->clbkSetClassCaps(nullptr);
  }
  const StandinCargoService* service = standin::CargoService();
  if (service == nullptr) {
    Print("no cargo service is loaded");
    return 1;
  }
  QuestionCargoes(*service);
  for (int i = 0; i < VESSELS; ++i) {
    Print("land " + standin::VesselOfObject(objects[i]).name);
    Land(*static_cast<VESSEL2*>(objects[i]), i);
  }
  for (int i = 0; i < VESSELS; ++i) {
    const OBJHANDLE handle = static_cast<VESSEL2*>(objects[i])->GetHandle();
    Print("delete " + standin::VesselOf(handle).name);
    module.ovcExit(objects[i]);
    standin::DeleteVessel(handle);
  }
  module.ovcExit(nullptr);
  return 0;
}

// The service library's path, as the module loads it.
constexpr char SERVICE_LIBRARY[] = "Modules/Ostrel/CustomCargo.dll";

// What a failed creation left: registrations, and whether the service library is still loaded.
std::string WhatIsLeft() {
  const StandinCargoService* service = standin::CargoService();
  const bool loaded = driver::LibraryLoaded(SERVICE_LIBRARY);
  return "  registrations: " +
         std::to_string(service != nullptr && loaded ? service->cargoCount() : 0) +
         ", service library loaded: " + Truth(loaded);
}

// Creates a vessel twice where the service refuses each registration: what comes out of ovcInit
// is caught by reference, then by value, and destroyed as the handler ends, long after the
// service library was given back.
int RunRefusedRegistrations(standin::VesselModule& module) {
  int result = 0;
  for (const bool byValue : {false, true}) {
    const OBJHANDLE handle = standin::CreateVessel("Tarrock1");
    Print("create Tarrock1");
    try {
      VESSEL* object = nullptr;
      if (byValue) {
        try {
          object = module.ovcInit(handle, 1);
        } catch (std::runtime_error copy) {
          Print(std::string("ovcInit threw std::runtime_error, caught by value: ") + copy.what());
        }
      } else {
        object = module.ovcInit(handle, 1);
      }
      if (object != nullptr) {
        Print("the module returned a vessel");
        module.ovcExit(object);
        result = 1;
      }
    } catch (const std::runtime_error& error) {
      Print(std::string("ovcInit threw std::runtime_error, caught by reference: ") + error.what());
    } catch (...) {
      Print("ovcInit threw something else");
      result = 1;
    }
    Print("the handler has ended");
    Print(WhatIsLeft());
    standin::DeleteVessel(handle);
  }
  return result;
}

// Creates a vessel with each of the module's allocations failing in turn: each failure must come
// out of ovcInit as std::bad_alloc, the driver's own type, and leave nothing behind: no
// registration, the service library unloaded as before, no allocation of the module's live.
int RunOutOfMemory(standin::VesselModule& module) {
  if (!driver::WatchModuleAllocations(module.Library())) {
    Print("the module's allocations cannot be watched");
    return 1;
  }
  int result = 0;
  for (int number = 1;; ++number) {
    const OBJHANDLE handle = standin::CreateVessel("Tarrock1");
    driver::FailModuleAllocation(number);
    VESSEL* object = nullptr;
    const std::string failed = "allocation " + std::to_string(number) + " failed: ovcInit threw ";
    try {
      // By value every other time: the copy is made and destroyed by the driver's own code.
      if (number % 2 == 0) {
        try {
          object = module.ovcInit(handle, 1);
        } catch (std::bad_alloc copy) {
          Print(failed + "std::bad_alloc, caught by value");
        }
      } else {
        object = module.ovcInit(handle, 1);
      }
    } catch (const std::bad_alloc&) {
      Print(failed + "std::bad_alloc, caught by reference");
    } catch (...) {
      Print(failed + "something else");
      result = 1;
    }
    driver::FailModuleAllocation(0);
    if (object != nullptr) {
      Print("allocation " + std::to_string(number) + ": none left to fail, ovcInit made a vessel");
      module.ovcExit(object);
    }
    Print(WhatIsLeft() +
          ", the module's allocations live: " + std::to_string(driver::LiveModuleAllocations()));
    standin::DeleteVessel(handle);
    if (object != nullptr || number == 100) break;
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || ChangeDirectory(argv[1]) != 0) {
    std::fprintf(
        stderr,
        "usage: driver <working folder> <module file> [life|fatal|throwing|out-of-memory]\n");
    return 2;
  }
  const std::string mode = argc == 4 ? argv[3] : "life";
  standin::SetJournalEnabled(true);
  standin::SetCallObserver(PrintCall);
  int result = 0;
  {
    standin::VesselModule module(argv[2]);
    if (!module.Loaded()) {
      Print(module.Error());
      return 1;
    }
    Print("module loaded");
    if (mode == "life") {
      result = Live(module);
    } else if (mode == "out-of-memory") {
      result = RunOutOfMemory(module);
    } else if (mode == "throwing") {
      result = RunRefusedRegistrations(module);
    } else {
      Print("create Tarrock1");
      module.ovcInit(standin::CreateVessel("Tarrock1"), 1);
      Print("the module returned a vessel");
      result = 1;
    }
  }
  Print("module unloaded");
  return result;
}
