#pragma once

// Lets a test make the n-th following allocation of this program fail with
// std::bad_alloc, once.

#include <cstddef>

void ArmAllocationFailure(long countdown);
void DisarmAllocationFailure();
bool AllocationFailed();

// Arms on construction, disarms on destruction.
class ScopedAllocationFailure {
public:
    explicit ScopedAllocationFailure(long countdown) { ArmAllocationFailure(countdown); }
    ~ScopedAllocationFailure() { DisarmAllocationFailure(); }
    ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
    ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;
};
