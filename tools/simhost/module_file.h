// The module file a run loads, checked before the host loads it: only a regular file is a module.
#pragma once

#include <string>

#include "host_loader/vessel_module.h"

namespace simhost {

using standin::MODULE_SUFFIX;
using standin::ModulePath;
using standin::VesselModule;

// Why the file at that path, relative to the host root, is no module to load; empty when it is a
// regular file. dlopen waits forever on a FIFO, and a folder or a device is no module.
std::string ModuleFileProblem(const std::string& path);

}  // namespace simhost
