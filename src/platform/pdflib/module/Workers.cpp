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

TaskBlocks::~TaskBlocks()
{
    for (const auto& [size, block] : spare_)
        ::operator delete(block);
}

void* TaskBlocks::Take(std::size_t size)
{
    {
        const std::lock_guard lock(mutex_);
        for (auto spare = spare_.rbegin(); spare != spare_.rend(); ++spare)
            if (spare->first == size) {
                void* const block = spare->second;
                *spare = spare_.back();
                spare_.pop_back();
                return block;
            }
    }
    return ::operator new(size);
}

void TaskBlocks::Give(void* block, std::size_t size) noexcept
{
    {
        const std::lock_guard lock(mutex_);
        if (spare_.size() < kMostKept) {
            if (spare_.capacity() == 0)
                spare_.reserve(kMostKept);
            spare_.emplace_back(size, block);
            return;
        }
    }
    ::operator delete(block);
}

namespace {

// Workers for `cores` usable cores. From four on, two cores are left to
// the run's walk and writer, whose pace the others keep: with a worker on
// every core they waited for one about a seventh of the run, and the
// workers' tasks can wait.
unsigned WorkerCount(unsigned cores)
{
    if (cores < 2)
        return 0;
    return cores >= 4 ? cores - 2 : cores;
}

}  // namespace

Workers::Workers() : count_(WorkerCount(UsableCores())) {}

Workers::~Workers()
{
    std::vector<platform::ThreadWake*> asleep;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        asleep.swap(asleep_);
    }
    for (platform::ThreadWake* wake : asleep)
        wake->Wake();
    threads_.clear();  // joins; queued tasks still run first
}

void Workers::Enqueue(std::function<void()> job)
{
    platform::ThreadWake* wake = nullptr;
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        // A thread for each task no idle one will take: a run that compresses
        // a page or two starts one, not one for every core.
        if (queue_.size() > idle_.load(std::memory_order_acquire) && threads_.size() < count_) {
            idle_.fetch_add(1, std::memory_order_relaxed);
            platform::ThreadWake& own = *wakes_.emplace_back(std::make_unique<platform::ThreadWake>());
            threads_.emplace_back([this, &own] { Run(own); });
        }
        // A thread that is awake takes the next task when its own ends, and
        // wakes another as it takes one while more wait (Run); the caller
        // wakes one only when all sleep. A wake costs the waker a system call
        // and some microseconds, and the caller is the thread the others
        // keep pace with.
        if (!asleep_.empty() && asleep_.size() == threads_.size())
            wake = TakeAsleep();
    }
    if (wake != nullptr)
        wake->Wake();
}

platform::ThreadWake* Workers::TakeAsleep()
{
    platform::ThreadWake* const wake = asleep_.back();
    asleep_.pop_back();
    return wake;
}

void Workers::Run(platform::ThreadWake& wake)
{
    for (;;) {
        std::function<void()> job;
        platform::ThreadWake* other = nullptr;
        {
            std::unique_lock lock(mutex_);
            while (queue_.empty()) {
                if (stopping_)
                    return;
                wake.Arm();
                asleep_.push_back(&wake);
                wake.SleepUnlocked(lock);
            }
            idle_.fetch_sub(1, std::memory_order_relaxed);
            job = std::move(queue_.front());
            queue_.pop_front();
            // Tasks left that the other awake threads will not reach soon.
            if (!asleep_.empty() && queue_.size() >= threads_.size() - asleep_.size())
                other = TakeAsleep();
        }
        if (other != nullptr)
            other->Wake();
        job();  // counts this thread idle again as it ends
    }
}

}  // namespace pdfmodule
