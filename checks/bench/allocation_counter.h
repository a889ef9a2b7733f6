// A count of the process's operator new calls and of the bytes they hold, for benchmarks that show
// where no allocation may happen and how much memory an object takes.
#pragma once

namespace bench {

// Every operator new of the process since it started, the host's and the module's included.
long Allocations();
// The bytes that blocks from operator new hold now, as the allocator reports their usable size.
long LiveBytes();

}  // namespace bench
