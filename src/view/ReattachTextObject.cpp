/*
 * Puts an attached text back into a cell. ReattachTextObject resolves the text's frame origin to a
 * position that includes the grid origin and asks FitTextToContainer for a container there; on
 * success RepositionTextInCell places the text. Both resolve under the text's own grid, which must
 * be in force meanwhile.
 */
#include "view/ReattachTextObject.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/FitTextToContainer.h"
#include "model/ScopedGrid.h"
#include "view/PageCellPlacement.h"

void RepositionTextInCell(CDravikDoc& doc, CFormText& text)
{
    int32_t x = 0;
    int32_t y = 0;
    {
        const ScopedGrid grid(doc, text.gridNumber);
        x = ResolveValueUnit(doc, text.frameX) + doc.GridOriginX;
        y = ResolveValueUnit(doc, text.frameY) + doc.GridOriginY;
    }
    PlaceTextAt(doc, text, x, y, PlacedTextIndent(doc, text), text.frameWidth, text.frameHeight);
}

bool ReattachTextObject(CDravikDoc& doc, CFormText& text, int flags)
{
    POINT origin{};
    {
        const ScopedGrid grid(doc, text.gridNumber);
        origin = {ResolveValueUnit(doc, text.frameX) + doc.GridOriginX,
                  ResolveValueUnit(doc, text.frameY) + doc.GridOriginY};
    }
    // A frame kind of 0 after fitting also counts as failure.
    if (!FitTextToContainer(origin, text, doc, flags) || text.frameKind == 0)
        return false;
    RepositionTextInCell(doc, text);
    return true;
}
