#pragma once
// Replaces the test program's global operator new with one that counts its
// calls, so a test can show that a frame or a physics step allocates nothing.
// Include it in exactly one source file of a test program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace test_support {
inline std::atomic<long> gAllocations{0};
} // namespace test_support

void* operator new(std::size_t size) {
    ++test_support::gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
