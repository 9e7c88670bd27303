// A thread's wake word: a wake given before the thread sleeps is kept, and
// one thread handing turns to another many times never loses a wake (a lost
// one leaves this test waiting for ever).
#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/ThreadWake.h"

namespace {

using platform::ThreadWake;

TEST(ThreadWake, AWakeBeforeTheSleepIsKept)
{
    ThreadWake wake;
    wake.Arm();
    std::thread([&] { wake.Wake(); }).join();
    wake.Sleep();  // returns at once
    SUCCEED();
}

TEST(ThreadWake, TwoThreadsTakingTurnsLoseNoWake)
{
    constexpr int kTurns = 20000;
    ThreadWake first, second;
    first.Arm();
    second.Arm();
    int passed = 0;  // written by each in its turn
    std::thread other([&] {
        for (int turn = 0; turn < kTurns; ++turn) {
            second.Sleep();
            second.Arm();
            ++passed;
            first.Wake();
        }
    });
    for (int turn = 0; turn < kTurns; ++turn) {
        ++passed;
        second.Wake();
        first.Sleep();
        first.Arm();
    }
    other.join();
    EXPECT_EQ(passed, 2 * kTurns);
}

}  // namespace
