#include "platform/pdflib/module/Workers.h"

#include <sched.h>

namespace pdfmodule {

unsigned UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    const unsigned reported = std::thread::hardware_concurrency();
    return reported > 0 ? reported : 1;
}

Workers::Workers() : count_(UsableCores() > 1 ? UsableCores() : 0) {}

Workers::~Workers()
{
    for (std::jthread& thread : threads_)
        thread.request_stop();
    ready_.notify_all();
    threads_.clear();  // joins; queued tasks still run first
}

void Workers::Enqueue(std::function<void()> job)
{
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        // A thread for each task no idle one will take: a run that compresses
        // a page or two starts one, not one for every core.
        if (queue_.size() > idle_ && threads_.size() < count_) {
            threads_.emplace_back([this](const std::stop_token& stop) { Run(stop); });
            ++idle_;
        }
        // A thread that is awake takes the next task when its own ends; one
        // asleep is woken only when the tasks waiting outnumber those awake.
        // A wake costs the caller a system call and its thread a switch, and
        // a page's task comes every few dozen microseconds.
        wake = waiting_ > 0 && queue_.size() > threads_.size() - waiting_;
    }
    if (wake)
        ready_.notify_one();
}

void Workers::MarkIdle()
{
    const std::lock_guard lock(mutex_);
    ++idle_;
}

void Workers::Run(const std::stop_token& stop)
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            if (queue_.empty()) {
                ++waiting_;
                ready_.wait(lock, stop, [this] { return !queue_.empty(); });
                --waiting_;
            }
            --idle_;
            if (queue_.empty())
                return;  // stopping, nothing left
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job();  // counts this thread idle again as it ends
    }
}

}  // namespace pdfmodule
