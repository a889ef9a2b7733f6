// Loading a vessel module the way the simulator does: by its file under Modules/, with its two
// entry points resolved by name, through the loading layer the module itself uses.
#pragma once

#include <string>

#include "host/vessel_api.h"
#include "library_loading/dynamic_library.h"

namespace simhost {

#if defined(_WIN32)
inline constexpr char MODULE_SUFFIX[] = ".dll";
#else
inline constexpr char MODULE_SUFFIX[] = ".so";
#endif

// The module's file, relative to the host root.
std::string ModulePath(const std::string& name);

class VesselModule {
 public:
  using Init = VESSEL* (*)(OBJHANDLE vessel, int flightModel);
  using Exit = void (*)(VESSEL* vessel);

  // Loads the module at that path; on failure, Loaded() is false and Error() names the problem.
  explicit VesselModule(const std::string& path);
  ~VesselModule();
  VesselModule(const VesselModule&) = delete;
  VesselModule& operator=(const VesselModule&) = delete;

  bool Loaded() const { return library != nullptr; }
  const std::string& Error() const { return error; }

  Init ovcInit = nullptr;
  Exit ovcExit = nullptr;

 private:
  library_loading::LibraryHandle library = nullptr;
  std::string error;
};

}  // namespace simhost
