#pragma once

// The writer of the form-condition notation that ParseJobConditionText
// reads: one node with its children.

#include <string_view>

#include "data/job_condition.h"
#include "platform/text/CString.h"

// Names a caller has just saved under new names: an old name (compared
// without case) is written as the file-name part of the new one.
struct JobRenameLists {
    const CStringArray* oldNames = nullptr;
    const CStringArray* newNames = nullptr;

    CString Renamed(std::u16string_view name) const;
};

// Appends the node and its children to `text`. `first` is false for every
// top-level node after the first of a group (it writes the "+");
// `opensChild` is true for a node the reader takes into an empty place,
// under which it opens an empty first child (a top-level condition and the
// first condition under such a node).
void WriteJobConditionNode(const job_condition& node, CString& text, bool opensChild, bool first,
                           const JobRenameLists& renames);

// One CONDITIONS value.
CString FormatJobConditionStatement(const job_condition& node, bool first, const JobRenameLists& renames);
