#include "devtools/overlays/memory_stats.h"

#include <malloc.h>

#include "platform/device_info.h"

namespace qm {

MemoryFigures MemoryStats::read() {
    return source ? source() : fromMachine();
}

MemoryFigures MemoryStats::fromMachine() {
    const struct mallinfo2 info = mallinfo2();
    MemoryFigures figures;
    figures.allocatedBytes = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
    figures.reservedBytes = static_cast<std::int64_t>(info.arena + info.hblkhd);
    figures.systemMemoryMB = platform::Device::info().memoryMB;
    return figures;
}

}  // namespace qm
