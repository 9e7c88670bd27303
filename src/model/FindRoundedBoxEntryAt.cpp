/*
 * Scans the document's rounded boxes in table order, so of several matches at one point the first
 * is returned.
 */
#include "model/FindRoundedBoxEntryAt.h"

#include "model/CDravikDoc.h"
#include "model/GeometryTables.h"

const RoundedBoxEntry* FindRoundedBoxEntryAt(const CDravikDoc& doc, int32_t y, int32_t x, uint16_t stackingLimit)
{
    for (const RoundedBoxEntry& entry : doc.Geometry.RoundedBoxes())
        if (entry.y == y && entry.x == x && entry.stacking <= stackingLimit)
            return &entry;
    return nullptr;
}
