#include "devtools/overlays/memory_stats.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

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
    // Another allocator (a sanitizer's, say) leaves malloc's figures at 0: the process's resident
    // and virtual sizes stand in for them.
    if (figures.allocatedBytes == 0) {
        std::ifstream statm("/proc/self/statm");
        std::int64_t virtualPages = 0;
        std::int64_t residentPages = 0;
        if (statm >> virtualPages >> residentPages) {
            const std::int64_t page = sysconf(_SC_PAGESIZE);
            figures.allocatedBytes = residentPages * page;
            figures.reservedBytes = virtualPages * page;
        }
    }
    return figures;
}

}  // namespace qm
