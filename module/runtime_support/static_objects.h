// Building and destroying a binary's static objects, as Microsoft's static runtime does.
#pragma once

namespace runtime_support {

// Runs the compiler's initializers of this binary, in order.
void BuildStaticObjects();
// Runs what this binary registered with atexit, last first.
void DestroyStaticObjects();

}  // namespace runtime_support
