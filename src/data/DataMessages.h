#pragma once

// Messages of the data-file operations: the run's error list during an
// output run, else an error box; questions with Yes and No.

#include <array>
#include <cstdint>
#include <span>

#include "platform/text/CString.h"
#include "platform/text/FormatArg.h"

struct DataFrameState;

// An output run is under way: the frame's own flag, or the workspace's,
// which the run sets.
bool DataOutputRunActive(const DataFrameState& frame);

// A note for the run's error list; outside an output run nothing.
void ReportDataRunNote(const DataFrameState& frame, const CString& text);
// The same, listed under the record it was read for: a record read ahead of
// the one the run stands on (the next in a job's walk, the previous that a
// condition compares with) names its own.
void ReportDataRunNote(const DataFrameState& frame, const CString& text, int record);

void ReportDataMessageV(const DataFrameState& frame, uint32_t id, std::span<const platform::FormatArg> args);

template <class... Args>
void ReportDataMessage(const DataFrameState& frame, uint32_t id, const Args&... args)
{
    const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
    ReportDataMessageV(frame, id, list);
}

// While one lives, the data messages of its thread are counted here and
// neither shown nor listed, and their questions answered No: a reader
// working ahead of a run leaves what it meets for the run's own read.
class HeldDataReports {
public:
    HeldDataReports();
    ~HeldDataReports();
    HeldDataReports(const HeldDataReports&) = delete;
    HeldDataReports& operator=(const HeldDataReports&) = delete;

    int Count() const { return count_; }
    // Counts a message for this thread's holder; false when none lives.
    static bool Hold();

private:
    HeldDataReports* outer_;
    int count_ = 0;
};

bool AskDataQuestionV(uint32_t id, std::span<const platform::FormatArg> args);

// True for Yes.
template <class... Args>
bool AskDataQuestion(uint32_t id, const Args&... args)
{
    const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
    return AskDataQuestionV(id, list);
}
