/*
 * Sets up data boxes, rewrites their measurements when the grid changes, and works out the
 * rectangle that encloses a box with its repeats. InitFromDefaults fills the members, ChangeGrid
 * re-expresses the stored lengths for another grid, and NormalizeBounds resolves steps and
 * positions to dots with the box's own grid selected. In both of the last two, repeatCount,
 * repeatMode and repeatAxis decide which steps and position lists matter. The document's selected
 * grid is shared state, so NormalizeBounds puts the earlier one back on each way out.
 */
#include "model/CFormDataBox.h"

#include <cstring>

#include "workspace/Workspace.h"
#include "model/MeasurementValues.h"
#include "model/FieldReferences.h"
#include "model/DesignFileChecks.h"
#include "model/CDravikDoc.h"
#include "model/FormRepeats.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "core/MilliDotsToDots.h"

IMPLEMENT_SERIAL(CFormDataBox, CObject, CFormDataBox::kSchema)

namespace {

// "<None>", "None" and an empty name stand for no field.
bool IsNoneText(std::u16string_view name)
{
    return name.empty() || name == u"<None>" || name == u"None";
}

}  // namespace

CString FieldReferenceFor(std::u16string_view currentField)
{
    if (IsNoneText(currentField))
        return CString();
    // The frame keeps a selected box's whole reference as its current field.
    if (FieldReferenceLength(currentField) == static_cast<int>(currentField.size()))
        return CString(currentField);
    // A plain name such as Total becomes $$Total. here. The length test above keeps a name that is
    // already a whole reference from being wrapped a second time.
    return platform::Format(u"$$%s.", CString(currentField));
}

namespace {

int32_t WordAt(const int32_t (&words)[7], int i) { return words[i]; }

}  // namespace

// Doesn't go through InitFromDefaults, so the remaining members hold the initial values given in
// the class.
CFormDataBox::CFormDataBox()
{
    boxWidth = boxHeight = stepAcross = stepDown = ResolvedZeroValue();
}

CFormDataBox::CFormDataBox(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
    : CFormText(doc, objectCounter, stackingCounter)
{
    // Must run before the reference is set, because it clears fieldReference.
    InitFromDefaults(doc);
    const Workspace* frame = GetWorkspace();
    fieldReference = FieldReferenceFor(frame ? frame->m_CurrentFieldName : CString());
}

CFormDataBox::~CFormDataBox() = default;

// Without a document, inherited settings such as direction, alignment and frameKind keep what the
// text part gave them; the else branch zeroes just the box's own values. The assignments after the
// branch apply in both cases.
void CFormDataBox::InitFromDefaults(OrvexDoc_struct* doc)
{
    InitUnitValue(boxWidth);
    InitUnitValue(boxHeight);
    fieldReference.clear();
    secondText.clear();
    if (doc) {
        // The data-box defaults: field and layout choices first, then the
        // text part's settings and measurements, then the data-box words.
        const DataBoxDefaults& d = doc->DataBoxDefault;
        value21 = static_cast<uint16_t>(d.h0);
        value28 = d.w1;
        choice30 = d.w2;
        direction = WordAt(d.sevenZeros, 0);
        alignment = WordAt(d.sevenZeros, 1);
        frameKind = WordAt(d.sevenZeros, 2);
        // One word holds two 16-bit values, the low half first: 0x00050002 gives 2 and 5. The cast
        // drops the copies of the sign bit that shifting a negative word brings in.
        values20[0] = static_cast<uint16_t>(WordAt(d.sevenZeros, 3) & 0xFFFF);
        values20[1] = static_cast<uint16_t>(WordAt(d.sevenZeros, 3) >> 16);
        choice29 = WordAt(d.sevenZeros, 4);
        // Four bytes packed in one word, lowest first: 0x2E000101 switches column width and custom
        // line spacing on, leaves horizontal spacing off and makes the alignment character 0x2E, a
        // full stop.
        const int32_t flags = WordAt(d.sevenZeros, 5);
        columnWidthOn = static_cast<uint8_t>(flags & 0xFF);
        customLineSpacingOn = static_cast<uint8_t>((flags >> 8) & 0xFF);
        horizontalSpacingOn = static_cast<uint8_t>((flags >> 16) & 0xFF);
        alignmentChar = static_cast<uint8_t>((flags >> 24) & 0xFF);
        // The two low bytes are used; byte11 comes from a field of its own instead.
        const int32_t bytes = WordAt(d.sevenZeros, 6);
        byte8 = static_cast<uint8_t>(bytes & 0xFF);
        byte12 = static_cast<uint8_t>((bytes >> 8) & 0xFF);
        byte11 = d.b10;
        fontOrientation = d.fontMode;
        value79 = d.w13;
        frameCorner = d.w14;
        lineSpacing = d.u15;
        horizontalSpacing = d.u18;
        values19[0] = d.w19;
        values19[1] = d.w20;
    } else {
        byte8 = byte11 = byte12 = 0;
        values19[0] = values19[1] = 0;
        values20[0] = values20[1] = 0;
        value21 = 0;
        value28 = choice29 = choice30 = 0;
    }
    conditionalText = byte13 = flagG = flagH = flagI = pdfBookmark = reduceToFit = byte18 = 0;
    workValues22[0] = workValues22[1] = 0;
    bookmarkColour = 0;
    value26 = 0;
    byte27 = 0;
    repeatCount = value33 = 0;
    byte10 = flagJ = 1;
    bookmarkLevel = 1;
    bookmarkStyle = 0;
    workValue31 = 5;
    repeatAxis = 1;
    // A new box has both a zero count and this mode. ChangeGrid and NormalizeBounds test the count
    // first, so the count is what switches repeats on.
    repeatMode = RepeatNone;
    unitCode = static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit());
    linkTargets[0].clear();
    linkTargets[1].clear();
    link[0] = 5;
    link[1] = 0;
    link[2] = 1;
    linkBorder[0] = linkBorder[1] = 0;
    byte37 = 0;
    flagD = flagE = 0;
    workByte42 = 0;
    stepAcross = stepDown = ResolvedZeroValue();
    positionsAcross.RemoveAll();
    positionsDown.RemoveAll();
    FreeConditionTrees();
}

