// Loading the real module for a test, and the cargo service's view of it.
#include "tests/module_under_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

// The previous folder is captured in the initialiser list, before the body changes folder, so that
// the destructor can return to it.
ModuleUnderTest::ModuleUnderTest(const std::string& workingFolder)
    : previousFolder(std::filesystem::current_path()) {
  standin::Reset();
  std::filesystem::current_path(workingFolder);
  // Removed after the folder change, so the log removed is the one in the working folder.
  std::remove(standin::HOST_LOG_FILE);
  module = std::make_unique<standin::VesselModule>(MODULE_PATH);
  // A failed load throws with the loader's message; the destructor then never runs.
  if (!module->Loaded()) throw std::runtime_error(module->Error());
  ovcInit = module->ovcInit;
  ovcExit = module->ovcExit;
}

ModuleUnderTest::~ModuleUnderTest() {
  while (!alive.empty()) Delete(alive.back().vessel);
  module.reset();
  std::remove(standin::HOST_LOG_FILE);
  std::filesystem::current_path(previousFolder);
  standin::Reset();
}

VESSEL* ModuleUnderTest::Create(const std::string& name, int flightModel) {
  OBJHANDLE handle = standin::CreateVessel(name);
  VESSEL* vessel = ovcInit(handle, flightModel);
  alive.push_back({vessel, handle});
  return vessel;
}

void ModuleUnderTest::Delete(VESSEL* vessel) {
  const auto found = std::find_if(alive.begin(), alive.end(),
                                  [vessel](const Alive& a) { return a.vessel == vessel; });
  ASSERT_NE(found, alive.end()) << "not a vessel of this module";
  // Copied before erase invalidates the iterator.
  const OBJHANDLE handle = found->handle;
  alive.erase(found);
  ovcExit(vessel);
  standin::DeleteVessel(handle);
}

const StandinCargoService& Service() {
  const StandinCargoService* service = standin::CargoService();
  // Throws rather than asserting, since a reference must be returned.
  if (service == nullptr) throw std::runtime_error("no cargo service library is loaded");
  return *service;
}

std::vector<void*> RegisteredCargoes() {
  std::vector<void*> cargoes;
  for (std::size_t i = 0; i < Service().cargoCount(); ++i) cargoes.push_back(Service().cargoAt(i));
  return cargoes;
}
