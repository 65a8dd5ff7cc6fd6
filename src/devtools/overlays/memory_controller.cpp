/*
 * A task started on enabling waits one interval, then alternates between writing freshly read
 * figures to the text and waiting again.
 */
#include "devtools/overlays/memory_controller.h"

#include "devtools/overlays/memory_stats.h"
#include "engine/ui/text.h"

namespace qm {

void MemoryController::onEnable() {
    startTask([this]() { return refresh(); });
}

std::string MemoryController::label(const MemoryFigures& figures) {
    constexpr std::int64_t kMiB = 1048576;
    // Integer division drops the remainder: 4194303 bytes read as 3 mb. systemMemoryMB is already
    // in megabytes.
    return "Used Total " + std::to_string(figures.allocatedBytes / kMiB) + " mb\nReserved Total " +
           std::to_string(figures.reservedBytes / kMiB) + " mb TotalS " +
           std::to_string(figures.systemMemoryMB) + " mb";
}

engine::Task MemoryController::refresh() {
    co_await engine::realSeconds(kInterval);
    while (true) {
        if (engine::Text* text = _text.get())
            text->setText(label(MemoryStats::read()));
        co_await engine::realSeconds(kInterval);
    }
}

}  // namespace qm
