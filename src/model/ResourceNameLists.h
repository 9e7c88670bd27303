#pragma once

// The document's lists of graphic names, in the order their records were
// appended. The lookups by name walk the first list, then the second.
// Copies of the document never share these lists: the side that made the
// records owns them.

#include <cstdint>
#include <list>
#include <memory>

#include "model/ResourceSetState.h"
#include "model/graphic_name_record.h"

using GraphicNameList = std::list<std::unique_ptr<graphic_name_record>>;

struct ResourceNameLists {
    GraphicNameList graphics;
    // Filled by no statement; searched by name alone.
    GraphicNameList moreGraphics;
    int16_t nextGraphicNumber = 0;  // the number the next entered image gets
    // The rest of the resource set: settings, marks and further lists.
    ResourceSetState set;
};
