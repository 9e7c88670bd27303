#include "workspace/RunMessageKeeper.h"

#include <utility>

namespace {

// Each drawing thread keeps its own sheet's messages.
thread_local RunMessageKeeper* threadKeeper = nullptr;
thread_local uint64_t threadMessagesKept = 0;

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

KeepingRunMessages::KeepingRunMessages(RunMessageKeeper* keeper) : previous_(std::exchange(threadKeeper, keeper)) {}

KeepingRunMessages::~KeepingRunMessages() { threadKeeper = previous_; }
