#pragma once
// One thread's wake word: the thread sleeps on it until another wakes it.
// Waking never waits for the sleeper (a condition variable's signal may wait
// until threads woken before have left it, which on a busy machine is a
// scheduler's delay on the waker's time), and makes a system call only when
// the thread is asleep in the kernel.
#include <atomic>
#include <cstdint>
#include <mutex>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

class ThreadWake {
public:
    // By the sleeper, before it lets others know it is going to sleep.
    void Arm() { word_.store(kAwake, std::memory_order_relaxed); }

    // By the sleeper: returns once Wake was called after Arm, at once if it
    // already was.
    void Sleep()
    {
        uint32_t expected = kAwake;
        if (!word_.compare_exchange_strong(expected, kAsleep, std::memory_order_acquire))
            return;  // woken already
        while (word_.load(std::memory_order_acquire) == kAsleep)
            syscall(SYS_futex, &word_, FUTEX_WAIT_PRIVATE, kAsleep, nullptr, nullptr, 0);
    }

    // By the sleeper, holding the lock under which it said it sleeps: the
    // lock is let go for the sleep and taken again.
    void SleepUnlocked(std::unique_lock<std::mutex>& lock)
    {
        lock.unlock();
        Sleep();
        lock.lock();
    }

    // By another thread, once for each Arm.
    void Wake()
    {
        if (word_.exchange(kWoken, std::memory_order_release) == kAsleep)
            syscall(SYS_futex, &word_, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
    }

private:
    static constexpr uint32_t kAwake = 0;
    static constexpr uint32_t kAsleep = 1;
    static constexpr uint32_t kWoken = 2;
    std::atomic<uint32_t> word_{kWoken};
};

}  // namespace platform
