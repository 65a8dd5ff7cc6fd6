/*
 * Rounds each request up to a size class served by that class's per-thread store.
 */
#include "engine/reused_blocks.h"

namespace qm::engine::sized_blocks {

namespace {
constexpr std::size_t kClasses = kLargest / kStep;
// Class c holds blocks of (c + 1) * kStep bytes.
[[gnu::tls_model("initial-exec")]] thread_local std::array<BlockStore, kClasses> stores{};

std::size_t classOf(std::size_t bytes) {
    // 64 bytes give class 0, 65 give 1 and 2048 give 31, the last; zero is handled apart because
    // bytes - 1 would wrap.
    return bytes == 0 ? 0 : (bytes - 1) / kStep;
}
}  // namespace

void* take(std::size_t bytes) {
    if (bytes > kLargest)
        return ::operator new(bytes);
    const std::size_t c = classOf(bytes);
    return stores[c].take((c + 1) * kStep);
}

void give(void* p, std::size_t bytes) noexcept {
    if (bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    stores[classOf(bytes)].give(p);
}

}  // namespace qm::engine::sized_blocks
