// The module under validation, loaded from the host root as the host loads it.
#pragma once

#include <string>

#include "host/vessel_api.h"
#include "host_loader/vessel_module.h"

namespace validator {

inline constexpr char SERVICE_PATH[] = "Modules/Ostrel/CustomCargo.dll";

// Whether a library is mapped into the process now; asks without loading it.
bool Mapped(const std::string& path);

class LoadedModule {
 public:
  // Loads Modules/<name>.so from the working folder; throws when it or an entry point is missing.
  explicit LoadedModule(const std::string& name);

  const std::string& Path() const { return path; }
  // The host's view of a vessel at the level it calls callbacks on.
  static VESSEL4& Callbacks(VESSEL* vessel) { return *static_cast<VESSEL4*>(vessel); }

 private:
  std::string path;
  standin::VesselModule module;

 public:
  const OvcInitFunction ovcInit;
  const OvcExitFunction ovcExit;
};

}  // namespace validator
