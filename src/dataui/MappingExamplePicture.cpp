/*
 * Draws a two-column table of sample field names into an image in memory, in its state before or
 * after the user's correction. A first pass on a one-pixel surface only measures the names, which
 * gives the column width. The image is then created at its final size and painted cell by cell,
 * headings first. Both stages share the width and the row count, so the two pictures have the same
 * size.
 */
#include "dataui/MappingExamplePicture.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "dataui/CDataFieldMapping.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/painter/PainterLibrary.h"

namespace {

// One line of the table; an empty `previous` means that the new field has no counterpart.
struct MappingExampleRow {
    std::u16string_view previous;
    std::u16string_view next;
};

// The new file calls the name and address otherwise and brings its columns
// in another order; the previous form had no country.
constexpr MappingExampleRow kMappingExampleBefore[] = {
    {u"NAME", u"FULL NAME"}, {u"STREET", u"ADDRESS"}, {u"ZIP", u"CITY"}, {u"CITY", u"POSTCODE"}, {u"", u"COUNTRY"},
};
// Differs from the table above only in that ZIP and CITY have changed places on the previous side;
// the new side keeps its order.
constexpr MappingExampleRow kMappingExampleAfter[] = {
    {u"NAME", u"FULL NAME"}, {u"STREET", u"ADDRESS"}, {u"CITY", u"CITY"}, {u"ZIP", u"POSTCODE"}, {u"", u"COUNTRY"},
};
// The row whose previous name the user moved (Down, once).
constexpr int kMappingExampleMovedRow = 2;

constexpr int kMappingExampleRowHeight = 18;
constexpr int kMappingExampleTextInset = 4;
constexpr COLORREF kMappingExampleGrid = RGB(192, 192, 192);
constexpr COLORREF kMappingExampleHeading = RGB(236, 236, 236);
constexpr COLORREF kMappingExampleMoved = RGB(204, 232, 255);

void PaintMappingExampleCell(CDC& dc, const CRect& cell, std::u16string_view text, COLORREF fill)
{
    // The fill goes first because the frame is drawn over it. Rectangle leaves out its right and
    // bottom edge, so the added 1 puts the line on the first pixel of the neighbouring cell and
    // adjoining cells share one grid line. The caller must have selected a null brush, or the
    // rectangle would paint over the fill.
    dc.FillSolidRect(&cell, fill);
    dc.Rectangle(cell.left, cell.top, cell.right + 1, cell.bottom + 1);
    CRect inner = cell;
    inner.DeflateRect(kMappingExampleTextInset, 0);
    dc.DrawText(CString(text), &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

// The width of a column that shows each of its texts whole.
int MappingExampleColumnWidth(CDC& dc, std::span<const MappingExampleRow> rows)
{
    int widest = std::max(dc.GetTextExtent(CString(CDataFieldMapping::kPreviousNamesHeading)).cx,
                          dc.GetTextExtent(CString(CDataFieldMapping::kNewNamesHeading)).cx);
    for (const MappingExampleRow& row : rows)
        widest = std::max({widest, dc.GetTextExtent(CString(row.previous)).cx, dc.GetTextExtent(CString(row.next)).cx});
    // Room for the inset on both sides, plus two pixels for the grid lines.
    return widest + 2 * kMappingExampleTextInset + 2;
}

void PaintMappingExampleTable(CDC& dc, std::span<const MappingExampleRow> rows, MappingExampleStage stage, int column)
{
    // Row 0 holds the headings, so entry i is drawn in row i + 1: the moved entry 2 is in row 3,
    // from y = 54 to 72.
    const auto row = [&](int index) {
        const int top = index * kMappingExampleRowHeight;
        return std::pair{CRect(0, top, column, top + kMappingExampleRowHeight),
                         CRect(column, top, 2 * column, top + kMappingExampleRowHeight)};
    };
    const auto [previousHeading, newHeading] = row(0);
    PaintMappingExampleCell(dc, previousHeading, CDataFieldMapping::kPreviousNamesHeading, kMappingExampleHeading);
    PaintMappingExampleCell(dc, newHeading, CDataFieldMapping::kNewNamesHeading, kMappingExampleHeading);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto [previous, next] = row(static_cast<int>(i) + 1);
        // Only the previous name is tinted, since the user moves that side and the new names stay
        // put.
        const bool moved = stage == MappingExampleStage::After && static_cast<int>(i) == kMappingExampleMovedRow;
        PaintMappingExampleCell(dc, previous, rows[i].previous, moved ? kMappingExampleMoved : RGB(255, 255, 255));
        PaintMappingExampleCell(dc, next, rows[i].next, RGB(255, 255, 255));
    }
}

}  // namespace

std::shared_ptr<platform::PixelImage> PaintMappingExample(MappingExampleStage stage)
{
    const std::span<const MappingExampleRow> rows =
        stage == MappingExampleStage::Before ? std::span(kMappingExampleBefore) : std::span(kMappingExampleAfter);
    CFont font;
    // The size is in tenths of a point, so 80 means 8 points.
    font.CreatePointFont(80, u"Sans");
    // Measured first: the picture is as big as the table that shows the names whole.
    auto measure = std::make_shared<platform::PixelImage>(1, 1, RGB(255, 255, 255));
    CDC measuring(platform::MakePixelSurface(measure));
    measuring.SelectObject(&font);
    // The first table serves for both stages, as the second holds the same names in another order.
    const int column = MappingExampleColumnWidth(measuring, std::span(kMappingExampleBefore));
    // Five entries and the heading give 6 * 18 + 1 = 109 pixels; the extra one holds the bottom
    // grid line, as the one in the width holds the right one.
    const int tableHeight = (static_cast<int>(rows.size()) + 1) * kMappingExampleRowHeight + 1;
    auto picture = std::make_shared<platform::PixelImage>(2 * column + 1, tableHeight, RGB(255, 255, 255));
    CDC dc(platform::MakePixelSurface(picture));
    CPen grid(PS_SOLID, 1, kMappingExampleGrid);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    CFont* oldFont = dc.SelectObject(&font);
    CPen* oldPen = dc.SelectObject(&grid);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    PaintMappingExampleTable(dc, rows, stage, column);
    // The pen is declared after `dc` and so destroyed before it; it must be out of the context by
    // then.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    if (oldBrush)
        dc.SelectObject(oldBrush);
    return picture;
}