// Leaves repeatCount and repeatMode as they are, so a box can have a count with empty lists;
// NormalizeBounds allows for that by stopping at the list sizes.
void CFormDataBox::FreeArrays()
{
    CFormText::FreeArrays();
    positionsAcross.RemoveAll();
    positionsDown.RemoveAll();
    FreeConditionTrees();
}

void CFormDataBox::ChangeGrid(CDravikDoc& doc, int newGrid)
{
    // Taken before gridNumber is overwritten, since the change is worked out from the old grid to
    // the new one.
    const GridCellChange change = CellChangeBetween(doc, gridNumber, newGrid);
    gridNumber = static_cast<int16_t>(newGrid);
    const auto across = [&](value_unit& v) { ReexpressX(doc, v, change); };
    const auto down = [&](value_unit& v) { ReexpressY(doc, v, change); };
    across(x);
    down(y);
    // The frame offsets are rewritten just for a box with a frame; otherwise they stay in terms of
    // the old grid.
    if (frameKind != 0) {
        across(frameX);
        down(frameY);
    }
    across(boxWidth);
    down(boxHeight);
    // Steps and positions of a box without repeats are left untouched, in terms of the old grid.
    if (repeatCount == 0)
        return;
    switch (repeatMode) {
    case RepeatStep:
        // Only the step along the active axis is rewritten; the other plays no part in this mode.
        repeatAxis == 0 ? across(stepAcross) : down(stepDown);
        break;
    case RepeatStepXY:
        across(stepAcross);
        down(stepDown);
        break;
    case RepeatPositions:
        if (repeatAxis == 0)
            for (value_unit& v : positionsAcross)
                across(v);
        else
            for (value_unit& v : positionsDown)
                down(v);
        break;
    // Reached by RepeatPositionsXY, where each repeat takes its place from both lists, and by
    // RepeatNone with a nonzero count.
    default:
        for (value_unit& v : positionsAcross)
            across(v);
        for (value_unit& v : positionsDown)
            down(v);
        break;
    }
}

