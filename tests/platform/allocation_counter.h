// Counts the program's allocations. Linking allocation_counter.cpp replaces the global operator
// new; keep it in a program of its own.

#pragma once

namespace flenvik::test {

/// How many times operator new has been called so far.
long allocationsSoFar();

}  // namespace flenvik::test
