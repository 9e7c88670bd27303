#pragma once

// Node of the conditional font-and-format tree of a data box: a condition
// (kind 1) or a font and format (kind 4). The numbers name the positions of
// the values in the text notation.

#include "model/ConditionNode.h"

struct rcd_condition_tree : condition_fields {
    // Kind 4.
    int16_t font_number = 0;      // 1
    int16_t format_value2 = 0;    // 2
    int16_t format_value8 = 0;    // 8
    int16_t format_value9 = 0;    // 9
    uint8_t format_value3 = 0;    // 3
    uint8_t format_value4 = 0;    // 4
    int32_t format_value5 = 0;    // 5
    int32_t use_current_font = 0; // first value -1
    int32_t do_not_print = 0;     // first value 0
    int32_t end_data_area = 0;    // first value -2
    int32_t format_value6 = 0;    // 6
    int32_t format_value7 = 0;    // 7

    OwnedArray<rcd_condition_tree> children;

    // The font the node refers to: none for do-not-print and end of data
    // area, the box's own font (0) for use-current-font, else font_number.
    bool RefersToFont() const { return node_type == kNodeFontFormat && !do_not_print && !end_data_area; }
};
