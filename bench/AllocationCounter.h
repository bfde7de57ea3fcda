#pragma once
// Counts heap allocations, to show that a frame makes none once warm.
// Replaces the global operator new/delete: include it in exactly one source
// file of a benchmark program.
#include <cstdlib>
#include <new>

inline long long gAllocations = 0;

void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The pair above and below is malloc and free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
