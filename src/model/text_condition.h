#pragma once

// Node of the conditional (rule-based) text tree of a data box: a condition
// (kind 1) or the text runs shown when the conditions above hold (kind 2).
// In the text notation the runs are their index in the document's table of
// data-box texts.

#include "model/ConditionNode.h"
#include "model/text_data_record.h"

struct text_condition : condition_fields {
    // Kind 2.
    int32_t text_value1 = 0;  // copied with the node; not in the notation
    int32_t text_value2 = 0;
    OwnedArray<text_data_record> text_runs;

    OwnedArray<text_condition> children;
};
