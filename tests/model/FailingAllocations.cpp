/*
 * Replaces the global operator new and delete with versions built on malloc and free that can
 * throw std::bad_alloc at a chosen allocation. Arming loads a countdown that Allocate lowers with
 * each request; the request that brings it to zero is noted and throws, and later ones go through
 * again. Countdown and note are kept per thread.
 */
#include "FailingAllocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local long t_countdown = 0;  // 0: not armed
thread_local bool t_failed = false;

void* Allocate(std::size_t size)
{
    // With a countdown of 3, two requests pass and the third throws. A zero or negative countdown
    // is never lowered.
    if (t_countdown > 0 && --t_countdown == 0) {
        t_failed = true;
        throw std::bad_alloc();
    }
    // malloc may answer a size of zero with null, which would look like exhausted memory, so one
    // byte is asked for instead.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void ArmAllocationFailure(long countdown)
{
    t_failed = false;
    t_countdown = countdown;
}

// Leaves t_failed alone, so AllocationFailed still answers after disarming.
void DisarmAllocationFailure() { t_countdown = 0; }

bool AllocationFailed() { return t_failed; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms must come from here too, or their blocks reach our delete
// from another allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
