#pragma once
// Replaces the global operator new/delete with versions that count allocations and their bytes,
// for the tests and benchmarks that check what a step allocates. Include it in exactly one source
// file of a program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace qm::engine::allocation_counter {
inline std::atomic<bool> counting{true};
inline std::atomic<long> allocations{0};
inline std::atomic<long> bytes{0};
}  // namespace qm::engine::allocation_counter

// Out of line, so the compiler does not pair this malloc with a delete it can see.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (qm::engine::allocation_counter::counting.load(std::memory_order_relaxed)) {
        qm::engine::allocation_counter::allocations.fetch_add(1, std::memory_order_relaxed);
        qm::engine::allocation_counter::bytes.fetch_add(static_cast<long>(size),
                                                        std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The no-throw forms (std::stable_sort's buffer takes one) must pair with the delete above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (qm::engine::allocation_counter::counting.load(std::memory_order_relaxed))
        qm::engine::allocation_counter::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
