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
#include <vector>

#include "platform/pdflib/module/LaterValue.h"
#include "platform/runtime/ThreadWake.h"

namespace pdfmodule {

class Workers {
public:
    // As many workers as the process may use cores; none on a single core,
    // where handing work to a thread only adds to it. A thread starts when a
    // task comes that no idle thread is waiting for.
    Workers();
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // False when the work is better done by the caller.
    bool available() const { return count_ > 0; }

    // The task's result, or what it threw, for any thread to wait for.
    template <class Task>
    auto Submit(Task&& task) -> LaterValue<std::invoke_result_t<Task>>
    {
        using Result = std::invoke_result_t<Task>;
        const LaterValue<Result> result;
        auto job = std::make_shared<std::decay_t<Task>>(std::forward<Task>(task));
        Enqueue([this, result, job] {
            std::optional<Result> value;
            std::exception_ptr error;
            try {
                value.emplace((*job)());
            } catch (...) {
                error = std::current_exception();
            }
            MarkIdle();
            if (error)
                result.Fail(error);
            else
                result.Set(std::move(*value));
        });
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
    // The thread that ran a task waits for another: counted before the
    // task's result is seen, so that the next task given goes to it.
    void MarkIdle() { idle_.fetch_add(1, std::memory_order_release); }

    unsigned count_;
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
