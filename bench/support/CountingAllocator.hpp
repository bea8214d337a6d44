#pragma once
// Counts every global operator new, so benchmarks can report allocations per frame.
#include <cstdint>

namespace bench {
uint64_t allocationCount();
}
