#pragma once

// The job's completion action "conditionally": its text of job conditions,
// separated by '|', parsed once at the start of the run into the list the
// record loop evaluates.

#include <memory>
#include <string_view>

#include "model/PDFAction_condition.h"
#include "platform/archive/OCArray.h"

struct OrvexDoc_struct;

using CompletionConditionList = OCArray<PDFAction_condition>;

// Appends each parsed piece to `list`, made when the first piece parses.
// Pieces of white space only are passed over; a piece that does not parse
// is left out (the parser reports it). 1 when every piece parsed, else 0.
int ParseCompletionConditions(OrvexDoc_struct* doc, std::u16string_view text,
                              std::unique_ptr<CompletionConditionList>& list);
