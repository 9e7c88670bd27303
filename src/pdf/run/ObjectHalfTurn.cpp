#include "pdf/run/ObjectHalfTurn.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormOMR.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectVisitor.h"
#include "model/HalfTurnPlacement.h"
#include "model/MergedRecord.h"
#include "fonts/OrientedFonts.h"
#include "units/Length.h"

namespace {

int32_t ObjectHalfTurnCode(int32_t code) { return (code + 2) % 4; }

// An orientation of 4 (as the page) turns from the page's code.
int32_t ObjectHalfTurnOrientation(const CDravikDoc& doc, int32_t orientation)
{
    if (orientation == 4) {
        const int32_t page = static_cast<int32_t>(doc.PageSetup.Orientation());
        return ObjectHalfTurnCode(page == 4 ? 1 : page);
    }
    return ObjectHalfTurnCode(orientation);
}

void ObjectHalfTurnStore(value_unit& value, int32_t internal)
{
    value.flags = (value.flags & ~value_unit::kLiteral) | value_unit::kResolved;
    value.value = internal;
}

// The page in internal units, from the working document's page origin.
struct ObjectHalfTurnPage {
    int32_t left, top, right, bottom;
};

void ObjectHalfTurnText(CDravikDoc& doc, MergedRecord& shown, CFormText& text, const ObjectHalfTurnPage& page)
{
    text.rotation = ObjectHalfTurnCode(text.rotation);
    text.fontOrientation = ObjectHalfTurnOrientation(doc, text.fontOrientation);
    // The runs take the fonts of the new orientation before the text is
    // measured in its place.
    if (auto* box = dynamic_cast<CFormDataBox*>(&text))
        RemapDataBoxRunFonts(doc, shown, *box);
    else
        RemapTextRunFonts(doc, text);
    PlaceObjectHalfTurn(doc, text, page.left, page.top, page.right, page.bottom);
}

void ObjectHalfTurnOmr(CDravikDoc& doc, CFormOMR& mark, const ObjectHalfTurnPage& page)
{
    doc.CurrentFontSlot = mark.textFont;
    const int32_t x = ResolveValueUnit(doc, mark.x);
    const int32_t y = ResolveValueUnit(doc, mark.y);
    const int32_t w = ResolveValueUnit(doc, mark.width);
    const int32_t h = ResolveValueUnit(doc, mark.height);
    ObjectHalfTurnStore(mark.x, page.left + page.right - x - w);
    ObjectHalfTurnStore(mark.y, page.top + page.bottom - y - h);
    mark.orientation = ObjectHalfTurnCode(mark.orientation);
    // The mark keeps a quarter-turn count rather than direction bits, so
    // the count is turned and its text font stays.
    mark.CalcBoundsInPlace(doc);
}

}  // namespace

// Only the bounds are computed again: the copies are not entered in the
// working document's geometry tables, which would outlive a dropped copy.
void TurnObjectHalfTurn(CDravikDoc& working, MergedRecord& shown, const s_FormArrayElements& entry,
                        int32_t pageWidthDots, int32_t pageHeightDots)
{
    if (entry.object == nullptr)
        return;
    const ObjectHalfTurnPage page{-working.XOriginOffset, -working.YOriginOffset,
                                  Length::FromDots(pageWidthDots).MilliDots() - working.XOriginOffset,
                                  Length::FromDots(pageHeightDots).MilliDots() - working.YOriginOffset};
    VisitFormObject(
        entry.kind, *entry.object,
        [&](CFormText& text) {
            ObjectHalfTurnText(working, shown, text, page);
            text.CalcBounds(working, shown);
        },
        [&](CFormDataBox& box) {
            ObjectHalfTurnText(working, shown, box, page);
            box.CalcBounds(working, shown);
        },
        [&](CFormOMR& mark) { ObjectHalfTurnOmr(working, mark, page); });
}
