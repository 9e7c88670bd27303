#pragma once
// Finished sheets handed from the workers that compose them to the one
// writer, in the order of their positions whatever order they finish in. A
// worker whose sheet lies `capacity` or more positions beyond the next one
// the writer takes waits, so the sheets held stay few however long the run;
// the worker holding the next position never waits, so the run always moves.
// A worker that needs the writer's own library (a new font's id) waits for
// its turn: every earlier sheet written, the writer idle until its own.
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

template <class Item>
class OrderedHandOff {
public:
    explicit OrderedHandOff(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}
    OrderedHandOff(const OrderedHandOff&) = delete;
    OrderedHandOff& operator=(const OrderedHandOff&) = delete;

    // Hands over the item of `position` (each position once), waiting for
    // room. False, the item dropped, once stopped.
    bool Put(std::size_t position, Item item)
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return stopped_ || position < next_ + capacity_; });
        if (stopped_)
            return false;
        held_.emplace(position, std::move(item));
        if (position == next_)
            ready_.notify_one();
        return true;
    }

    // The item of the next position, waiting for it; nothing once stopped.
    std::optional<Item> Take()
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return stopped_ || (!held_.empty() && held_.begin()->first == next_); });
        if (stopped_)
            return std::nullopt;
        auto first = held_.begin();
        Item item = std::move(first->second);
        held_.erase(first);
        ++next_;
        room_.notify_all();
        return item;
    }

    // The writer has finished with the item of `position` (taken last).
    void Done(std::size_t position)
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = position + 1;
        }
        turn_.notify_all();
    }

    // Waits until the writer has finished with every item before
    // `position`: the writer then waits for this one, and its worker may use
    // what the writer uses. False once stopped.
    bool WaitForTurn(std::size_t position)
    {
        std::unique_lock lock(mutex_);
        turn_.wait(lock, [&] { return stopped_ || done_ >= position; });
        return !stopped_;
    }

    // Wakes every waiter and refuses what follows: a cancelled run or a
    // writer that failed. What is held is dropped.
    void Stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
            held_.clear();
        }
        room_.notify_all();
        ready_.notify_all();
        turn_.notify_all();
    }

    // Items waiting for the writer; never more than the capacity.
    std::size_t Held() const
    {
        const std::lock_guard lock(mutex_);
        return held_.size();
    }

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable room_;
    std::condition_variable ready_;
    std::condition_variable turn_;
    std::map<std::size_t, Item> held_;
    std::size_t next_ = 0;
    std::size_t done_ = 0;  // items the writer has finished with
    bool stopped_ = false;
};
