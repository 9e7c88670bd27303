/*
 * Passes messages and told-once additions to the keeper installed for the current thread; without
 * one, messages are refused for the caller to handle and additions are made at once.
 * KeepingRunMessages installs a keeper for a scope. A process-wide count of additions made lets
 * other code notice that the lists have changed.
 */
#include "workspace/RunMessageKeeper.h"

#include <atomic>
#include <utility>

namespace {

// Each drawing thread keeps its own sheet's messages.
thread_local RunMessageKeeper* threadKeeper = nullptr;
// Never reset, so a caller compares two readings to see whether work in between raised a message.
thread_local uint64_t threadMessagesKept = 0;
std::atomic<uint64_t> additionsMade{0};

}  // namespace

bool IsKeepingRunMessagesOnThread() { return threadKeeper != nullptr; }

bool KeepRunErrorOnThread(const CString& text)
{
    if (threadKeeper == nullptr)
        return false;
    ++threadMessagesKept;
    threadKeeper->KeepRunError(text);
    return true;
}

bool KeepNumberedMessageOnThread(OrvexDoc_struct& doc, int severity, const CString& text)
{
    if (threadKeeper == nullptr)
        return false;
    ++threadMessagesKept;
    threadKeeper->KeepNumberedMessage(doc, severity, text);
    return true;
}

uint64_t RunMessagesKeptOnThread() { return threadMessagesKept; }

bool ToldOnceOnThread(const void* list, const std::function<bool(const CString&)>& matches)
{
    if (threadKeeper == nullptr)
        return false;
    bool found = false;
    // The visit cannot be stopped early, but after the first hit `matches` is not called again.
    threadKeeper->VisitToldOnce(list, [&](const CString& key) { found = found || matches(key); });
    return found;
}

std::optional<CString> LastToldOnceOnThread(const void* list)
{
    std::optional<CString> last;
    // Keys come oldest first, so the last assignment leaves the newest.
    if (threadKeeper != nullptr)
        threadKeeper->VisitToldOnce(list, [&](const CString& key) { last = key; });
    return last;
}

void MakeToldOnce(const ToldOnce& told)
{
    told.addTo();
    // Relaxed order makes only the count itself atomic; it does not publish the list change to
    // other threads.
    additionsMade.fetch_add(1, std::memory_order_relaxed);
}

uint64_t ToldOnceAdditionsMade() { return additionsMade.load(std::memory_order_relaxed); }

void ToldOnceListsChanged() { additionsMade.fetch_add(1, std::memory_order_relaxed); }

void TellOnceOnThread(ToldOnce told)
{
    if (threadKeeper == nullptr) {
        MakeToldOnce(told);
        return;
    }
    threadKeeper->KeepToldOnce(std::move(told));
}

bool FirstTellingOnThread(bool& told)
{
    if (told || ToldOnceOnThread(&told, [](const CString&) { return true; }))
        return false;
    // The addition holds a reference to the flag, which must therefore outlive the keeper's hold
    // on it.
    TellOnceOnThread({&told, {}, [&told] { told = true; }});
    return true;
}

// The earlier keeper is remembered, so scopes can nest if they end in reverse order on the same
// thread.
KeepingRunMessages::KeepingRunMessages(RunMessageKeeper* keeper) : previous_(std::exchange(threadKeeper, keeper)) {}

KeepingRunMessages::~KeepingRunMessages() { threadKeeper = previous_; }
