// dlerror's text.
#include <dlfcn.h>

#include "host_loader/loading_error.h"

namespace standin {

// dlerror gives null when no error is pending, and reading it clears it.
std::string LastLoadingError() {
  const char* reason = dlerror();
  return reason != nullptr ? reason : "";
}

}  // namespace standin
