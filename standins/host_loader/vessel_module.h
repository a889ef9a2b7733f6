// A vessel module loaded as the host loads it: by its file, with its two entry points resolved by
// name, through the loading layer the module itself uses. Every program and test that runs the
// module loads it through this.
#pragma once

#include <string>

#include "host/module_entry_points.h"
#include "library_loading/library_reference.h"

namespace standin {

#if defined(_WIN32)
inline constexpr char MODULE_SUFFIX[] = ".dll";
#else
inline constexpr char MODULE_SUFFIX[] = ".so";
#endif

// A module's file relative to the host root: Modules/NAME.so, or Modules/NAME.dll on Windows.
std::string ModulePath(const std::string& name);

class VesselModule {
 public:
  // Loads the module file at that path; on failure Loaded() is false, Error() names the problem
  // and nothing stays loaded.
  explicit VesselModule(const std::string& path);
  VesselModule(const VesselModule&) = delete;
  VesselModule& operator=(const VesselModule&) = delete;

  bool Loaded() const { return library.Get() != nullptr; }
  // The loaded module, for a host that looks into its image.
  library_loading::LibraryHandle Library() const { return library.Get(); }
  const std::string& Error() const { return error; }

  OvcInitFunction ovcInit = nullptr;
  OvcExitFunction ovcExit = nullptr;

 private:
  library_loading::LibraryReference library;
  std::string error;
};

}  // namespace standin
