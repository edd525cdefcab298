#pragma once

// Counts heap allocations of the whole program, so a benchmark can show that a steady frame makes
// none. Include it in exactly one file of a benchmark program: it replaces the global operator new.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<size_t> allocationCount{0};
inline size_t Allocations() {
    return allocationCount.load(std::memory_order_relaxed);
}
} // namespace bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
