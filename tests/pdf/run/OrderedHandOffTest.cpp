// Sheets finished out of order by several workers reach the writer in order,
// with few held at once, and a stop frees every waiter.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pdf/run/OrderedHandOff.h"

namespace {

// Five workers put 2000 sheets while this thread takes them, so the order of the takes rests on
// the hand-off alone and not on how the threads are scheduled.
TEST(OrderedHandOff, WorkersFinishingOutOfOrderReachTheWriterInOrderWithinTheCapacity)
{
    constexpr std::size_t kSheets = 2000;
    constexpr std::size_t kCapacity = 3;
    OrderedHandOff<std::string> handOff(kCapacity);
    std::atomic<std::size_t> nextSheet{0};
    std::vector<std::jthread> workers;
    for (int worker = 0; worker < 5; ++worker)
        workers.emplace_back([&, worker] {
            // The atomic increment gives each sheet number to exactly one worker, and a worker
            // leaves once it draws 2000 or more. A gap in the numbers would leave Take waiting for
            // the missing sheet.
            for (std::size_t sheet = nextSheet++; sheet < kSheets; sheet = nextSheet++) {
                // Uneven work, so that later sheets often finish first.
                for (int spin = 0; spin < static_cast<int>((sheet * 7 + worker) % 5); ++spin)
                    std::this_thread::yield();
                ASSERT_TRUE(handOff.Put(sheet, "sheet " + std::to_string(sheet)));
            }
        });
    std::size_t mostHeld = 0;
    for (std::size_t sheet = 0; sheet < kSheets; ++sheet) {
        // Sampled before each take, when the hand-off is likely to be fullest.
        mostHeld = std::max(mostHeld, handOff.Held());
        const std::optional<std::string> taken = handOff.Take();
        ASSERT_TRUE(taken.has_value());
        ASSERT_EQ(*taken, "sheet " + std::to_string(sheet));
    }
    // Clearing the vector joins the threads, so the Held check below sees the final state.
    workers.clear();
    EXPECT_LE(mostHeld, kCapacity);
    EXPECT_EQ(handOff.Held(), 0u);
}

TEST(OrderedHandOff, AStopFreesTheWriterAndTheWorkersWaitingForRoom)
{
    OrderedHandOff<int> handOff(2);
    // Sheet 1 fits into the room of 2 but cannot be taken, since sheet 0 comes first; one sheet
    // therefore stays held.
    ASSERT_TRUE(handOff.Put(1, 1));
    std::atomic<int> refused{0};
    std::jthread late([&] { refused += handOff.Put(5, 5) ? 0 : 1; });  // waits: 5 lies beyond 0 + 2
    // Starts as 0 and not as empty, so that the check for nullopt proves that Take returned it.
    std::optional<int> taken = 0;
    std::jthread writer([&] { taken = handOff.Take(); });              // waits: sheet 0 never came
    while (handOff.Held() != 1)
        std::this_thread::yield();
    handOff.Stop();
    late.join();
    // The plain optional is written by the writer thread, so it may be read only after this join.
    writer.join();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(taken, std::nullopt);
    // Sheet 0 would be next in order, yet a stopped hand-off refuses it. Sheet 1 was never taken,
    // so a Held of 0 shows that the stop dropped it.
    EXPECT_FALSE(handOff.Put(0, 0));
    EXPECT_EQ(handOff.Held(), 0u);
}

TEST(OrderedHandOff, AWorkersTurnComesAfterEveryEarlierSheetIsWrittenAndBeforeItsOwn)
{
    constexpr std::size_t kSheets = 300;
    OrderedHandOff<std::size_t> handOff(4);
    // Guards the log, which the workers and the writing thread both append to.
    std::mutex logged;
    std::vector<std::string> log;
    const auto note = [&](const std::string& line) {
        const std::lock_guard lock(logged);
        log.push_back(line);
    };
    std::atomic<std::size_t> nextSheet{0};
    std::vector<std::jthread> workers;
    for (int worker = 0; worker < 4; ++worker)
        workers.emplace_back([&] {
            for (std::size_t sheet = nextSheet++; sheet < kSheets; sheet = nextSheet++) {
                if (sheet % 7 == 3) {
                    // The turn has to be awaited before the sheet's own Put: the writer cannot get
                    // past this sheet until it is put, so the turn is logged ahead of its write.
                    ASSERT_TRUE(handOff.WaitForTurn(sheet));
                    note("turn " + std::to_string(sheet));
                }
                ASSERT_TRUE(handOff.Put(sheet, sheet));
            }
        });
    for (std::size_t sheet = 0; sheet < kSheets; ++sheet) {
        ASSERT_EQ(handOff.Take(), std::optional<std::size_t>{sheet});
        note("write " + std::to_string(sheet));
        // Done comes after the note. The other way round, a worker released by it could log "turn
        // 3" before "write 2" is in the log.
        handOff.Done(sheet);
    }
    workers.clear();
    // The one order allowed, for example "write 2", "turn 3", "write 3", "write 4"; sheets 3, 10,
    // 17 and so on have a turn.
    std::vector<std::string> expected;
    for (std::size_t sheet = 0; sheet < kSheets; ++sheet) {
        if (sheet % 7 == 3)
            expected.push_back("turn " + std::to_string(sheet));
        expected.push_back("write " + std::to_string(sheet));
    }
    EXPECT_EQ(log, expected);
}

}  // namespace
