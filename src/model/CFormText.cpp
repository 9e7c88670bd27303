/*
 * Sets up text objects and keeps their measurements right when the grid or the column width
 * changes. A new text takes its unit from the preferences, its numbers from the two counters
 * passed in and, when given a document, its layout from the text defaults. ChangeGrid passes
 * position, spacing and frame values through ReexpressGridCellValue, which rescales just those
 * held in grid cells. SetColumnWidth creates the optional column record on first need.
 */
#include "model/CFormText.h"

#include <cstring>

#include "workspace/Workspace.h"
#include "model/MeasurementValues.h"
#include "model/DesignFileChecks.h"
#include "model/CDravikDoc.h"
#include "model/Symbology.h"
#include "model/TextRecordDefaults.h"
#include "units/Length.h"

// MFC creates an object through the default constructor before reading it from an archive, so that
// constructor has to stay.
IMPLEMENT_SERIAL(CFormText, CObject, CFormText::kSchema)

POINT g_LastPoint{};

namespace {

int32_t WordOf(const uint8_t* bytes, size_t index)
{
    // Copied because the bytes need not be aligned for a 32-bit read; index 2 starts at byte 8.
    int32_t value = 0;
    std::memcpy(&value, bytes + index * sizeof value, sizeof value);
    return value;
}

// newCell x value / oldCell, rounded half away from zero in 64 bits, so that
// fractional cells survive the move.
int32_t Reexpress(int32_t value, int32_t oldCell, int32_t newCell)
{
    const int64_t scaled = static_cast<int64_t>(value) * newCell;
    const int64_t half = oldCell / 2;
    // Integer division drops the fraction, so half is added away from zero first: 15 taken from
    // cell 10 to cell 5 gives 80 / 10 = 8, and -15 gives -8.
    const int64_t rounded = scaled >= 0 ? (scaled + half) / oldCell : (scaled - half) / oldCell;
    return static_cast<int32_t>(rounded);
}

}  // namespace

void ReexpressGridCellValue(CDravikDoc& doc, value_unit& value, int32_t oldCell, int32_t newCell)
{
    // Lengths in other units don't depend on the grid, and an old cell of 0 has no ratio to scale
    // by.
    if (oldCell == 0 || value.Unit() != UnitGridCell)
        return;
    const int32_t resolved = ResolveValueUnit(doc, value);
    value = value_unit::Resolved(Reexpress(resolved, oldCell, newCell), UnitGridCell);
}

CFormText::CFormText()
{
    x = y = frameX = frameY = ResolvedZeroValue();
    spaceBefore = spaceAfter = lineSpacing = horizontalSpacing = ResolvedZeroValue();
}

CFormText::CFormText(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    unitCode1 = unitCode2 = static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit());
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
    InitUnitValue(x);
    InitUnitValue(y);
    InitUnitValue(frameX);
    InitUnitValue(frameY);
    placedRect = RECT{g_LastPoint.x, g_LastPoint.y, g_LastPoint.x, g_LastPoint.y};
    if (!doc) {
        InitUnitValue(lineSpacing);
        InitUnitValue(horizontalSpacing);
        InitUnitValue(spaceBefore);
        InitUnitValue(spaceAfter);
        return;
    }
    gridNumber = doc->CurrentGridNumber >= 0 ? doc->CurrentGridNumber : 0;
    // The text defaults: direction, alignment and frame kind in the leading
    // words; the flags, alignment character and measurements after them.
    const TextDefaults& d = doc->TextDefault;
    direction = WordOf(d.zeros, 0);
    alignment = WordOf(d.zeros, 1);
    frameKind = WordOf(d.zeros, 2);
    columnWidthOn = d.b1;
    // h2 packs two flags: 0x0100 leaves custom line spacing off and turns horizontal spacing on.
    customLineSpacingOn = static_cast<uint8_t>(d.h2 & 0xFF);
    horizontalSpacingOn = static_cast<uint8_t>((d.h2 >> 8) & 0xFF);
    alignmentChar = d.b3;
    fontOrientation = d.fontMode;
    value79 = d.w5;
    frameCorner = d.w6;
    lineSpacing = d.u7;
    spaceBefore = d.u8;
    spaceAfter = d.u9;
    horizontalSpacing = d.u10;
}

