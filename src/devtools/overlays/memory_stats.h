#pragma once
// The platform's memory figures for the overlays and the saved log, in bytes (the system's
// memory in megabytes, as the platform reports it). Read from the allocator and the device
// information; a test or tool replaces `source` to show fixed figures.
#include <cstdint>
#include <functional>

namespace qm {

struct MemoryFigures {
    std::int64_t allocatedBytes = 0;  // in use by the program's allocations
    std::int64_t reservedBytes = 0;   // held from the system by the allocator
    std::int64_t systemMemoryMB = 0;
};

class MemoryStats {
  public:
    static MemoryFigures read();
    static MemoryFigures fromMachine();
    // Empty: fromMachine().
    static inline std::function<MemoryFigures()> source;
};

}  // namespace qm
