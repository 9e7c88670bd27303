#pragma once
// A small pool of worker threads of one library instance, for work that
// needs no MuPDF context: encoding symbols and compressing finished page
// content while the caller goes on drawing. Tasks run in the order they were
// given, so a task may wait for the results of tasks given before it.
#include <atomic>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/pdflib/module/LaterValue.h"
#include "platform/runtime/ThreadWake.h"

namespace pdfmodule {

// Blocks of the sizes tasks take, given back by any thread and taken again
// by the one giving tasks.
class TaskBlocks {
public:
    TaskBlocks() = default;
    TaskBlocks(const TaskBlocks&) = delete;
    TaskBlocks& operator=(const TaskBlocks&) = delete;
    ~TaskBlocks();

    void* Take(std::size_t size);
    void Give(void* block, std::size_t size) noexcept;

private:
    // More than the tasks that wait at once.
    static constexpr std::size_t kMostKept = 64;
    std::mutex mutex_;
    std::vector<std::pair<std::size_t, void*>> spare_;
};

template <class T>
struct TaskBlockAllocator {
    using value_type = T;
    explicit TaskBlockAllocator(std::shared_ptr<TaskBlocks> pool) : blocks(std::move(pool)) {}
    template <class U>
    TaskBlockAllocator(const TaskBlockAllocator<U>& other) : blocks(other.blocks)
    {
    }
    T* allocate(std::size_t count) { return static_cast<T*>(blocks->Take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { blocks->Give(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const TaskBlockAllocator<U>& other) const
    {
        return blocks == other.blocks;
    }
    // Held by every block's control, so that blocks freed after the pool's
    // workers still have somewhere to go.
    std::shared_ptr<TaskBlocks> blocks;
};

// A task given to the workers with its result.
template <class Task, class Result>
struct WorkerJob {
    template <class Given>
    explicit WorkerJob(Given&& given) : task(std::forward<Given>(given))
    {
    }
    Task task;
    LaterState<Result> state;
    std::shared_ptr<WorkerJob> self;  // until the task has run
};

class Workers {
public:
    // Two fewer workers than the cores the process may use (as many below
    // four); none on a single core, where handing work to a thread only
    // adds to it. A thread starts when a task comes that no idle thread is
    // waiting for.
    Workers();
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // False when the work is better done by the caller.
    bool available() const { return count_ > 0; }

    // The task's result, or what it threw, for any thread to wait for. The
    // task and its result share one block, which goes back to the pool's
    // spare blocks when its last holder lets go: whoever frees it, the
    // thread giving tasks takes it again instead of making a new one (a
    // block made on one thread and freed on another was never reused).
    template <class Task>
    auto Submit(Task&& task) -> LaterValue<std::invoke_result_t<Task>>
    {
        using Result = std::invoke_result_t<Task>;
        using Job = WorkerJob<std::decay_t<Task>, Result>;
        static_assert(alignof(Job) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        std::shared_ptr<Job> job =
            std::allocate_shared<Job>(TaskBlockAllocator<Job>(blocks_), std::forward<Task>(task));
        const LaterValue<Result> result = LaterValueWithin(job, &Job::state);
        job->self = job;
        // A pointer alone: the queued call is kept without an allocation.
        Job* const queued = job.get();
        try {
            Enqueue([this, queued] {
                const std::shared_ptr<Job> held = std::move(queued->self);
                const LaterValue<Result> value = LaterValueWithin(held, &Job::state);
                std::optional<Result> made;
                std::exception_ptr error;
                try {
                    made.emplace(held->task());
                } catch (...) {
                    error = std::current_exception();
                }
                MarkIdle();
                if (error)
                    value.Fail(error);
                else
                    value.Set(std::move(*made));
            });
        } catch (...) {
            job->self.reset();
            throw;
        }
        return result;
    }
    // A task whose result no one waits for; what it throws is dropped.
    template <class Task>
    void Post(Task&& task)
    {
        auto job = std::make_shared<std::decay_t<Task>>(std::forward<Task>(task));
        Enqueue([this, job] {
            try {
                (*job)();
            } catch (...) {
            }
            MarkIdle();
        });
    }

private:
    void Enqueue(std::function<void()> job);
    void Run(platform::ThreadWake& wake);
    // The thread to wake next, off the list of those asleep (mutex_ held).
    platform::ThreadWake* TakeAsleep();
    // The thread that ran a task waits for another: counted before the
    // task's result is seen, so that the next task given goes to it.
    void MarkIdle() { idle_.fetch_add(1, std::memory_order_release); }

    unsigned count_;
    std::shared_ptr<TaskBlocks> blocks_ = std::make_shared<TaskBlocks>();
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    // Threads asleep until a task is given, each woken by whoever takes it
    // off this list; the last to sleep is woken first.
    std::vector<platform::ThreadWake*> asleep_;
    bool stopping_ = false;
    std::atomic<std::size_t> idle_ = 0;  // threads waiting for a task, or about to
    std::vector<std::unique_ptr<platform::ThreadWake>> wakes_;  // one a thread
    std::vector<std::jthread> threads_;
};

// Cores this process may run on (its affinity), at least 1.
unsigned UsableCores();

}  // namespace pdfmodule
