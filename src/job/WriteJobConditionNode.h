#pragma once

// The writer of the form-condition notation that ParseJobConditionText
// reads: one node with its children.

#include <string_view>

#include "job/job_condition.h"
#include "platform/text/CString.h"

// Names a caller has just saved under new names: an old name (compared
// without case) is written as the file-name part of the new one.
struct JobRenameLists {
    const CStringArray* oldNames = nullptr;
    const CStringArray* newNames = nullptr;

    CString Renamed(std::u16string_view name) const;
};

// Appends the node and its children to `text`. `first` is false for every
// top-level node after the first of a group (it writes the "+"); dots that
// belong at the end of the line are counted in `pendingDots`.
void WriteJobConditionNode(const job_condition& node, CString& text, int& pendingDots, int level, bool first,
                           const JobRenameLists& renames);

// One CONDITIONS value: the node, then the dots left pending.
CString FormatJobConditionStatement(const job_condition& node, bool first, const JobRenameLists& renames);
