/*
 * Replaces the program's global new and delete with versions on malloc and free, so that a test
 * can make one chosen allocation fail. FailAllocation arms a countdown that Allocate takes down,
 * and AllocationFailed reports whether it ran out. Both variables are per thread, so allocations
 * on other threads neither count nor fail.
 */
#include "tests/host/display/FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace displaytest {
namespace {

thread_local size_t t_countdown = 0;
thread_local bool t_failed = false;

void* Allocate(size_t size) {
  // With FailAllocation(2) the first allocation takes the count to 1 and the second to 0, which
  // throws. The count then stays at 0, so later allocations succeed again, including those made
  // while the error is handled.
  if (t_countdown > 0 && --t_countdown == 0) {
    t_failed = true;
    throw std::bad_alloc();
  }
  // malloc may return null for a size of 0, but operator new has to return a distinct block, so
  // one byte is asked for.
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

}  // namespace

void FailAllocation(size_t nth) {
  t_countdown = nth;
  t_failed = false;
}

bool AllocationFailed() { return t_failed; }

}  // namespace displaytest

// Every form of new and delete that a program may replace but the aligned ones, on malloc and free.
void* operator new(size_t size) { return displaytest::Allocate(size); }
void* operator new[](size_t size) { return displaytest::Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  // The function is noexcept, so an exception leaving it would end the program; a failure becomes
  // null instead.
  try {
    return displaytest::Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
