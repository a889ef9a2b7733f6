// dlerror's text.
#include <dlfcn.h>

#include "library_loading/loading_error.h"

namespace library_loading {

std::string LastLoadingError() {
  const char* reason = dlerror();
  // dlerror gives null when nothing failed since its last call; that becomes empty text.
  return reason != nullptr ? reason : "";
}

}  // namespace library_loading
