#pragma once

// Node of a variable-condition tree: a condition (kind 1) or a line that
// sets a variable, optionally with a PDF bookmark (kind 7). Kept in memory
// only; trees travel as text (ConditionNotationWriter/Parser).

#include "model/ConditionNode.h"

struct var_condition : condition_fields {
    // Kind 7.
    char16_t variable_name[128] = {};
    char16_t variable_value[512] = {};
    char16_t bookmark_field[128] = {};
    int32_t bookmark_defined = 0;
    int32_t bookmark_style = 0;         // 0 Regular, 1 Italic, 2 Bold, 3 Bold-Italic
    uint32_t bookmark_color = 0;        // RGB
    int32_t bookmark_level_action = 0;  // 0 none, 1 push, 2 pop, 3 no action; not in the notation
    int32_t bookmark_level_count = 0;   // not in the notation
    int32_t reserved = 0;

    OwnedArray<var_condition> children;
};

// The variable-condition trees of a document, in order; each may hold
// several top-level nodes.
using VarConditionTree = OCArray<var_condition>;
