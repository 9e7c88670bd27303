/*
 * Computes where the ups, creases and perforations of a sheet lie, and turns mouse points and key
 * presses back into changes of those lines. Geometry is kept in thousandths of a dot, while
 * outlines, lines and hit tests are in dots. Each crease or perforation entry is the distance from
 * the line before it, so changing one entry moves the later lines too. HitTestImposition needs the
 * ups from LayoutImpositionUps, and the item and position it finds feed DraggedCutLineEntry. That
 * result changes nothing until the caller stores it; CheckCutLinePlacement judges the entries
 * already stored in the geometry.
 */
#include "imposition/ImpositionSheet.h"

#include <algorithm>
#include <cstdlib>

#include "core/FileNames.h"
#include "imposition/BackSideTurn.h"
#include "imposition/UpAxis.h"
#include "core/MilliDotsToDots.h"
#include "platform/text/StringCompare.h"
#include "units/Length.h"

// Sizes are portrait, in thousandths of a dot at 300 dots to the inch: Letter, 8.5 by 11 inches,
// is 2550000 by 3300000.
const std::array<NamedSheetSize, 12> NamedSheetSizes{{
    {u"Oficio", 2550000, 3900000},
    {u"Letter", 2550000, 3300000},
    {u"Legal", 2550000, 4200000},
    {u"Ledger", 3300000, 5100000},
    {u"ArchA", 2700000, 3600000},
    {u"ArchB", 3600000, 5400000},
    {u"SuperB", 3900000, 5700000},
    {u"A3", 3507870, 4960625},
    {u"A4", 2480310, 3507870},
    {u"SRA3", 3779522, 5314955},
    {u"SRA4", 2657475, 3779522},
    {u"350x500", 4133853, 5905506},
}};

