#pragma once

// Node of the conditional format of a line, box, circle, path or graph: a
// condition (kind 1) or an element format (kind 6). One form is used per
// format: hidden, colour list (segment_colors given), text form
// (text_form_value1 not zero) or plain border.

#include "model/ConditionNode.h"

struct cfe_condition : condition_fields {
    // Kind 6.
    uint8_t element_visible = 0;  // 0: not shown; the other format fields are zero
    uint8_t fill_flag = 0;        // a fill colour is given
    int16_t line_thickness = 0;
    int16_t shading = 0;          // percentage
    int32_t line_style = 0;       // 0-2 (3 in the notation: not shown)
    int32_t fill_type = 0;        // 0 none
    uint8_t line_colour = 0;      // document colour slot
    uint8_t fill_colour = 0;      // document colour slot
    int32_t text_form_value1 = 0;
    int16_t text_form_value3 = 0;
    uint8_t text_form_value4 = 0; // 0 = absent
    OwnedArray<uint32_t> segment_colors;  // graph segment colours, RGB
    uint8_t text_form_value5 = 0;
    uint8_t graph_style = 0;      // of the colour list; 3 = not shown
    uint8_t text_form_value2 = 0;
    char16_t font_face[1024] = {};

    OwnedArray<cfe_condition> children;
};
