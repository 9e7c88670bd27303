#include "model/FitTextToContainer.h"

#include <algorithm>
#include <cstdlib>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/GeometryObjects.h"
#include "model/GeometryTables.h"
#include "core/MilliDotsToDots.h"
#include "model/ScopedGrid.h"
#include "units/Length.h"

namespace {

constexpr int32_t kFitTextDotTolerance = 1;  // dots lost to rounding on the way

void FitTextDetach(CDravikDoc& doc, CFormText& text)
{
    if (text.frameKind != 0)
        doc.SetModifiedFlag(true);
    text.frameKind = 0;
}

}  // namespace

bool FitTextToContainer(POINT cellOrigin, CFormText& text, CDravikDoc& doc, int flags)
{
    // Data boxes are merged and measured by their own tracker; nothing here
    // differs by kind yet.
    (void)flags;
    if (text.frameKind == 0)
        return false;
    // Look from inside the cell: its corner lies on the border lines.
    int32_t x = cellOrigin.x + Length::FromDots(text.further[0] / 2 + text.frameWidth / 2).MilliDots();
    int32_t y = cellOrigin.y + Length::FromDots(text.further[1] / 2 + text.frameHeight / 2).MilliDots();
    uint16_t stacking = text.stackingNumber;
    const int type = HitTestGeometryTables(doc, y, x, stacking);
    if (type == HitNone) {
        FitTextDetach(doc, text);
        return false;
    }
    const FoundFrame& cell = doc.Geometry.Found();
    if (type == HitCircle) {
        // The lookup gives a circle's centre.
        x -= cell.innerWidth / 2;
        y -= cell.innerHeight / 2;
    }
    // A cell found elsewhere (the text left its own) lets the text go.
    if (std::abs(MilliDotsToDots(x) - MilliDotsToDots(cellOrigin.x)) > kFitTextDotTolerance ||
        std::abs(MilliDotsToDots(y) - MilliDotsToDots(cellOrigin.y)) > kFitTextDotTolerance) {
        FitTextDetach(doc, text);
        return false;
    }
    text.frameKind = type;
    text.further[0] = static_cast<uint16_t>(cell.left);
    text.further[1] = static_cast<uint16_t>(cell.top);
    text.further[2] = static_cast<uint16_t>(cell.right);
    text.further[3] = static_cast<uint16_t>(cell.bottom);
    text.frameWidth = static_cast<uint16_t>(std::max(0, MilliDotsToDots(cell.innerWidth)));
    text.frameHeight = static_cast<uint16_t>(std::max(0, MilliDotsToDots(cell.innerHeight)));
    const ScopedGrid grid(doc, text.gridNumber);
    text.frameX = value_unit::Resolved(x - doc.GridOriginX, text.frameX.Unit());
    text.frameY = value_unit::Resolved(y - doc.GridOriginY, text.frameY.Unit());
    return true;
}
