#pragma once

// The texts of a data box's conditional text records, which the spelling
// checker and find and replace search in place of the box's own runs.

#include <vector>

#include "model/text_condition.h"
#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

// Appends the run list of every text node with runs in `record` and below
// it, depth first, children in order. The lists are the nodes' own runs: a
// word changed in one is written into its conditional text as it is made.
void CollectConditionalTextRuns(text_condition& record, std::vector<OCArray<text_data_record>*>& lists);
