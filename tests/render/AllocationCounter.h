#pragma once

// Counts heap allocations made by this program between Start and Stop (the
// global operator new is replaced in AllocationCounter_test.cpp).
namespace alloc_counter {
void Start();
long Stop();
} // namespace alloc_counter
