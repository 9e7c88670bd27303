/*
 * Gives a document's page sides sorted by length, in the order an orientation switch asks for.
 */
#include "job/OrderedCellSize.h"

#include <algorithm>

#include "model/OrvexDoc_struct.h"

void GetOrderedCellSize(OrvexDoc_struct& doc, int32_t& first, int32_t& second, int orientationSwitch)
{
    // The page as the document keeps it resolved (its page record's size).
    const int32_t width = doc.PageWidth;
    const int32_t height = doc.PageHeight;
    // A switch of 4 reads bit 0 of the page flags; any other non-zero value means on. A 3000 by
    // 2000 page gives 2000, 3000 when on and 3000, 2000 when off, whichever side the document
    // calls its width.
    const bool smallerFirst = orientationSwitch == kOrderedCellFromDocument ? (doc.PageSetup.flags & 1u) != 0
                                                                             : orientationSwitch != 0;
    first = smallerFirst ? std::min(width, height) : std::max(width, height);
    second = smallerFirst ? std::max(width, height) : std::min(width, height);
}
