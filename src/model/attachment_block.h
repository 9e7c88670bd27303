#pragma once

// Where an object is attached to another one: the kind of the other object,
// this object's anchor and its offset from the reference point, and the two
// values of the link. Stored raw with lines, boxes, circles, paths, texts,
// data boxes and images.

#include <cstdint>

#include "model/FormObjectKind.h"

struct attachment_block {
    int32_t kind = KindNone;  // KindNone: not attached
    int32_t anchorX = 0;      // internal units
    int32_t anchorY = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int16_t link1 = -1;
    int16_t link2 = 0;

    // Ties its owner to another object.
    bool IsTied() const { return kind != KindNone; }
};
static_assert(sizeof(attachment_block) == 24);
