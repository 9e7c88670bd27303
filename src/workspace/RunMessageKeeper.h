#pragma once

// Messages of a running output raised on a thread that draws a sheet: its
// keeper takes them in place of the workspace, to be handed over (each with
// the page and record it arose for) when the run takes the sheet. A
// numbered message keeps its document and severity: the document's counts
// are taken as it is handed over.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// An addition to a list of what the run tells once (names reported
// missing, the last error told, a flag): `list` is the list's address,
// `key` what is added, `addTo` makes the addition on the list.
struct ToldOnce {
    const void* list = nullptr;
    CString key;
    std::function<void()> addTo;
};

class RunMessageKeeper {
public:
    virtual ~RunMessageKeeper() = default;
    virtual void KeepRunError(const CString& text) = 0;
    virtual void KeepNumberedMessage(OrvexDoc_struct& doc, int severity, const CString& text) = 0;
    // A sheet drawn away from the run leaves the lists alone: it keeps its
    // additions, sees them beside the lists, and they are made on the lists
    // in order when the run takes the sheet.
    virtual void KeepToldOnce(ToldOnce told) = 0;
    // This sheet's additions to `list`, oldest first.
    virtual void VisitToldOnce(const void* list, const std::function<void(const CString&)>& each) const = 0;
};

bool IsKeepingRunMessagesOnThread();
// True when this thread's keeper took the message; false while none keeps
// (the message goes to the workspace as it arises).
bool KeepRunErrorOnThread(const CString& text);
bool KeepNumberedMessageOnThread(OrvexDoc_struct& doc, int severity, const CString& text);
// Messages kept on this thread so far: a measure that raised one is made
// again where the text is drawn.
uint64_t RunMessagesKeptOnThread();

// Whether this thread's sheet added to `list` a key that `matches` (the
// list itself is the caller's to look at).
bool ToldOnceOnThread(const void* list, const std::function<bool(const CString&)>& matches);
// The key this thread's sheet added to `list` last, if any.
std::optional<CString> LastToldOnceOnThread(const void* list);
// Kept by this thread's keeper, or made on the list at once while none keeps.
void TellOnceOnThread(ToldOnce told);
// Makes the addition on its list, and counts it.
void MakeToldOnce(const ToldOnce& told);
// Additions made on the lists so far in the process: a sheet drawn while
// the count stood at another figure may have told what is told already, or
// kept silent about what is new, and is drawn again in order.
uint64_t ToldOnceAdditionsMade();
// A list of what is told once was cleared: counted as an addition.
void ToldOnceListsChanged();
// A flag told once: false when it is set or this thread's sheet set it;
// otherwise sets it (kept like any addition) and gives true.
bool FirstTellingOnThread(bool& told);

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
