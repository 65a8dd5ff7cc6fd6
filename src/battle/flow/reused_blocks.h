#pragma once
// An allocator for objects a battle makes and drops by the thousand, all of one size (its
// commands and their playback steps): the blocks of the last ones dropped on a thread are kept
// for the next instead of going back to the heap. The store is plain words, so it is there for an
// object dropped at any time, the program's end included; a block is handed out again only once
// given back. One store per allocated type (with std::allocate_shared, the control block's type).
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace qm {

template <class T>
struct ReusedBlocks {
    using value_type = T;
    static constexpr std::size_t KEPT = 32;
    ReusedBlocks() = default;
    template <class U>
    ReusedBlocks(const ReusedBlocks<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        Store& s = store;
        if (n == 1 && s.kept > 0)
            return static_cast<T*>(s.blocks[--s.kept]);
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        Store& s = store;
        if (n == 1 && s.kept < KEPT) {
            s.blocks[s.kept++] = p;
            return;
        }
        ::operator delete(p);
    }
    friend bool operator==(const ReusedBlocks&, const ReusedBlocks&) { return true; }

    // One thread-local object: a shared library finds it with one lookup, and with no call, as
    // the libraries are loaded with the program (none is opened later).
    struct Store {
        std::array<void*, KEPT> blocks{};
        std::size_t kept = 0;
    };
    [[gnu::tls_model("initial-exec")]] static thread_local inline Store store{};
};

// A shared object whose one block (object and counts) comes from the reused ones.
template <class T, class... Args>
std::shared_ptr<T> makeReused(Args&&... args) {
    return std::allocate_shared<T>(ReusedBlocks<T>{}, std::forward<Args>(args)...);
}

}  // namespace qm