namespace {

// The cutter's rules (internal units).
constexpr int32_t kImpositionSheetCreaseMinimum = 295275;        // 25 mm
// The least distance from the first perforation to the second.
constexpr int32_t kImpositionSheetSecondPerforation = 590551;    // 50 mm
// How near a perforation may come to either end of the area between the margins.
constexpr int32_t kImpositionSheetWideEdge = 240000;             // 0.8 in, models 1 and 3
constexpr int32_t kImpositionSheetNarrowEdge = 120000;           // 0.4 in
constexpr int32_t kImpositionSheetHitHalfWidth = 8;              // dots
constexpr int32_t kImpositionSheetGrip = 75;                     // dots

bool ImpositionSheetInside(const RECT& r, POINT p)
{
    // Right and bottom are outside, so the empty rectangle of an invalid line contains no point.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

int32_t ImpositionSheetAtLeastOne(int32_t v)
{
    // A grid with no rows or columns set still counts as one up.
    return v < 1 ? 1 : v;
}

// The sum of the entries before `index` plus the entry itself and the bleed.
int32_t ImpositionSheetCumulative(const std::vector<int32_t>& entries, int index, int32_t bleed)
{
    int64_t sum = bleed;
    // An index of -1 skips the loop and returns the bleed alone, which DraggedCutLineEntry relies
    // on for the first line of a list.
    for (int i = 0; i <= index && i < static_cast<int>(entries.size()); ++i)
        sum += entries[static_cast<size_t>(i)];
    return static_cast<int32_t>(sum);
}

// How far the column (or row) of `position` lies from the first, as the
// ups are laid out.
int64_t ImpositionSheetOffsetH(const ImpositionSheetGeometry& g, int position)
{
    const UpAxis across{g.sheetWidth, g.upWidth, g.marginLeft, g.marginRight, g.gapH, g.bleed,
                        ImpositionSheetAtLeastOne(g.columns)};
    // The front's margins serve for a back as well, because the callers mirror the finished
    // distance afterwards.
    return UpAxisStart(across, position) - g.marginLeft;
}

int64_t ImpositionSheetOffsetV(const ImpositionSheetGeometry& g, int position)
{
    const UpAxis down{g.sheetHeight, g.upHeight, g.marginTop, g.marginBottom, g.gapV, g.bleed,
                      ImpositionSheetAtLeastOne(g.rows)};
    return UpAxisStart(down, position) - g.marginTop;
}

// A back is laid out as the sheet's turn brings its front round: mirrored
// head over heels, or side to side.
bool ImpositionSheetRowsMirrored(const ImpositionSheetGeometry& g)
{
    return g.backSide && BackSideMirrorsRows(g.duplexMode, g.sheetWidth, g.sheetHeight);
}

bool ImpositionSheetColumnsMirrored(const ImpositionSheetGeometry& g)
{
    // A back is mirrored in exactly one of the two ways, a front in neither.
    return g.backSide && !ImpositionSheetRowsMirrored(g);
}

// A horizontal line's place (dots) from its distance below the top of the
// front: a back mirrored head over heels has it that far above the bottom.
int32_t ImpositionSheetHorizontalAt(const ImpositionSheetGeometry& g, int64_t fromTop)
{
    const int64_t y = ImpositionSheetRowsMirrored(g) ? g.sheetHeight - fromTop : fromTop;
    return MilliDotsToDots(static_cast<int32_t>(y));
}

// A perforation that is not across runs vertically, measured from the right.
bool ImpositionSheetFromRight(const ImpositionSheetGeometry& g, int16_t item)
{
    return IsPerforationItem(g, item) && !CutLinesAcross(g);
}

bool ImpositionSheetVerticalItem(const ImpositionSheetGeometry& g, int16_t item)
{
    return IsCreaseItem(g, item) ? CutLinesAcross(g) : !CutLinesAcross(g);
}

}  // namespace

bool LookupNamedSheetSize(std::u16string_view name, int32_t& width, int32_t& height)
{
    // The outputs are written on a match only, so the caller's values survive an unknown name.
    for (auto row = NamedSheetSizes.rbegin(); row != NamedSheetSizes.rend(); ++row) {
        if (platform::EqualsNoCase(name, row->name)) {
            width = row->width;
            height = row->height;
            return true;
        }
    }
    return false;
}

bool HasDtdExtension(std::u16string_view fileName)
{
    return platform::EqualsNoCase(SplitFileExtension(fileName).extension, u"DTD");
}

int32_t CutterTypeOfTemplateNumber(int32_t documentType, int32_t templateNumber)
{
    if (documentType != 0)
        return documentType;
    // A document type of 0 leaves the choice to the number: 553 gives 9, 552 gives 5, and 0 or
    // less gives 0.
    if (templateNumber > 552)
        return 9;
    return templateNumber >= 1 ? 5 : 0;
}

int32_t ImpositionGapOfStored(int32_t stored, int32_t upSize, int32_t bleed)
{
    return UpGapOfStored(stored, upSize, bleed);
}

int ImpositionUpCount(const ImpositionSheetGeometry& g)
{
    // Custom positions count only as far as both coordinate lists reach, which keeps the indexing
    // in LayoutImpositionUps within them. A grid has at least one up, but custom lists may give
    // none.
    const size_t n = g.custom ? std::min(g.customX.size(), g.customY.size())
                              : static_cast<size_t>(ImpositionSheetAtLeastOne(g.rows)) *
                                    static_cast<size_t>(ImpositionSheetAtLeastOne(g.columns));
    return static_cast<int>(std::min<size_t>(n, kImpositionMaxUps));
}

std::vector<ImpositionPageLocations> LayoutImpositionUps(const ImpositionSheetGeometry& g)
{
    const int n = ImpositionUpCount(g);
    const int rows = ImpositionSheetAtLeastOne(g.rows);
    const int columns = ImpositionSheetAtLeastOne(g.columns);
    // The ups lie where the output run puts them: a grid without a gap
    // spreads them evenly between the margins; the back is laid out from
    // the margin the sheet's turn brings to the left or the top.
    const bool columnsMirrored = ImpositionSheetColumnsMirrored(g);
    const bool rowsMirrored = ImpositionSheetRowsMirrored(g);
    const int32_t startX = columnsMirrored ? g.marginRight : g.marginLeft;
    const int32_t endX = columnsMirrored ? g.marginLeft : g.marginRight;
    const int32_t startY = rowsMirrored ? g.marginBottom : g.marginTop;
    const int32_t endY = rowsMirrored ? g.marginTop : g.marginBottom;
    const UpAxis across{g.sheetWidth, g.upWidth, startX, endX, g.gapH, g.bleed, columns};
    const UpAxis down{g.sheetHeight, g.upHeight, startY, endY, g.gapV, g.bleed, rows};
    std::vector<ImpositionPageLocations> ups;
    ups.reserve(static_cast<size_t>(n));
    int c = 0, w = 0;
    // Reversal only turns the direction within a line; the lines themselves are still taken from
    // the first. With 2 rows and 3 columns numbered across, the columns run 2, 1, 0 in row 0, then
    // 2, 1, 0 in row 1.
    if (g.reversed) {
        if (g.numberedDown)
            w = rows - 1;
        else
            c = columns - 1;
    }
    const int step = g.reversed ? -1 : 1;
    for (int i = 0; i < n; ++i) {
        ImpositionPageLocations up;
        up.sheetOrientation = g.sheetOrientation;
        if (g.custom) {
            const auto k = static_cast<size_t>(i);
            up.x = g.customX[k];
            up.y = g.customY[k];
            // Custom places are used as stored, without mirroring. An up beyond the rotation list
            // gets 0, and the mask keeps a rotation within 0 to 3.
            up.rotation = k < g.customRotations.size() ? static_cast<uint32_t>(g.customRotations[k]) & 3 : 0;
        } else {
            up.x = static_cast<int32_t>(UpAxisStart(across, c));
            up.y = static_cast<int32_t>(UpAxisStart(down, w));
            up.rotation = g.pageOrientation;
            int& stepped = g.numberedDown ? w : c;
            int& carried = g.numberedDown ? c : w;
            const int extent = g.numberedDown ? rows : columns;
            stepped += step;
            if (stepped < 0 || stepped >= extent) {
                stepped = g.reversed ? extent - 1 : 0;
                ++carried;
            }
        }
        ups.push_back(up);
    }
    return ups;
}

uint32_t UpOutlineQuarter(uint32_t pageOrientation, uint32_t rotation)
{
    // The difference is taken modulo four: orientation 1 with rotation 3 gives -2, which becomes
    // 2.
    int q = static_cast<int>(pageOrientation & 3) - static_cast<int>(rotation & 3);
    if (q < 0)
        q += 4;
    return static_cast<uint32_t>(q);
}

RECT UpOutlineRect(POINT a, SIZE up, uint32_t quarter)
{
    // The point is the up's own top left corner, which the turn makes another corner of the
    // outline. An up of 300 by 200 at (500, 100) with quarter 1 swaps its sides and extends left
    // and down, giving {300, 100, 500, 400}.
    const int32_t w = (quarter & 1) ? up.cy : up.cx;
    const int32_t h = (quarter & 1) ? up.cx : up.cy;
    switch (quarter & 3) {
    case 1: return {a.x - w, a.y, a.x, a.y + h};
    case 2: return {a.x - w, a.y - h, a.x, a.y};
    case 3: return {a.x, a.y - h, a.x + w, a.y};
    default: return {a.x, a.y, a.x + w, a.y + h};
    }
}

POINT UpNumberOffset(uint32_t quarter)
{
    static constexpr POINT kOffsets[4] = {{0, -2}, {-3, -5}, {-10, 2}, {17, 5}};
    return kOffsets[quarter & 3];
}

SIZE ImpositionUpExtent(const ImpositionSheetGeometry& g, uint32_t rotation)
{
    // Sorting the sides first makes the result independent of how the displayed size is turned;
    // only an odd rotation puts the shorter side across.
    const int32_t longer = MilliDotsToDots(std::max(g.displayedWidth, g.displayedHeight));
    const int32_t shorter = MilliDotsToDots(std::min(g.displayedWidth, g.displayedHeight));
    return (rotation & 1) ? SIZE{shorter, longer} : SIZE{longer, shorter};
}

bool CutLinesAcross(const ImpositionSheetGeometry& g)
{
    // When true, creases run vertically and perforations horizontally; when false, the reverse. A
    // set crease direction with an odd orientation gives true, and so does a clear one with an
    // even orientation.
    return g.creaseDirection == ((g.sheetOrientation & 1) != 0);
}

int CreaseRepeats(const ImpositionSheetGeometry& g)
{
    return ImpositionSheetAtLeastOne(g.creasesOverRows ? g.rows : g.columns);
}

int PerforationRepeats(const ImpositionSheetGeometry& g)
{
    // The opposite choice to CreaseRepeats, so the two kinds of line repeat along different axes
    // of the grid.
    return ImpositionSheetAtLeastOne(g.creasesOverRows ? g.columns : g.rows);
}

CutLine CreaseLine(const ImpositionSheetGeometry& g, int crease, int position)
{
    CutLine line;
    if (crease < 0 || crease >= static_cast<int>(g.creases.size()))
        return line;
    line.valid = true;
    // With entries 600000 and 300000, no bleed, a left margin of 100000 and no column offset, the
    // second vertical crease lies 1000000 from the left, at 1000 dots. On a back mirrored side to
    // side and 2550000 wide it is at 1550.
    const int32_t cum = ImpositionSheetCumulative(g.creases, crease, g.bleed);
    line.vertical = CutLinesAcross(g);
    if (line.vertical) {
        // Measured from the left of the front; a back turned side to side has
        // it that far from the right.
        const int64_t fromLeft = ImpositionSheetOffsetH(g, position) + g.marginLeft + cum;
        const int64_t x = ImpositionSheetColumnsMirrored(g) ? g.sheetWidth - fromLeft : fromLeft;
        line.at = MilliDotsToDots(static_cast<int32_t>(x));
        line.span = {line.at, 0, line.at, MilliDotsToDots(g.sheetHeight)};
    } else {
        line.at = ImpositionSheetHorizontalAt(g, ImpositionSheetOffsetV(g, position) + g.marginTop + cum);
        line.span = {0, line.at, MilliDotsToDots(g.sheetWidth), line.at};
    }
    return line;
}

CutLine PerforationLine(const ImpositionSheetGeometry& g, int perforation, int position)
{
    CutLine line;
    if (perforation < 0 || perforation >= static_cast<int>(g.perforations.size()))
        return line;
    line.valid = true;
    const int32_t cum = ImpositionSheetCumulative(g.perforations, perforation, g.bleed);
    line.vertical = !CutLinesAcross(g);
    if (!line.vertical) {
        line.at = ImpositionSheetHorizontalAt(g, ImpositionSheetOffsetV(g, position) + g.marginTop + cum);
        line.span = {0, line.at, MilliDotsToDots(g.sheetWidth), line.at};
    } else {
        // Position 0 is the column nearest the right edge of the front. With a width of 2550000
        // and a distance of 400000, the line is at 2150 dots on the front and at 400 on a back
        // mirrored side to side.
        const auto v = static_cast<int32_t>(ImpositionSheetOffsetH(g, position) + g.marginRight + cum);
        line.at = MilliDotsToDots(ImpositionSheetColumnsMirrored(g) ? v : g.sheetWidth - v);
        line.span = {line.at, 0, line.at, MilliDotsToDots(g.sheetHeight)};
    }
    return line;
}

RECT CutLineHitRect(const CutLine& line)
{
    if (!line.valid)
        return {};
    const int32_t d = kImpositionSheetHitHalfWidth;
    // A vertical line at 1000 is caught from 992 to 1007, the right side being excluded.
    return {line.span.left - d, line.span.top - d, line.span.right + d, line.span.bottom + d};
}

bool IsCreaseItem(const ImpositionSheetGeometry& g, int16_t item)
{
    // Items number the creases from -2 downwards and the perforations after them: with two
    // creases, -2 and -3 are creases and -4 is the first perforation. An up's index would also
    // pass the size comparison, so IsCutLineItem has to be asked as well.
    return IsCutLineItem(item) && -2 - item < static_cast<int>(g.creases.size());
}

bool IsPerforationItem(const ImpositionSheetGeometry& g, int16_t item)
{
    const int k = -2 - item - static_cast<int>(g.creases.size());
    return IsCutLineItem(item) && k >= 0 && k < static_cast<int>(g.perforations.size());
}

int CutLineIndexOfItem(const ImpositionSheetGeometry& g, int16_t item)
{
    if (IsCreaseItem(g, item))
        return -2 - item;
    if (IsPerforationItem(g, item))
        return -2 - item - static_cast<int>(g.creases.size());
    return -1;
}

ImpositionHit HitTestImposition(const ImpositionSheetGeometry& g, const std::vector<ImpositionPageLocations>& ups,
                                int16_t selected, POINT p)
{
    // Cut lines are tested before the ups they cross, since an up's outline would otherwise take
    // every point on them. Each repeat is tried, and the one hit is returned as the position that
    // DraggedCutLineEntry needs.
    const int creases = static_cast<int>(g.creases.size());
    for (int k = 0; k < creases; ++k)
        for (int j = 0; j < CreaseRepeats(g); ++j)
            if (ImpositionSheetInside(CutLineHitRect(CreaseLine(g, k, j)), p))
                return {static_cast<int16_t>(-2 - k), j};
    for (int k = 0; k < static_cast<int>(g.perforations.size()); ++k)
        for (int j = 0; j < PerforationRepeats(g); ++j)
            if (ImpositionSheetInside(CutLineHitRect(PerforationLine(g, k, j)), p))
                return {static_cast<int16_t>(-2 - creases - k), j};
    // Ups are found where they are drawn: the selected one first, then the
    // folded corner of each, then the whole outline of each.
    const auto outline = [&g, &ups](size_t i) {
        const ImpositionPageLocations& up = ups[i];
        const uint32_t q = UpOutlineQuarter(g.pageOrientation, up.rotation);
        return UpOutlineRect({MilliDotsToDots(up.x), MilliDotsToDots(up.y)},
                             {MilliDotsToDots(g.upWidth), MilliDotsToDots(g.upHeight)}, q);
    };
    if (selected >= 0 && static_cast<size_t>(selected) < ups.size() &&
        ImpositionSheetInside(outline(static_cast<size_t>(selected)), p))
        return {selected, 0};
    for (size_t i = 0; i < ups.size(); ++i) {
        const POINT a{MilliDotsToDots(ups[i].x), MilliDotsToDots(ups[i].y)};
        const RECT r = outline(i);
        // Shifts the square so that it lies inside the outline at the anchor corner: for outline
        // {300, 100, 500, 400} anchored at (500, 100) it is {425, 100, 500, 175}.
        const int32_t gx = a.x == r.left ? a.x : a.x - kImpositionSheetGrip;
        const int32_t gy = a.y == r.top ? a.y : a.y - kImpositionSheetGrip;
        if (ImpositionSheetInside({gx, gy, gx + kImpositionSheetGrip, gy + kImpositionSheetGrip}, p))
            return {static_cast<int16_t>(i), 0};
    }
    for (size_t i = 0; i < ups.size(); ++i)
        if (ImpositionSheetInside(outline(i), p))
            return {static_cast<int16_t>(i), 0};
    return {};
}

int32_t DraggedCutLineEntry(const ImpositionSheetGeometry& g, int16_t item, int position, POINT mouse)
{
    const bool crease = IsCreaseItem(g, item);
    const int k = CutLineIndexOfItem(g, item);
    if (k < 0)
        return 0;
    const std::vector<int32_t>& entries = crease ? g.creases : g.perforations;
    // The entry is what remains after undoing the sums of CreaseLine and PerforationLine. For the
    // second of the creases 600000 and 300000, with no bleed or column offset and a left margin of
    // 100000, a front mouse x of 1100 dots gives 1100000 - 100000 - 600000 = 400000.
    const int32_t before = ImpositionSheetCumulative(entries, k - 1, g.bleed);
    const int64_t mx = Length::FromDots(mouse.x).WideMilliDots();
    const int64_t my = Length::FromDots(mouse.y).WideMilliDots();
    int64_t entry;
    if (ImpositionSheetFromRight(g, item)) {
        const int64_t fromRight = ImpositionSheetColumnsMirrored(g) ? mx : g.sheetWidth - mx;
        entry = fromRight - ImpositionSheetOffsetH(g, position) - g.marginRight - before;
    } else if (ImpositionSheetVerticalItem(g, item)) {
        const int64_t fromLeft = ImpositionSheetColumnsMirrored(g) ? g.sheetWidth - mx : mx;
        entry = fromLeft - ImpositionSheetOffsetH(g, position) - g.marginLeft - before;
    } else {
        const int64_t fromTop = ImpositionSheetRowsMirrored(g) ? g.sheetHeight - my : my;
        entry = fromTop - ImpositionSheetOffsetV(g, position) - g.marginTop - before;
    }
    // A line dragged past the one before it gives a negative entry, which is returned as it is.
    return static_cast<int32_t>(std::clamp<int64_t>(entry, INT32_MIN, INT32_MAX));
}

uint32_t CheckCutLinePlacement(const ImpositionSheetGeometry& g, int16_t item, uint32_t cutterModel)
{
    const bool wide = cutterModel == 1 || cutterModel == 3;
    if (IsCreaseItem(g, item))
        return !g.creases.empty() && g.creases[0] < kImpositionSheetCreaseMinimum ? 61300u : 0u;
    if (!IsPerforationItem(g, item))
        return 0;
    const int64_t edge = wide ? kImpositionSheetWideEdge : kImpositionSheetNarrowEdge;
    const bool horizontal = CutLinesAcross(g);
    // Limits apply between the margins. A height of 3300000 with margins of 75000 leaves 3150000,
    // so with the narrow edge a first horizontal perforation may lie from 120000 to 3030000.
    const int64_t extent = horizontal ? int64_t{g.sheetHeight} - g.marginTop - g.marginBottom
                                      : int64_t{g.sheetWidth} - g.marginLeft - g.marginRight;
    const std::vector<int32_t>& p = g.perforations;
    bool rejected;
    if (CutLineIndexOfItem(g, item) == 0)
        rejected = p[0] < edge || p[0] > extent - edge;
    else
        rejected = p[0] < edge || p[1] < kImpositionSheetSecondPerforation || int64_t{p[0]} + p[1] > extent - edge;
    if (!rejected)
        return 0;
    return wide ? 61301u : 61302u;
}

bool DeleteCutLineEntry(std::vector<int32_t>& entries, int index)
{
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return false;
    // The next entry takes over the removed distance, so later lines stay in place: deleting the
    // first of 100, 200, 300 leaves 300, 300, with lines still at 300 and 600.
    const int32_t removed = entries[static_cast<size_t>(index)];
    entries.erase(entries.begin() + index);
    if (index < static_cast<int>(entries.size()))
        entries[static_cast<size_t>(index)] += removed;
    return true;
}

bool NudgeCutLineEntry(ImpositionSheetGeometry& g, int16_t item, unsigned key, int32_t stepDots)
{
    const int k = CutLineIndexOfItem(g, item);
    if (k < 0)
        return false;
    std::vector<int32_t>& entries = IsCreaseItem(g, item) ? g.creases : g.perforations;
    const int32_t step = Length::FromDots(stepDots).MilliDots();
    int32_t change = 0;
    // Only the keys that move the line sideways to its own run count; Up on a vertical line leaves
    // the change at 0 and returns false.
    if (ImpositionSheetVerticalItem(g, item)) {
        if (key == kImpositionKeyLeft)
            change = -step;
        else if (key == kImpositionKeyRight)
            change = step;
        // Measured from the right edge on screen (a perforation of the front,
        // a crease of a back mirrored side to side), the line moves the other way.
        if (ImpositionSheetFromRight(g, item) != ImpositionSheetColumnsMirrored(g))
            change = -change;
    } else {
        if (key == kImpositionKeyUp)
            change = -step;
        else if (key == kImpositionKeyDown)
            change = step;
        // Measured from the bottom of a back turned head over heels, likewise.
        if (ImpositionSheetRowsMirrored(g))
            change = -change;
    }
    if (change == 0)
        return false;
    // No limit is applied to the new entry; that is a separate call to CheckCutLinePlacement.
    entries[static_cast<size_t>(k)] += change;
    return true;
}
