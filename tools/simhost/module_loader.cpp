// The vessel module through the loading layer: LoadLibraryA on Windows, dlopen elsewhere.
#include "simhost/module_loader.h"

#include <filesystem>

#include "library_loading/loading_error.h"
#include "simhost/platform/path_text.h"

namespace simhost {

std::string ModulePath(const std::string& name) { return "Modules/" + name + MODULE_SUFFIX; }

VesselModule::VesselModule(const std::string& path) {
  // Only a regular file is loaded: dlopen waits forever on a FIFO, and a folder or a device is
  // no module. The search must not throw, whatever lies on the way to the file.
  std::error_code problem;
  const std::filesystem::path file = PathOf(path);
  const std::filesystem::file_status status = std::filesystem::status(file, problem);
  if (status.type() == std::filesystem::file_type::not_found) {
    std::error_code ignored;
    error = "no module at " + path + " in the host root " +
            TextOf(std::filesystem::current_path(ignored));
    return;
  }
  if (problem) {
    error = "cannot reach the module " + path + ": " + problem.message();
    return;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "the module " + path + " is not a regular file";
    return;
  }
  // By its full path: Windows searches a relative one in the program's folder before the working
  // folder, and the host root need not be simhost's own folder. In the system's narrow encoding,
  // which LoadLibraryA takes.
  std::error_code unresolved;
  const std::filesystem::path full = std::filesystem::absolute(file, unresolved);
  library = library_loading::OpenLibrary(full.string().c_str());
  if (library == nullptr) {
    const std::string reason = library_loading::LastLoadingError();
    error = "cannot load the module " + path + ": " + (reason.empty() ? "unknown reason" : reason);
    return;
  }
  ovcInit = reinterpret_cast<Init>(library_loading::FindEntryPoint(library, "ovcInit"));
  ovcExit = reinterpret_cast<Exit>(library_loading::FindEntryPoint(library, "ovcExit"));
  if (ovcInit == nullptr || ovcExit == nullptr) {
    error =
        "the module " + path + " does not export " + (ovcInit == nullptr ? "ovcInit" : "ovcExit");
    library_loading::ReleaseLibrary(library);
    library = nullptr;
  }
}

VesselModule::~VesselModule() { library_loading::ReleaseLibrary(library); }

}  // namespace simhost
