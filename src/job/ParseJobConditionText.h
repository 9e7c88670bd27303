#pragma once

// The form-condition notation of a job: a tree of job_condition nodes read
// from one CONDITIONS text, and the small services around such trees.
//
// Quoted texts of the notation may carry a backslash before the closing
// quote, a ';' or another backslash (the writer's escapes); a doubled quote
// inside a quoted operand stands for one quote.

#include <cstddef>
#include <string_view>

#include "data/job_condition.h"
#include "platform/text/CString.h"

struct _form_record;

inline constexpr int kJobConditionSyntaxError = 2;
// Nesting deeper than this is malformed: the texts come from files.
inline constexpr int kMaxJobConditionDepth = 64;

struct JobConditionParse {
    int code = 0;        // 0, or kJobConditionSyntaxError
    bool plus = false;   // a '+' was read: the node continues the current group
};

// Clears `node` and reads `text` into it, from `position` on (advanced to
// where the reading stopped). The form names of replace, repeat, skip-to and
// insert actions are appended to `collector` when one is given. After a
// syntax error the nodes built so far stay in `node`.
JobConditionParse ParseJobConditionText(job_condition& node, CStringArray* collector, std::u16string_view text,
                                        size_t& position);

// Empties every condition tree of the record; a null record does nothing.
void FreeFormConditionTrees(_form_record* record);
// Appends copies of the source nodes, with their children, to `destination`.
void CopyJobConditionTree(OCArray<job_condition>& destination, const OCArray<job_condition>& source);

// The name as the notation writes it: quoted when it holds a character
// outside ASCII or one of the notation's separators.
CString QuoteConditionName(std::u16string_view name);
// The notation's text quoting: always quoted, the quote, ';' and a
// backslash that would read as an escape preceded by a backslash.
CString QuoteConditionText(std::u16string_view text, bool escapeSemicolons);

// Adds "the back side shows `backName`" to the record's condition tree at
// index `treeIndex` + 1, creating the trees up to it.
void AddBackSideCondition(_form_record& record, std::u16string_view backName, int treeIndex);
