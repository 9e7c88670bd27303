#pragma once
// A value made on one thread and read on others, shared as a shared future
// is. Setting a standard promise costs a system call each time (its
// once-only flag wakes waiters whether there are any or not), and a page of
// symbols sets two a symbol; this one wakes only readers that came before
// the value and wait for it.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

namespace pdfmodule {

// What a LaterValue shares: it may live within a larger object, so that
// several values made together cost one allocation.
template <class T>
struct LaterState {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> ready{false};
    std::optional<T> value;
    std::exception_ptr error;

    // Not set again, by the only holder of the state. The old value stays
    // until the next is set in its place: the thread that sets it frees it.
    void Unset()
    {
        ready.store(false, std::memory_order_relaxed);
        error = nullptr;
    }
};

template <class T>
class LaterValue {
public:
    // A value not yet set; copies share it.
    LaterValue() : state_(std::make_shared<LaterState<T>>()) {}
    // A state that something else holds and keeps (shared_ptr's aliasing
    // constructor).
    explicit LaterValue(std::shared_ptr<LaterState<T>> state) : state_(std::move(state)) {}

    // Once, by the thread that makes it.
    void Set(T value) const
    {
        {
            const std::lock_guard lock(state_->mutex);
            state_->value.emplace(std::move(value));
            state_->ready.store(true, std::memory_order_release);
        }
        state_->changed.notify_all();
    }
    // Instead of a value: Get throws the exception.
    void Fail(std::exception_ptr error) const
    {
        {
            const std::lock_guard lock(state_->mutex);
            state_->error = std::move(error);
            state_->ready.store(true, std::memory_order_release);
        }
        state_->changed.notify_all();
    }

    // Whether Get would not wait.
    bool Ready() const { return state_->ready.load(std::memory_order_acquire); }
    // Waits for the value.
    const T& Get() const
    {
        if (!state_->ready.load(std::memory_order_acquire)) {
            std::unique_lock lock(state_->mutex);
            state_->changed.wait(lock, [this] { return state_->ready.load(std::memory_order_relaxed); });
        }
        if (state_->error)
            std::rethrow_exception(state_->error);
        return *state_->value;
    }

private:
    std::shared_ptr<LaterState<T>> state_;
};

// The value kept as `member` of what `owner` points to, sharing its owner.
template <class T, class Owner>
LaterValue<T> LaterValueWithin(const std::shared_ptr<Owner>& owner, LaterState<T> Owner::*member)
{
    return LaterValue<T>(std::shared_ptr<LaterState<T>>(owner, &((*owner).*member)));
}

}  // namespace pdfmodule
