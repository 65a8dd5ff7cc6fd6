#pragma once
// The memory of the objects one copy makes from copy constructors, taken in large blocks: a
// battle copy makes hundreds, and their malloc and free cost more than copying them.
//
// The copying thread alone calls take(), then close() when the copy is done; each object calls
// release() when it goes, on any thread. The arena goes with the last of them. Its blocks of the
// standard size go back to a short list of the freeing thread, for the next copies there: a battle
// copy takes a few, and each malloc and free of one merged the allocator's lists of small chunks.
#include <atomic>
#include <cstddef>

namespace qm {

class CopyArena {
  public:
    static constexpr std::size_t blockBytes = 32 * 1024;
    struct Block;

    CopyArena() = default;
    CopyArena(const CopyArena&) = delete;
    CopyArena& operator=(const CopyArena&) = delete;

    void* take(std::size_t bytes) {
        bytes = (bytes + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        if (bytes > left_)
            addBlock(bytes);
        void* taken = next_;
        next_ += bytes;
        left_ -= bytes;
        ++taken_;
        return taken;
    }
    void release() {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    void close() {
        const long unheld = open - taken_;
        if (refs_.fetch_sub(unheld, std::memory_order_acq_rel) == unheld)
            delete this;
    }

    // The bytes of the blocks handed to arenas from a spare list so far in this process: memory
    // the copies occupy that an allocation counter does not see.
    static long reusedBytes();

  private:
    // While the copy runs the count holds more than any copy takes, so that take() needs no
    // atomic add (a battle copy takes hundreds) and an object freed meanwhile cannot reach zero.
    static constexpr long open = 1L << 40;
    std::atomic<long> refs_{open};
    long taken_ = 0;
    Block* blocks_ = nullptr;
    char* next_ = nullptr;
    std::size_t left_ = 0;

    ~CopyArena();
    void addBlock(std::size_t atLeast);
};

template <class T>
struct CopyArenaAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t));
    CopyArena* arena;

    explicit CopyArenaAllocator(CopyArena* from) : arena(from) {}
    template <class U>
    CopyArenaAllocator(const CopyArenaAllocator<U>& other) : arena(other.arena) {}
    T* allocate(std::size_t n) { return static_cast<T*>(arena->take(n * sizeof(T))); }
    void deallocate(T*, std::size_t) { arena->release(); }
    template <class U>
    bool operator==(const CopyArenaAllocator<U>& other) const {
        return arena == other.arena;
    }
};

}  // namespace qm
