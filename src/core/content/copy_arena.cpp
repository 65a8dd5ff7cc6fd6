/*
 * Supplies and recycles the blocks that CopyArena cuts its memory from. An arena chains its blocks
 * in a list; when it dies, standard-size ones move to the spare list of the thread that freed it,
 * where addBlock looks before asking the heap. A per-thread pointer names the innermost open
 * arena.
 */
#include "core/content/copy_arena.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace qm {

struct CopyArena::Block {
    Block* next;
    std::size_t bytes;
};

namespace {

// Rounded up so that the memory after the header suits any ordinary type: with an alignment of 16,
// a 16-byte header stays 16 and a 17-byte one would take 32.
constexpr std::size_t headerBytes =
    (sizeof(CopyArena::Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
constexpr int sparesKept = 16;

std::atomic<long> bytesReused{0};

// Trivially destructible, so that an arena freed while the thread's other objects go still
// reads it.
thread_local bool sparesGone = false;

struct SpareBlocks {
    CopyArena::Block* first = nullptr;
    int count = 0;

    ~SpareBlocks() {
        sparesGone = true;
        while (first) {
            CopyArena::Block* next = first->next;
            ::operator delete(first);
            first = next;
        }
    }
};
thread_local SpareBlocks spares;

// Read for every copied list: the library is loaded with the program, so its thread's block
// holds it at a fixed offset, without a lookup call.
[[gnu::tls_model("initial-exec")]] thread_local CopyArena* openArena = nullptr;

}  // namespace

CopyArena* CopyArena::openHere() {
    return openArena;
}

void CopyArena::open() {
    openBefore_ = openArena;
    openArena = this;
    isOpen_ = true;
}

// Clearing isOpen_ sends later growth of this arena's lists to the heap.
void CopyArena::closeHere() {
    isOpen_ = false;
    if (openArena == this)
        openArena = openBefore_;
}

bool CopyArena::holds(const void* memory) const {
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    for (const Block* block = blocks_; block; block = block->next) {
        // The header lies outside the range, and the end is exclusive.
        const auto start = reinterpret_cast<std::uintptr_t>(block) + headerBytes;
        if (address >= start && address < start + block->bytes)
            return true;
    }
    return false;
}

CopyArena::~CopyArena() {
    while (blocks_) {
        Block* next = blocks_->next;
        if (blocks_->bytes == blockBytes && !sparesGone && spares.count < sparesKept) {
            blocks_->next = spares.first;
            spares.first = blocks_;
            ++spares.count;
        } else {
            ::operator delete(blocks_);
        }
        blocks_ = next;
    }
}

// What was left of the previous block is not used again. A request above blockBytes gets a block
// of exactly its size, which the destructor returns to the heap, not to the spares.
void CopyArena::addBlock(std::size_t atLeast) {
    const std::size_t bytes = std::max(atLeast, blockBytes);
    Block* block = nullptr;
    if (bytes == blockBytes && !sparesGone && spares.first) {
        block = spares.first;
        spares.first = block->next;
        --spares.count;
        bytesReused.fetch_add(static_cast<long>(bytes), std::memory_order_relaxed);
    } else {
        block = static_cast<Block*>(::operator new(headerBytes + bytes));
        block->bytes = bytes;
    }
    block->next = blocks_;
    blocks_ = block;
    next_ = reinterpret_cast<char*>(block) + headerBytes;
    left_ = bytes;
}

long CopyArena::reusedBytes() {
    return bytesReused.load(std::memory_order_relaxed);
}

}  // namespace qm