CFormText::~CFormText() = default;

void CFormText::DeleteOptionalRecords()
{
    dotLeader.reset();
    tabs.reset();
    columns.reset();
    underline.reset();
}

bool CFormText::IsBarcode() const
{
    return SymbologyOf(*this) != nullptr;
}

void CFormText::ChangeGrid(CDravikDoc& doc, int newGrid)
{
    const grid_specification& oldGrid = doc.GridTable[gridNumber >= 0 && gridNumber < kMaxFormGrids ? gridNumber : 0];
    const grid_specification& nextGrid = doc.GridTable[newGrid >= 0 && newGrid < kMaxFormGrids ? newGrid : 0];
    // Old and new sizes lose the same factor 10, so their ratio holds but for the dropped digit.
    // An old size under 10 becomes 0, which leaves the values alone.
    const int32_t oldWidth = ResolveValueUnit(doc, oldGrid.cellWidth) / 10;
    const int32_t oldHeight = ResolveValueUnit(doc, oldGrid.cellHeight) / 10;
    const int32_t newWidth = ResolveValueUnit(doc, nextGrid.cellWidth) / 10;
    const int32_t newHeight = ResolveValueUnit(doc, nextGrid.cellHeight) / 10;
    gridNumber = static_cast<int16_t>(newGrid);
    ReexpressGridCellValue(doc, x, oldWidth, newWidth);
    if (horizontalSpacingOn)
        ReexpressGridCellValue(doc, horizontalSpacing, oldWidth, newWidth);
    ReexpressGridCellValue(doc, y, oldHeight, newHeight);
    if (customLineSpacingOn)
        ReexpressGridCellValue(doc, lineSpacing, oldHeight, newHeight);
    if (frameKind != 0) {
        ReexpressGridCellValue(doc, frameX, oldWidth, newWidth);
        ReexpressGridCellValue(doc, frameY, oldHeight, newHeight);
    }
}

// Returns true when a width was stored. An equal width gives false but still switches the column
// width on; a width under 1 changes nothing.
bool CFormText::SetColumnWidth(CDravikDoc& doc, int16_t widthDots, int32_t unit)
{
    if (!columns && widthDots > 0) {
        columns = NewTextColumnRecord();
        const uint16_t grid = static_cast<uint16_t>(doc.CurrentGridNumber);
        columns->values[0] = columns->values[1] = grid;
    }
    if (!columns || widthDots < 1)
        return false;
    const bool defaultUnit = unit == UnitDefault;
    value_unit width = value_unit::Resolved(Length::FromDots(widthDots).MilliDots(),
        defaultUnit ? static_cast<uint32_t>(GetWorkspace()->m_Preferences.FormUnit()) : static_cast<uint32_t>(unit));
    OCArray<value_unit>& widths = columns->widths;
    // Compared in dots, so the same width in another unit counts as unchanged and keeps its stored
    // unit.
    if (!widths.IsEmpty() && ResolveValueUnitDots(doc, widths[0]) == widthDots) {
        columnWidthOn = 1;
        return false;
    }
    if (!widths.IsEmpty()) {
        // The default unit means keeping the unit the width already has; a first width takes the
        // one from the preferences.
        if (defaultUnit)
            width.SetUnit(widths[0].Unit());
        widths[0] = width;
    } else {
        widths.Add(width);
    }
    columnWidthOn = 1;
    return true;
}

int GetTemplateType(const CDravikDoc* doc)
{
    if (!doc)
        return 0;
    // The document's own: the job record keeps no template type.
    return doc->TemplateType;
}
