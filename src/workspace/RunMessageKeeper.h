#pragma once

// Messages of a running output raised on a thread that draws a sheet: its
// keeper takes them in place of the workspace, to be handed over (each with
// the page and record it arose for) when the run takes the sheet. A
// numbered message keeps its document and severity: the document's counts
// are taken as it is handed over.

#include <cstdint>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

class RunMessageKeeper {
public:
    virtual ~RunMessageKeeper() = default;
    virtual void KeepRunError(const CString& text) = 0;
    virtual void KeepNumberedMessage(OrvexDoc_struct& doc, int severity, const CString& text) = 0;
};

bool IsKeepingRunMessagesOnThread();
// True when this thread's keeper took the message; false while none keeps
// (the message goes to the workspace as it arises).
bool KeepRunErrorOnThread(const CString& text);
bool KeepNumberedMessageOnThread(OrvexDoc_struct& doc, int severity, const CString& text);
// Messages kept on this thread so far: a measure that raised one is made
// again where the text is drawn.
uint64_t RunMessagesKeptOnThread();

// Sets this thread's keeper (null: none) for its length.
class KeepingRunMessages {
public:
    explicit KeepingRunMessages(RunMessageKeeper* keeper);
    ~KeepingRunMessages();
    KeepingRunMessages(const KeepingRunMessages&) = delete;
    KeepingRunMessages& operator=(const KeepingRunMessages&) = delete;

private:
    RunMessageKeeper* previous_;
};
