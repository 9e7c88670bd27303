// The library's worker pool: a thread is started for a task no idle thread
// will take, so that a task or two start one thread, and a task given while
// the others are busy still runs at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/pdflib/module/Workers.h"

namespace {

using pdfmodule::UsableCores;
using pdfmodule::Workers;

std::ptrdiff_t ThreadsOfTheProcess()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
}

TEST(Workers, TasksOneAfterTheOtherStartOneThread)
{
    if (UsableCores() < 2)
        GTEST_SKIP() << "no workers on one core";
    const std::ptrdiff_t before = ThreadsOfTheProcess();
    Workers workers;
    for (int task = 0; task < 5; ++task)
        EXPECT_EQ(workers.Submit([task] { return task * 2; }).Get(), task * 2);
    EXPECT_EQ(ThreadsOfTheProcess(), before + 1);
}

TEST(Workers, ATaskGivenWhileTheOthersWaitRunsAtOnce)
{
    if (UsableCores() < 2)
        GTEST_SKIP() << "no workers on one core";
    Workers workers;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    const auto waiting = workers.Submit([released] {
        released.wait();
        return 1;
    });
    std::promise<int> ran;
    std::future<int> second = ran.get_future();
    workers.Post([&ran] { ran.set_value(2); });
    EXPECT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    release.set_value();
    EXPECT_EQ(waiting.Get(), 1);
    EXPECT_EQ(second.get(), 2);
}

// Threads that fall asleep between bursts of tasks are woken for the next
// burst: every task runs, in a run of many (a lost wake leaves one waiting).
TEST(Workers, EveryTaskOfManyBurstsRuns)
{
    if (UsableCores() < 2)
        GTEST_SKIP() << "no workers on one core";
    Workers workers;
    for (int burst = 0; burst < 200; ++burst) {
        std::vector<pdfmodule::LaterValue<int>> results;
        for (int task = 0; task < 1 + burst % 13; ++task)
            results.push_back(workers.Submit([burst, task] { return burst * 100 + task; }));
        for (int task = 0; task < static_cast<int>(results.size()); ++task)
            ASSERT_EQ(results[static_cast<std::size_t>(task)].Get(), burst * 100 + task);
        if (burst % 20 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // all asleep
    }
}

// A task's block goes back to the pool when its last holder lets go, which
// may be after the pool's workers are gone; a task that throws reports it
// through its result all the same.
TEST(Workers, ResultsOutliveTheirWorkersAndFailuresComeThrough)
{
    if (UsableCores() < 2)
        GTEST_SKIP() << "no workers on one core";
    pdfmodule::LaterValue<std::vector<int>> kept;
    pdfmodule::LaterValue<int> failed;
    {
        Workers workers;
        for (int task = 0; task < 100; ++task)
            EXPECT_EQ(workers.Submit([task] { return std::vector<int>(8, task); }).Get().back(), task);
        kept = workers.Submit([] { return std::vector<int>{1, 2, 3}; });
        failed = workers.Submit([]() -> int { throw std::runtime_error("no page"); });
        EXPECT_THROW(failed.Get(), std::runtime_error);
    }
    EXPECT_EQ(kept.Get(), (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(failed.Get(), std::runtime_error);
}

}  // namespace
