/*
 * Draws what surrounds or overlays a page's objects, from crop marks and guides to dimension
 * labels and the page number. PageMarkSetupOf and PageNumberStampOf first flatten the job into
 * plain structs, and the mark and stamp drawing then reads those instead of the job. Crop marks
 * are placed relative to the trim line, which is the page or cell edge moved in by the bleed. The
 * drawing functions do not test cropMarks, perCell, showOnBackSides or the stamp's on flag, so the
 * caller decides what to draw. Pens, brushes and fonts selected into the device context are
 * swapped back before the local ones are destroyed.
 */
#include "view/PageMarks.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "model/MeasurementTexts.h"
#include "imposition/ImpositionSheet.h"
#include "data/CVplJob.h"
#include "job/JobNumberForms.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "model/MultiUpSettings_record.h"
#include "platform/gdi/CDC.h"
#include "workspace/Workspace.h"

namespace {

constexpr COLORREF kSurroundSilver = RGB(192, 192, 192);
constexpr COLORREF kMarginMagenta = RGB(255, 0, 255);
constexpr COLORREF kCreaseBlue = RGB(166, 202, 240);
constexpr COLORREF kPerforationGreen = RGB(0, 255, 0);
// Shared by the ticks in DrawPageCropMarks and the full lines in DrawCreasesAndPerforations, so
// that both stop after the same entries.
constexpr int kMaxPerforations = 2;
constexpr int kLabelHeight = 30;

// A mark from (x1, y1) to (x2, y2), turned with the design.
void MarkLine(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// Positions along an edge: the first corner (count 1 and up), the
// intermediate marks, the second corner (count 2 and up).
std::vector<int> MarkPositions(int start, int extent, int bleed, int count, bool fromFarEnd)
{
    // The number of intermediate marks; -1 for a single mark and lower for none. With start 0,
    // extent 900, bleed 30 and count 4 it is 2, and the positions are 30, 300, 600 and 870.
    const int n = count - 2;
    std::vector<int> near, between, far;
    if (n >= -1)
        near.push_back(start + bleed);
    // Intermediate marks divide the whole extent, bleed included, while the corners sit on the
    // trim lines. Multiplying before dividing keeps the integer rounding from adding up.
    for (int k = 1; k <= n; ++k)
        between.push_back(start + k * extent / (n + 1));
    if (n >= 0)
        far.push_back(start + extent - bleed);
    std::vector<int> all;
    // The positions are the same either way; only the drawing order changes. The intermediate
    // marks stay ascending, so the example above becomes 870, 300, 600, 30.
    if (fromFarEnd) {
        all.insert(all.end(), far.begin(), far.end());
        all.insert(all.end(), between.begin(), between.end());
        all.insert(all.end(), near.begin(), near.end());
    } else {
        all.insert(all.end(), near.begin(), near.end());
        all.insert(all.end(), between.begin(), between.end());
        all.insert(all.end(), far.begin(), far.end());
    }
    return all;
}

int MarkLengthOf(const PageMarkSetup& setup)
{
    int length = setup.customMarks ? setup.customLength : setup.markLength;
    // Cutter types 5 and 9 get half the length, whichever length was chosen: the default 100
    // becomes 50.
    if (setup.cutterType == 5 || setup.cutterType == 9)
        length /= 2;
    return length;
}

// The running sums of a table of distances, in dots, each plus the bleed.
std::vector<int> RunningMarkPositions(const std::vector<int32_t>& distances, int bleedDots, size_t limit)
{
    std::vector<int> positions;
    // The sum stays in internal units and is converted afresh for each position, so rounding does
    // not build up from one mark to the next.
    int32_t sum = 0;
    for (size_t i = 0; i < distances.size() && i < limit; ++i) {
        sum += distances[i];
        positions.push_back(MilliDotsToDots(sum) + bleedDots);
    }
    return positions;
}

}  // namespace

// Leaves creases, perforations, backSide and customOffset at their defaults; a caller that needs
// them must fill them in afterwards.
PageMarkSetup PageMarkSetupOf(const CVplJob& job, const CDravikDoc& doc, const Workspace* workspace)
{
    PageMarkSetup setup;
    setup.pageWidth = doc.PageSetup.pageWidthDots;
    setup.pageHeight = doc.PageSetup.pageHeightDots;
    setup.bleed = job.options.bleed;
    const JobCropMarks& marks = job.options.cropMarks;
    setup.cropMarks = marks.on;
    // The first value marks each up (its virtual page); ":1" shows them on back sides too.
    setup.perCell = marks.first != 0;
    setup.showOnBackSides = marks.third;
    setup.horizontalCount = marks.horizontal;
    setup.verticalCount = marks.vertical;
    setup.thickness = marks.thickness;
    setup.colour = LookupNamedColor(marks.colour.empty() ? std::u16string_view(u"black") : marks.colour);
    setup.edgeOffset = marks.edgeOffset;
    // Custom marks stay off: the marks take the frame's length below and the
    // job's edge offset.
    setup.customLength = marks.length;
    // The cutter type of the job's own template number; a job without one
    // has no cutter.
    const auto number = static_cast<int32_t>(job.sheet.templ.minor);
    // A non-zero TemplateType passes 0, whatever the numbers are. Otherwise a positive job number
    // wins and the document's own number is the fallback.
    setup.cutterType = CutterTypeOfTemplateNumber(doc.TemplateType, doc.TemplateType != 0 ? 0
                                                                     : number > 0           ? number
                                                                                            : doc.TemplateNumber);
    // Without a workspace the struct's default of 100 dots stays.
    if (workspace)
        setup.markLength = workspace->m_CropMarks.length;
    // Reads cutterType, so it has to come after the lookup above. The job's option alone is not
    // enough: the cutter must be type 5 or 9 and the first multi-up name must be filled in.
    setup.feedEdgeMarksHidden = marks.hideTopMarks && (setup.cutterType == 5 || setup.cutterType == 9)
                                && !job.sheet.multiUp.names[0].empty();
    setup.orientationBit = !job.pageSetup.IsPortrait();
    // Starts as the page width; DrawCreasesAndPerforations subtracts mirrored positions from it.
    setup.mirrorWidth = setup.pageWidth;
    return setup;
}

PageNumberStamp PageNumberStampOf(const CVplJob& job)
{
    const JobPageNumbering& numbering = job.options.pageNumber;
    PageNumberStamp stamp;
    stamp.on = numbering.on;
    // The PAGENUMBER fields in order: position, number format, start
    // number, font name, size, colour (0 the text colour).
    stamp.position = numbering.value <= 5 ? static_cast<int>(numbering.value) : 0;
    stamp.format = numbering.text1;
    stamp.start = numbering.next;
    stamp.fontName = numbering.text2;
    // Capped before the conversion to int, which also keeps the height calculation in
    // DrawPageNumberStamp small: 10000 * 300 is 3,000,000.
    stamp.size = static_cast<int>(std::min<uint32_t>(numbering.third, 10000));
    // Only the low 24 bits hold the colour. As 0 means no colour of its own, an explicit black is
    // also drawn in the device context's current text colour.
    stamp.colour = static_cast<COLORREF>(numbering.fourth & 0xFFFFFF);
    stamp.hasColour = stamp.colour != 0;
    return stamp;
}

void DrawPageSurround(CDC& dc, SIZE page)
{
    CRect device(0, 0, page.cx, page.cy);
    // The bands are worked out in device pixels because they must reach the device's edges
    // whatever the mapping mode. A mapping with a flipped axis gives a rectangle with swapped
    // sides, hence the normalizing.
    dc.LPtoDP(&device);
    device.NormalizeRect();
    const int width = dc.GetDeviceCaps(HORZRES);
    const int height = dc.GetDeviceCaps(VERTRES);
    // Left and right take the full height and the other two only the page's width, so the bands do
    // not overlap.
    const CRect bands[] = {
        {0, 0, device.left, height},                      // left
        {device.right, 0, width, height},                 // right
        {device.left, 0, device.right, device.top},       // top
        {device.left, device.bottom, device.right, height},  // bottom
    };
    CBrush silver;
    silver.CreateSolidBrush(kSurroundSilver);
    // Taken by value because DPtoLP rewrites the rectangle. A page reaching past a device edge
    // gives a band of zero or negative size there, which is skipped.
    for (CRect band : bands) {
        if (band.IsRectEmpty())
            continue;
        // FillRect expects logical coordinates, so the band goes back through the mapping.
        dc.DPtoLP(&band);
        dc.FillRect(&band, &silver);
    }
}

void DrawMarginGuide(CDC& dc, const MultiUpSettings_record& setup, SIZE page, POINT offset)
{
    int m[4];  // top, left, bottom, right
    // Fine margins are rounded to the nearest dot: 149 hundredths give 1, 150 give 2.
    for (int i = 0; i < 4; ++i)
        m[i] = (setup.options & MultiUpSettings_record::kMarginHundredths) ? (setup.margins[i] + 50) / 100
                                                                            : setup.margins[i];
    CPen magenta(PS_SOLID, 1, kMarginMagenta);
    CPen* oldPen = dc.SelectObject(&magenta);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    // Combines the pen with the existing pixels by AND, so the line is magenta on white while
    // black content under it stays black.
    const int oldRop = dc.SetROP2(R2_MASKPEN);
    const int oldBk = dc.SetBkMode(TRANSPARENT);
    dc.Rectangle(offset.x + m[1], offset.y + m[0], offset.x + page.cx - m[3], offset.y + page.cy - m[2]);
    dc.SetBkMode(oldBk);
    dc.SetROP2(oldRop);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void DrawPageCropMarks(CDC& dc, const PageMarkSetup& setup, const DesignPlacement* placement)
{
    // A null or inactive placement means an unturned page at (0, 0). An odd quarter turn exchanges
    // the sides, so a page of 2550 by 3300 is marked as 3300 by 2550.
    const bool active = placement && placement->active;
    const int x0 = active ? placement->originX : 0;
    const int y0 = active ? placement->originY : 0;
    const bool across = active && (placement->rotation == 1 || placement->rotation == 3);
    const int w = across ? setup.pageHeight : setup.pageWidth;
    const int h = across ? setup.pageWidth : setup.pageHeight;
    const int b = MilliDotsToDots(setup.bleed);
    const int l = MarkLengthOf(setup);
    const int d = setup.customMarks ? setup.customOffset : 0;
    // Distance from the trim line to the near end of a mark, 30 dots with the default edge offset
    // of 5. With length 100, no bleed and no custom offset, the top marks run from 100 to 30 dots
    // above the page.
    const int e = 35 - setup.edgeOffset;

    CPen pen(PS_SOLID, setup.thickness, setup.colour);
    CPen* oldPen = dc.SelectObject(&pen);
    // The four loops go round the page: top, right, bottom, left. The last two ask for the far
    // corner first, so with two or more marks a side starts at the corner where the previous one
    // ended.
    for (int x : MarkPositions(x0, w, b, setup.verticalCount, false))
        MarkLine(dc, x, y0 + b + d - l, x, y0 + b + d - e);
    for (int y : MarkPositions(y0, h, b, setup.horizontalCount, false))
        MarkLine(dc, x0 + w - b - d + e, y, x0 + w - b - d + l, y);
    for (int x : MarkPositions(x0, w, b, setup.verticalCount, true))
        MarkLine(dc, x, y0 + h - b - d + e, x, y0 + h - b - d + l);
    for (int y : MarkPositions(y0, h, b, setup.horizontalCount, true))
        MarkLine(dc, x0 + b + d - l, y, x0 + b + d - e, y);

    // With the orientation bit set, creases are ticked at positions down the page, otherwise at
    // positions across it. Perforations below do the opposite, so the two kinds run at right
    // angles.
    for (int a : RunningMarkPositions(setup.creases, b, setup.creases.size())) {
        if (setup.orientationBit) {
            MarkLine(dc, x0 + b + d - l, a, x0 + b + d - e, a);
            MarkLine(dc, x0 + b + d - l + w, a, x0 + b + d - e + w, a);
        } else {
            MarkLine(dc, a, y0 + b + d - l, a, y0 + b + d - e);
            MarkLine(dc, a, y0 + h - b - d + l, a, y0 + h - b - d + e);
        }
    }
    // With the orientation bit set, perforations count back from the width: position 400 on a
    // width of 2550 is ticked at 2150.
    for (int a : RunningMarkPositions(setup.perforations, b, kMaxPerforations)) {
        if (setup.orientationBit) {
            MarkLine(dc, w - a, y0 + b + d - l, w - a, y0 + b + d - e);
            MarkLine(dc, w - a, y0 + h - b - d + l, w - a, y0 + h - b - d + e);
        } else {
            MarkLine(dc, x0 + b + d - l, a, x0 + b + d - e, a);
            MarkLine(dc, x0 + w - b - d + e, a, x0 + w - b - d + l, a);
        }
    }
    dc.SelectObject(oldPen);
}

namespace {

// Inner and outer ends of a mark off a trim line, outward positive.
struct SheetMarkEnds {
    int inner;
    int outer;
};

SheetMarkEnds SheetMarkEndsOf(const PageMarkSetup& setup)
{
    // A custom offset moves both ends inward by the same amount, so the mark keeps its length. The
    // defaults give ends at 30 and 100 dots; cutter type 5 gives 30 and 50.
    const int shift = setup.customMarks ? setup.customOffset : 0;
    return {35 - setup.edgeOffset - shift, MarkLengthOf(setup) - shift};
}

void VerticalSheetMarks(CDC& dc, int x, int top, int bottom, const SheetMarkEnds& ends, bool above = true)
{
    // Only the upper mark can be left out; the lower one is drawn regardless.
    if (above)
        MarkLine(dc, x, top - ends.outer, x, top - ends.inner);
    MarkLine(dc, x, bottom + ends.inner, x, bottom + ends.outer);
}

void HorizontalSheetMarks(CDC& dc, int y, int left, int right, const SheetMarkEnds& ends, bool leftOf = true)
{
    if (leftOf)
        MarkLine(dc, left - ends.outer, y, left - ends.inner, y);
    MarkLine(dc, right + ends.inner, y, right + ends.outer, y);
}

}  // namespace

void DrawCellCropMarks(CDC& dc, const PageMarkSetup& setup, const RECT& cell)
{
    // Unlike MarkPositions, the corner marks here do not depend on the counts: a count of 0 or 1
    // still gives all of them, and higher counts only add intermediate marks. The hidden feed edge
    // is not taken into account for single cells.
    const int b = MilliDotsToDots(setup.bleed);
    const CRect trim(cell.left + b, cell.top + b, cell.right - b, cell.bottom - b);
    const SheetMarkEnds ends = SheetMarkEndsOf(setup);
    CPen pen(PS_SOLID, setup.thickness, setup.colour);
    CPen* oldPen = dc.SelectObject(&pen);
    const int nV = setup.verticalCount - 2;
    const int nH = setup.horizontalCount - 2;
    VerticalSheetMarks(dc, trim.left, trim.top, trim.bottom, ends);
    VerticalSheetMarks(dc, trim.right, trim.top, trim.bottom, ends);
    // Intermediate marks divide the trim box rather than the cell: a trim from 30 to 630 with
    // verticalCount 4 gives marks at 230 and 430.
    for (int k = 1; k <= nV; ++k)
        VerticalSheetMarks(dc, trim.left + k * trim.Width() / (nV + 1), trim.top, trim.bottom, ends);
    HorizontalSheetMarks(dc, trim.top, trim.left, trim.right, ends);
    HorizontalSheetMarks(dc, trim.bottom, trim.left, trim.right, ends);
    for (int k = 1; k <= nH; ++k)
        HorizontalSheetMarks(dc, trim.top + k * trim.Height() / (nH + 1), trim.left, trim.right, ends);
    dc.SelectObject(oldPen);
}

void DrawGridCropMarks(CDC& dc, const PageMarkSetup& setup, POINT origin, SIZE pitch, SIZE cellSize, int columns,
                       int rows)
{
    // A count below one is treated as one; otherwise the grid's far edges would be worked out from
    // a cell before the first.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const int b = MilliDotsToDots(setup.bleed);
    const SheetMarkEnds ends = SheetMarkEndsOf(setup);
    const int gridTop = origin.y + b;
    const int gridBottom = origin.y + (rows - 1) * pitch.cy + cellSize.cy - b;
    const int gridLeft = origin.x + b;
    const int gridRight = origin.x + (columns - 1) * pitch.cx + cellSize.cx - b;
    const int nV = setup.verticalCount - 2;
    const int nH = setup.horizontalCount - 2;
    // Marks are held back on front sides only. The orientation bit picks the edge, left when set
    // and top when clear, so at most one of the two flags below is false.
    const bool feedEdge = setup.feedEdgeMarksHidden && !setup.backSide;
    const bool above = !(feedEdge && !setup.orientationBit);
    const bool leftOf = !(feedEdge && setup.orientationBit);
    CPen pen(PS_SOLID, setup.thickness, setup.colour);
    CPen* oldPen = dc.SelectObject(&pen);
    // Far outside any page, so the first column gets its left marks.
    int previousRight = INT32_MIN;
    for (int c = 0; c < columns; ++c) {
        const int left = origin.x + c * pitch.cx + b;
        const int right = origin.x + c * pitch.cx + cellSize.cx - b;
        // Neighbours share a trim line when the pitch equals the cell width less both bleeds. With
        // cells of 600, a bleed of 15 and a pitch of 570, the first right trim and the second left
        // trim both fall on 585 and are marked once. Only exact equality merges them.
        if (left != previousRight)
            VerticalSheetMarks(dc, left, gridTop, gridBottom, ends, above);
        for (int k = 1; k <= nV; ++k)
            VerticalSheetMarks(dc, left + k * (right - left) / (nV + 1), gridTop, gridBottom, ends, above);
        VerticalSheetMarks(dc, right, gridTop, gridBottom, ends, above);
        previousRight = right;
    }
    int previousBottom = INT32_MIN;
    for (int r = 0; r < rows; ++r) {
        const int top = origin.y + r * pitch.cy + b;
        const int bottom = origin.y + r * pitch.cy + cellSize.cy - b;
        // Rows follow the same scheme, comparing each top with the previous bottom. Their marks
        // stand left and right of the whole grid, not of each cell.
        if (top != previousBottom)
            HorizontalSheetMarks(dc, top, gridLeft, gridRight, ends, leftOf);
        for (int k = 1; k <= nH; ++k)
            HorizontalSheetMarks(dc, top + k * (bottom - top) / (nH + 1), gridLeft, gridRight, ends, leftOf);
        HorizontalSheetMarks(dc, bottom, gridLeft, gridRight, ends, leftOf);
        previousBottom = bottom;
    }
    dc.SelectObject(oldPen);
}

void DrawCreasesAndPerforations(CDC& dc, CDravikDoc& doc, const PageMarkSetup& setup)
{
    const Workspace* workspace = GetWorkspace();
    // Affects only the label texts; the lines are placed in dots whatever the unit.
    const uint32_t unit = workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : 0;
    const int origin = MilliDotsToDots(setup.bleed);
    const int width = setup.pageWidth;
    const int height = setup.pageHeight;
    CFont label;
    label.CreateFont(kLabelHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    CFont* oldFont = dc.SelectObject(&label);
    const int oldBk = dc.SetBkMode(TRANSPARENT);

    const auto drawLines = [&](const std::vector<int32_t>& distances, size_t limit, COLORREF colour,
                               bool horizontal, bool mirrored) {
        // GDI dashes only pens up to one device unit wide; a thicker one comes out solid.
        CPen pen(PS_DASH, 1, colour);
        CPen* oldPen = dc.SelectObject(&pen);
        int32_t sum = 0;
        for (size_t i = 0; i < distances.size() && i < limit; ++i) {
            // Distances are relative to the previous line, but the label shows the running sum
            // without the bleed: entries of 1000 and 2000 are labelled with the measurements of
            // 1000 and 3000.
            sum += distances[i];
            const int at = origin + MilliDotsToDots(sum);
            // Mirroring touches vertical lines only: with a mirrorWidth of 2550, a line at 1000
            // moves to 1550.
            POINT start = horizontal ? POINT{0, at} : POINT{mirrored ? setup.mirrorWidth - at : at, 0};
            POINT end = horizontal ? POINT{width, at} : POINT{start.x, height};
            MarkLine(dc, start.x, start.y, end.x, end.y);
            dc.TextOut(start.x + 10, start.y + 4, FormatMeasurement(doc, sum, unit, horizontal ? 1 : 0, true, false));
        }
        // The pen is destroyed when the lambda returns, so it must leave the device context first.
        dc.SelectObject(oldPen);
    };
    // Vertical creases are mirrored on the back side. Vertical perforations are mirrored on the
    // front instead, where they count from the right like the ticks of DrawPageCropMarks.
    drawLines(setup.creases, setup.creases.size(), kCreaseBlue, setup.orientationBit, setup.backSide);
    drawLines(setup.perforations, kMaxPerforations, kPerforationGreen, !setup.orientationBit,
              setup.orientationBit && !setup.backSide);
    dc.SetBkMode(oldBk);
    dc.SelectObject(oldFont);
}

namespace {

constexpr COLORREF kDimensionRed = RGB(255, 0, 0);
constexpr int kDimensionTextHeight = 48;
constexpr int kArrowHeight = 75;
// These codes give arrows only in the Wingdings font that DrawSheetDimensions creates.
constexpr char16_t kHorizontalArrow = 0xF3;
constexpr char16_t kVerticalArrow = 0xF4;
constexpr int32_t kSmallestLabelledMargin = 300;
constexpr uint32_t kUnitWithWord = 0x10;

uint32_t DimensionUnit()
{
    const Workspace* workspace = GetWorkspace();
    return (workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : 0) | kUnitWithWord;
}

// The number, then its arrow, starting at (x, y); returns the width.
int DimensionLabelWidth(CDC& dc, CFont& numbers, CFont& arrows, const CString& number, char16_t arrow)
{
    // Only measures, drawing nothing. Number and arrow use different fonts, so each is measured
    // with its own font selected.
    CFont* old = dc.SelectObject(&numbers);
    int width = dc.GetTextExtent(number).cx;
    dc.SelectObject(&arrows);
    width += dc.GetTextExtent(CString(1, arrow)).cx;
    dc.SelectObject(old);
    return width;
}

void DrawDimensionLabel(CDC& dc, CFont& numbers, CFont& arrows, int x, int y, const CString& number,
                        char16_t arrow)
{
    CFont* old = dc.SelectObject(&numbers);
    dc.TextOut(x, y, number);
    // Has to be measured before the arrow font is selected, or the arrow would be placed by the
    // wrong font's width.
    const int after = x + dc.GetTextExtent(number).cx;
    dc.SelectObject(&arrows);
    dc.TextOut(after, y, CString(1, arrow));
    dc.SelectObject(old);
}

}  // namespace

void DrawSheetDimensions(CDC& dc, CDravikDoc& doc, const SheetDimensionSetup& setup)
{
    CFont numbers;
    numbers.CreateFont(kDimensionTextHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    CFont arrows;
    arrows.CreateFont(kArrowHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, u"Wingdings");
    const COLORREF oldColour = dc.SetTextColor(kDimensionRed);
    const int oldBk = dc.SetBkMode(TRANSPARENT);
    const uint32_t unit = DimensionUnit();
    for (int side = 0; side < 4; ++side) {
        // The limit applies to the sum: a margin of 200 with a bleed of 150 makes 350 and is
        // labelled, though neither reaches 300 alone.
        const int32_t value = setup.margins[side] + setup.bleed;
        if (value < kSmallestLabelledMargin)
            continue;
        const bool across = side == 0 || side == 2;
        const CString number = FormatMeasurement(doc, value, unit, across ? 0 : 1, true, false);
        const char16_t arrow = across ? kHorizontalArrow : kVerticalArrow;
        const int width = DimensionLabelWidth(dc, numbers, arrows, number, arrow);
        // Left and right swap places on a back side.
        const bool nearEdge = (side == 0) != setup.backSide;
        int x = 0;
        int y = 0;
        if (across) {
            // The label at the far edge is set back by its own width: 200 dots wide on a sheet of
            // 2550, it starts at 2345.
            x = nearEdge ? 5 : setup.sheet.cx - width - 5;
            y = setup.pageHeight / 2;
        } else {
            x = setup.sheet.cx / 2 + 35;
            y = side == 1 ? 5 : setup.sheet.cy - kArrowHeight - 5;
        }
        DrawDimensionLabel(dc, numbers, arrows, x, y, number, arrow);
    }
    for (int axis = 0; axis < 2; ++axis) {
        // Tested before the bleeds are added; otherwise a single column or row could be labelled
        // with nothing but its two bleeds.
        if (setup.gaps[axis] == 0)
            continue;
        // The gap lies between cell edges, so one bleed from each neighbour is added to get the
        // distance from trim line to trim line.
        const int32_t value = setup.gaps[axis] + 2 * setup.bleed;
        if (value < kSmallestLabelledMargin)
            continue;
        const bool across = axis == 0;
        const CString number = FormatMeasurement(doc, value, unit, across ? 0 : 1, true, false);
        const int x = across ? setup.firstGap.x : setup.sheet.cx / 2 + 35;
        const int y = across ? setup.pageHeight / 2 : setup.firstGap.y;
        DrawDimensionLabel(dc, numbers, arrows, x, y, number, across ? kHorizontalArrow : kVerticalArrow);
    }
    dc.SetBkMode(oldBk);
    dc.SetTextColor(oldColour);
}

void DrawCellPositionLabel(CDC& dc, CDravikDoc& doc, POINT position)
{
    CFont numbers;
    numbers.CreateFont(kDimensionTextHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    CFont* old = dc.SelectObject(&numbers);
    const COLORREF oldColour = dc.SetTextColor(kDimensionRed);
    const int oldBk = dc.SetBkMode(TRANSPARENT);
    const uint32_t unit = DimensionUnit();
    // The text is formatted from the internal units directly; only the drawing point below is
    // converted to dots.
    const CString text = FormatMeasurement(doc, position.x, unit, 0, true, false) + u","
                         + FormatMeasurement(doc, position.y, unit, 1, true, false);
    dc.TextOut(MilliDotsToDots(position.x) + 50, MilliDotsToDots(position.y) - 50, text);
    dc.SetBkMode(oldBk);
    dc.SetTextColor(oldColour);
    dc.SelectObject(old);
}

CString FormatPageNumberText(std::u16string_view format, int32_t number)
{
    // Only the first run of '#' is replaced, and later ones are copied with the suffix. "Page
    // ###-A" with 7 gives "Page 007-A"; a format without '#' is put whole in front of the number.
    const size_t first = format.find(u'#');
    std::u16string_view prefix = format;
    std::u16string_view suffix;
    size_t digits = 0;
    if (first != std::u16string_view::npos) {
        prefix = format.substr(0, first);
        size_t end = first;
        while (end < format.size() && format[end] == u'#')
            ++end;
        digits = end - first;
        suffix = format.substr(end);
    }
    const std::string text = std::to_string(number);
    CString result(prefix);
    // Zeros are added but digits are never cut: 1234 in a "##" format stays 1234.
    if (text.size() < digits)
        result.append(digits - text.size(), u'0');
    result.append(text.begin(), text.end());
    result.append(suffix);
    return result;
}

void DrawPageNumberStamp(CDC& dc, const PageNumberStamp& stamp, int32_t number, SIZE page,
                         const DesignPlacement* placement)
{
    const CString text = FormatPageNumberText(stamp.format, number);
    const int size = stamp.size == 0 ? 100 : stamp.size;
    const bool active = placement && placement->active;
    // The mask keeps the index into the table below within 0 to 3.
    const int turns = active ? placement->rotation & 3 : 0;
    // Tenths of a degree, counter-clockwise as GDI counts them, so one clockwise quarter turn is
    // 2700.
    static constexpr int kEscapements[] = {0, 2700, 1800, 900};
    CFont font;
    // The size is scaled to a font height in dots: the default 100 gives 48.
    font.CreateFont(size * 300 / 620, 0, kEscapements[turns], kEscapements[turns], FW_NORMAL, 0, 0, 0, 0, 0, 0, 1, 0,
                    stamp.fontName.empty() ? CString(u"Arial") : stamp.fontName.substr(0, 67));
    CFont* oldFont = dc.SelectObject(&font);
    // GDI measures text as if it ran horizontally, so this width suits the unturned positions
    // below even with a turned font.
    const int width = dc.GetTextExtent(text).cx;
    const int w = page.cx;
    const int h = page.cy;
    POINT p{75, 50};
    // The start point is first found on the unturned page. At the bottom, size 100 on a height of
    // 3300 gives y = 3225.
    switch (stamp.position) {
    case 0: p = {(w - width) / 2, h - size + 25}; break;
    case 1: p = {w - width - 50, h - size + 25}; break;
    case 2: p = {(w - width) / 2, 50}; break;
    case 3: p = {w - width - 50, 50}; break;
    case 4: p = {75, 50}; break;
    case 5: p = {75, h - size + 25}; break;
    default: break;
    }
    // Carries the start point along with the turned page; w and h stay the unturned sides. After
    // one quarter turn, (75, 50) on a page 3300 high lands at (3250, 75) from the placement's
    // origin.
    if (active) {
        const int x0 = placement->originX;
        const int y0 = placement->originY;
        switch (turns) {
        case 1: p = {x0 + h - p.y, y0 + p.x}; break;
        case 2: p = {x0 + w - p.x, y0 + h - p.y}; break;
        case 3: p = {x0 + p.y, y0 + w - p.x}; break;
        default: p = {x0 + p.x, y0 + p.y}; break;
        }
    }
    // Both branches yield the colour in force before the text, so the restoring call below needs
    // no condition.
    const COLORREF oldColour = stamp.hasColour ? dc.SetTextColor(stamp.colour) : dc.GetTextColor();
    dc.TextOut(p.x, p.y, text);
    dc.SetTextColor(oldColour);
    dc.SelectObject(oldFont);
}
