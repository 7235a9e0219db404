// The test program's operator new, which fails one allocation on the thread that asks it to: the paths that
// run out of memory half-way, taken one allocation after another.
#pragma once

#include <cstddef>

namespace displaytest {

// Makes the `nth` allocation from now on this thread (1 the next one) throw std::bad_alloc; 0 fails none.
void FailAllocation(size_t nth);
// Whether the allocation asked for has failed since.
bool AllocationFailed();

}  // namespace displaytest
