// The real module binary, loaded as the host loads it, from a working folder of the tests' choice.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/vessel_api.h"
#include "host_loader/vessel_module.h"
#include "standin_host/cargo_service_view.h"
#include "standin_host/host.h"
#include "tests/built_paths.h"

// Working folders that hold a cargo service fixture at Modules/Ostrel/CustomCargo.dll.
inline std::string ServiceFixture(const char* name) {
  return std::string(SERVICE_FIXTURES) + "/" + name;
}

// Changes into the working folder and loads the module; on destruction deletes the vessels still
// alive, unloads the module, resets the stand-in host and returns to the previous folder.
class ModuleUnderTest {
 public:
  explicit ModuleUnderTest(const std::string& workingFolder = ServiceFixture("Good"));
  ~ModuleUnderTest();
  ModuleUnderTest(const ModuleUnderTest&) = delete;
  ModuleUnderTest& operator=(const ModuleUnderTest&) = delete;

  // Makes the vessel known to the host by name, then lets the module create it.
  VESSEL* Create(const std::string& name, int flightModel = 1);
  // ovcExit, then the host forgets the vessel.
  void Delete(VESSEL* vessel);
  // The host's view of a vessel at the level it calls callbacks on.
  static VESSEL4* Callbacks(VESSEL* vessel) { return static_cast<VESSEL4*>(vessel); }

  OvcInitFunction ovcInit = nullptr;
  OvcExitFunction ovcExit = nullptr;

 private:
  std::filesystem::path previousFolder;
  std::unique_ptr<standin::VesselModule> module;
  struct Alive {
    VESSEL* vessel;
    OBJHANDLE handle;
  };
  std::vector<Alive> alive;
};

// The cargo service as the host sees it; fails the test when no service library is loaded.
const StandinCargoService& Service();
// The registered cargoes, in order of registration.
std::vector<void*> RegisteredCargoes();
