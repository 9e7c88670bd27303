#pragma once

// Operations on the run list of a text object that the editor bridge and
// the format commands share; each keeps the run flag words consistent.

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

using TextRuns = OCArray<text_data_record>;

// Font and colour flags that repeat the current ones are cleared; a run
// soft-joined to the one before with the same look is appended to it.
void CoalesceTextRuns(TextRuns& runs);
// True when any run changed (the runs are then coalesced).
bool SetRunsUnderline(TextRuns& runs, bool on);
// A line feed ends its run (line-end bit); the rest becomes a new run.
void SplitRunsAtLineFeeds(TextRuns& runs);
// Soft-broken runs of the same look become one.
void MergeSoftBrokenRuns(TextRuns& runs);
// With tab stops every group of tabs splits its run and leaves its count in
// the part before; without them each tab becomes blanks to the next
// multiple of five characters of the line.
void SplitRunsAtTabs(TextRuns& runs, bool hasTabRecord);
// With a dot leader the first two tabs of each line split their run (the
// part before takes the single-tab bit); later tabs become blanks.
void SplitRunsAtLeaderTabs(TextRuns& runs);
// Runs with the line-end bit among the first n.
int CountLineEndsBefore(const TextRuns& runs, int n);
// The texts joined, stopping before a run that would pass 8191 characters.
CString GatherRunText(const TextRuns& runs);
