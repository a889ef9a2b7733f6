// Strings handed across the cargo interface, on the C runtime's heap.
#pragma once

#include <cstring>

namespace Ostrel {

// A copy the caller releases with the C runtime's free; null when memory is exhausted.
inline char* DuplicateString(const char* text) {
#if defined(_WIN32)
  return ::_strdup(text);
#else
  return ::strdup(text);
#endif
}

}  // namespace Ostrel
