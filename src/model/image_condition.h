#pragma once

// Node of a rule-based image tree: a condition (kind 1) or an image (kind 3).
// In the text notation the image is its index in the document's lists of
// rule image names and companions.

#include "model/ConditionNode.h"

struct image_condition : condition_fields {
    // Kind 3.
    char16_t image_name[261] = {};
    char16_t image_companion[261] = {};  // printed in place of the shown image, or empty
    char16_t image_extra[128] = {};      // page of a multi-page file; empty means page 1

    OwnedArray<image_condition> children;
};