bool CFormDataBox::NormalizeBounds(CDravikDoc& doc, bool offPageTest)
{
    // Edges are put in order first, as the width tests and the repeat sizes below subtract left
    // from right and top from bottom.
    if (placedRect.left > placedRect.right)
        std::swap(placedRect.left, placedRect.right);
    if (placedRect.top > placedRect.bottom)
        std::swap(placedRect.top, placedRect.bottom);
    // Units must be resolved against the box's own grid. The returned number is kept so that both
    // exits can select the earlier grid again.
    const int previous = doc.SelectCurrentGrid(gridNumber);
    if (columnWidthOn && columns && !columns->widths.IsEmpty()) {
        const int32_t w = ResolveValueUnitDots(doc, columns->widths[0]);
        // With direction 1 and a turn of 1 or 3, the column width runs down the page, so the
        // height is widened instead. In the other cases a first column of 200 dots stretches a box
        // from 50 to 150 so that it ends at 250.
        const bool turnedVertical = direction == 1 && (rotation == 1 || rotation == 3);
        if (turnedVertical) {
            if (placedRect.bottom - placedRect.top < w)
                placedRect.bottom = placedRect.top + w;
        } else if (placedRect.right - placedRect.left < w) {
            placedRect.right = placedRect.left + w;
        }
    }
    CRect display(placedRect);
    // placedRect is relative to the grid origin; displayRect adds the origin and so is a position
    // on the page.
    display.OffsetRect(doc.GridOriginDotsX, doc.GridOriginDotsY);
    displayRect = display;
    // Tests the box itself, before its repeats are added. The comparisons are strict, so a box
    // whose right edge is exactly 0 still counts as on the page. On this exit displayRect holds
    // the box without repeats.
    if (offPageTest && (display.right < 0 || display.bottom < 0 || display.left > doc.PageWidthDots
                        || display.top > doc.PageHeightDots)) {
        doc.SelectCurrentGrid(previous);
        return true;
    }
    if (repeatCount != 0) {
        const int32_t originX = doc.GridOriginX;
        const int32_t originY = doc.GridOriginY;
        const int32_t width = placedRect.right - placedRect.left;
        const int32_t height = placedRect.bottom - placedRect.top;
        // Grows display to take in a copy of the box at the given corner. displayRect keeps the
        // first position meanwhile, and the repeats are measured from it, so it must not change
        // until all are covered.
        const auto cover = [&](int32_t left, int32_t top) {
            display.left = std::min<int32_t>(display.left, left);
            display.top = std::min<int32_t>(display.top, top);
            display.right = std::max<int32_t>(display.right, left + width);
            display.bottom = std::max<int32_t>(display.bottom, top + height);
        };
        const auto dots = [&doc](const value_unit& v, int32_t origin) {
            // The origin is added in milli-dots, before rounding. Positions need it because they
            // are places on the grid; steps are distances and are converted without it.
            return MilliDotsToDots(ResolveValueUnit(doc, v) + origin);
        };
        const int count = repeatCount;
        switch (repeatMode) {
        case RepeatPositions:
            if (repeatAxis == 0)
                for (int i = 0; i < std::min(count, positionsAcross.GetSize()); ++i)
                    cover(dots(positionsAcross[i], originX), displayRect.top);
            else
                for (int i = 0; i < std::min(count, positionsDown.GetSize()); ++i)
                    cover(displayRect.left, dots(positionsDown[i], originY));
            break;
        case RepeatStep: {
            const int32_t step = MilliDotsToDots(ResolveValueUnit(doc, repeatAxis == 0 ? stepAcross : stepDown));
            // Counting from 1 makes repeatCount the number of further copies. With left 50, width
            // 80, step 100 and count 3, the last copy starts at 350 and the right edge becomes
            // 430. A negative step extends the left or top edge instead.
            for (int k = 1; k <= count; ++k)
                repeatAxis == 0 ? cover(displayRect.left + k * step, displayRect.top)
                                : cover(displayRect.left, displayRect.top + k * step);
            break;
        }
        case RepeatPositionsXY:
            // Item i of both lists together places one copy, so the shorter list ends the loop.
            for (int i = 0; i < std::min({count, positionsAcross.GetSize(), positionsDown.GetSize()}); ++i)
                cover(dots(positionsAcross[i], originX), dots(positionsDown[i], originY));
            break;
        case RepeatStepXY: {
            const int32_t sx = MilliDotsToDots(ResolveValueUnit(doc, stepAcross));
            const int32_t sy = MilliDotsToDots(ResolveValueUnit(doc, stepDown));
            for (int k = 1; k <= count; ++k)
                cover(displayRect.left + k * sx, displayRect.top + k * sy);
            break;
        }
        default:
            break;
        }
        displayRect = display;
    }
    doc.SelectCurrentGrid(previous);
    return false;
}

// Joins the texts in order and drops the formatting of the runs; an empty list leaves an empty
// reference. The text is built apart and moved in at the end, so fieldReference changes in one
// step.
void CFormDataBox::RebuildReferenceText(const OCArray<text_data_record>& from)
{
    CString text;
    for (const text_data_record& run : from)
        text += run.text;
    fieldReference = std::move(text);
}
