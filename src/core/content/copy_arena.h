#pragma once
// The memory of the objects one copy makes from copy constructors, taken in large blocks: a
// battle copy makes hundreds, and their malloc and free cost more than copying them.
//
// The copying thread alone calls take(), then close() when the copy is done; each object calls
// release() when it goes, on any thread. The arena goes with the last of them. Its blocks of the
// standard size go back to a short list of the freeing thread, for the next copies there: a battle
// copy takes a few, and each malloc and free of one merged the allocator's lists of small chunks.
//
// While a copy runs, its thread names the arena (openHere()): the lists that copy constructors
// copy meanwhile with a CopyListAllocator take their storage from it as well.
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace qm {

class CopyArena {
  public:
    static constexpr std::size_t blockBytes = 32 * 1024;
    struct Block;

    CopyArena() = default;
    CopyArena(const CopyArena&) = delete;
    CopyArena& operator=(const CopyArena&) = delete;

    void* take(std::size_t bytes) {
        ++taken_;
        return takeHeld(bytes);
    }
    // Memory that counts no reference of its own: its holder holds one (retainOpen).
    void* takeHeld(std::size_t bytes) {
        bytes = (bytes + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        if (bytes > left_)
            addBlock(bytes);
        void* taken = next_;
        next_ += bytes;
        left_ -= bytes;
        return taken;
    }
    // A reference taken on the copying thread while the copy runs, without an atomic add.
    void retainOpen() { ++taken_; }
    // A reference taken at any time on any thread, by a holder of one already.
    void retain() { refs_.fetch_add(1, std::memory_order_relaxed); }
    // Whether `memory` lies in one of the arena's blocks.
    bool holds(const void* memory) const;
    void release() {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    // The arena whose copy runs on this thread, or null; open() names this one until close()
    // names again the one named before (a copy within a copy).
    static CopyArena* openHere();
    void open();
    // Whether the copy still runs (read by its thread, or by any after it is closed).
    bool isOpen() const { return isOpen_; }
    // While one lives, the lists of shared pointers that a copy constructor copies with a
    // CopyListAllocator hold empty pointers: the copy's fix pass copies each pointee from the
    // source anyway, and a pointer copied only to be replaced cost two atomic counts.
    class PointersLeftOut {
      public:
        explicit PointersLeftOut(CopyArena& arena)
            : arena_(arena), before_(arena.pointersLeftOut_) {
            arena.pointersLeftOut_ = true;
        }
        ~PointersLeftOut() { arena_.pointersLeftOut_ = before_; }
        PointersLeftOut(const PointersLeftOut&) = delete;
        PointersLeftOut& operator=(const PointersLeftOut&) = delete;

      private:
        CopyArena& arena_;
        bool before_;
    };
    bool leavesPointersOut() const { return pointersLeftOut_; }
    void close() {
        closeHere();
        const long unheld = open_ - taken_;
        if (refs_.fetch_sub(unheld, std::memory_order_acq_rel) == unheld)
            delete this;
    }

    // The bytes of the blocks handed to arenas from a spare list so far in this process: memory
    // the copies occupy that an allocation counter does not see.
    static long reusedBytes();

  private:
    // While the copy runs the count holds more than any copy takes, so that take() needs no
    // atomic add (a battle copy takes hundreds) and an object freed meanwhile cannot reach zero.
    static constexpr long open_ = 1L << 40;
    std::atomic<long> refs_{open_};
    long taken_ = 0;
    CopyArena* openBefore_ = nullptr;
    bool isOpen_ = false;
    bool pointersLeftOut_ = false;
    Block* blocks_ = nullptr;
    char* next_ = nullptr;
    std::size_t left_ = 0;

    ~CopyArena();
    void addBlock(std::size_t atLeast);
    void closeHere();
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

// The allocator of a battle's lists (a card's ability instances): the heap, but for a list copied
// while a copy runs on this thread, that copy's arena. A list's allocator drawn from an arena holds
// a reference on it, so that the list may later grow (on the heap, once the copy is closed),
// shrink and go on any thread; storage within the arena goes with the arena.
template <class T>
class CopyListAllocator {
  public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;
    static_assert(alignof(T) <= alignof(std::max_align_t));

    CopyListAllocator() noexcept = default;
    CopyListAllocator(const CopyListAllocator& other) noexcept : arena_(other.arena_) {
        if (arena_)
            arena_->retain();
    }
    template <class U>
    CopyListAllocator(const CopyListAllocator<U>& other) noexcept : arena_(other.arena()) {
        if (arena_)
            arena_->retain();
    }
    CopyListAllocator& operator=(const CopyListAllocator& other) noexcept {
        if (other.arena_)
            other.arena_->retain();
        if (arena_)
            arena_->release();
        arena_ = other.arena_;
        return *this;
    }
    ~CopyListAllocator() {
        if (arena_)
            arena_->release();
    }

    T* allocate(std::size_t n) {
        // A list that a copy made goes to no other thread before the copy is closed.
        if (arena_ && arena_->isOpen())
            return static_cast<T*>(arena_->takeHeld(n * sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t) noexcept {
        if (arena_ && arena_->holds(memory))
            return;
        ::operator delete(memory);
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        if constexpr (copiesSharedPointer<U, Args...>()) {
            if (arena_ && arena_->leavesPointersOut()) {
                ::new (static_cast<void*>(at)) U();
                return;
            }
        }
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    // A copy of a list takes the arena of the copy running on this thread, if any.
    CopyListAllocator select_on_container_copy_construction() const { return ofOpenCopy(); }
    // The allocator of a list made while a copy runs on this thread: that copy's arena, if any.
    static CopyListAllocator ofOpenCopy() { return CopyListAllocator(CopyArena::openHere(), 0); }

    CopyArena* arena() const { return arena_; }
    template <class U>
    bool operator==(const CopyListAllocator<U>& other) const noexcept {
        return arena_ == other.arena();
    }

  private:
    template <class U>
    struct IsSharedPointer : std::false_type {};
    template <class U>
    struct IsSharedPointer<std::shared_ptr<U>> : std::true_type {};
    template <class U, class... Args>
    static constexpr bool copiesSharedPointer() {
        if constexpr (sizeof...(Args) != 1)
            return false;
        else
            return IsSharedPointer<U>::value && (std::is_same_v<Args, const U&> && ...);
    }

    CopyListAllocator(CopyArena* open, int) noexcept : arena_(open) {
        if (arena_)
            arena_->retainOpen();
    }
    CopyArena* arena_ = nullptr;
};

}  // namespace qm
