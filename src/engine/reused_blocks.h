#pragma once
// Allocators for objects made and dropped by the thousand (a battle's commands and their playback
// steps, tasks' states and coroutine frames): the blocks of the last ones dropped on a thread are
// kept for the next instead of going back to the heap. A store is plain words, so it is there for
// an object dropped at any time, the program's end included; a block is handed out again only
// once given back, and only for a request no bigger than the store's block size.
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace qm::engine {

// The kept blocks of one size.
struct BlockStore {
    static constexpr std::size_t KEPT = 32;
    std::array<void*, KEPT> blocks{};
    std::size_t kept = 0;

    void* take(std::size_t bytes) {
        if (kept > 0)
            return blocks[--kept];
        return ::operator new(bytes);
    }
    void give(void* p) noexcept {
        if (kept < KEPT) {
            blocks[kept++] = p;
            return;
        }
        ::operator delete(p);
    }
};

// One store per allocated type (with std::allocate_shared, the control block's type).
template <class T>
struct ReusedBlocks {
    using value_type = T;
    static constexpr std::size_t KEPT = BlockStore::KEPT;
    ReusedBlocks() = default;
    template <class U>
    ReusedBlocks(const ReusedBlocks<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (n == 1)
            return static_cast<T*>(store.take(sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1) {
            store.give(p);
            return;
        }
        ::operator delete(p);
    }
    friend bool operator==(const ReusedBlocks&, const ReusedBlocks&) { return true; }

    // One thread-local object: a shared library finds it with one lookup, and with no call, as
    // the libraries are loaded with the program (none is opened later).
    [[gnu::tls_model("initial-exec")]] static thread_local inline BlockStore store{};
};

// A shared object whose one block (object and counts) comes from the reused ones.
template <class T, class... Args>
std::shared_ptr<T> makeReused(Args&&... args) {
    return std::allocate_shared<T>(ReusedBlocks<T>{}, std::forward<Args>(args)...);
}

// Blocks of any size up to kLargest bytes, kept by size class (multiples of kStep): what the
// coroutine frames of tasks are made of. Bigger requests go to the heap.
namespace sized_blocks {
constexpr std::size_t kStep = 64;
constexpr std::size_t kLargest = 2048;
void* take(std::size_t bytes);
void give(void* p, std::size_t bytes) noexcept;
}  // namespace sized_blocks

}  // namespace qm::engine
