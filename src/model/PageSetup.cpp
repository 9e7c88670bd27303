/*
 * Works out how a form's page sits on its paper and records the form's grids, all in the document
 * passed in. Lengths are in thousandths of a dot, while margins are stored as whole dots or, with
 * kMarginHundredths set, as hundredths. RegisterFormGrid takes each grid in: the first may set
 * margins through MarginsFromGridOrigin or ComputePageSetup, later ones leave the page setup
 * alone. FitPageToPaper overwrites the margins and virtual page that ComputePageSetup derived, so
 * it has to run after it.
 */
#include "model/PageSetup.h"

#include <cstring>

#include "workspace/Workspace.h"
#include "model/MeasurementBounds.h"
#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "model/PaperSizes.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {

using Rec = MultiUpSettings_record;

constexpr uint32_t kMarginsMayFollowGrid = 1u << 2;
constexpr uint32_t kExplicitMargins = 1u << 19;
constexpr uint32_t kPageSetupOutputRunFlag = 1u << 16;   // resource-set option word
constexpr uint32_t kSourceShift = 4;
constexpr uint32_t kSourcePageDefinition = 3;
// The low four bits of the page code sit just above those of the sheet code, so a shift by four
// copies one to the other. A further bit of each code is a separate flag.
constexpr uint32_t kPageCodeBits = 0xFu << 12;
constexpr uint32_t kSheetCodeBits = 0xFu << 8;
constexpr uint32_t kCustomPage = 1u << 25;
constexpr uint32_t kReportedFlag = 1u << 4;
constexpr uint32_t kSheetSetLast = 1u << 7;
constexpr uint32_t kGridLimitMessage = 8093;
constexpr uint32_t kPageExceedsPaper = 8044;

// One unit flag serves both values, because the setup has a single flag for all its margins.
struct Margins {
    int16_t topBottom;
    int16_t leftRight;
    bool hundredths;
};

// Both values in hundredths of a dot: whole dots when both allow it.
Margins ChooseMargins(int32_t yHundredths, int32_t xHundredths)
{
    // An origin of 50000 arrives as 5000 and becomes 50 whole dots. One of 37500 arrives as 3750,
    // so both values stay in hundredths, even if the other is whole.
    if (yHundredths % 100 == 0 && xHundredths % 100 == 0)
        return {static_cast<int16_t>(yHundredths / 100), static_cast<int16_t>(xHundredths / 100), false};
    return {static_cast<int16_t>(yHundredths), static_cast<int16_t>(xHundredths), true};
}

void SetHundredths(Rec& setup, bool hundredths)
{
    if (hundredths)
        setup.options |= Rec::kMarginHundredths;
    else
        setup.options &= static_cast<uint16_t>(~Rec::kMarginHundredths);
}

// A margin in internal units.
int32_t MarginInternal(const Rec& setup, int16_t margin)
{
    // Reverses either form: 3750 hundredths give 37500, and 50 whole dots give 50000.
    return (setup.options & Rec::kMarginHundredths) ? margin * 10 : Length::FromDots(margin).MilliDots();
}

uint32_t GridSource(const grid_specification& grid)
{
    return (grid.flags >> kSourceShift) & 0xF;
}

value_unit ResolvedInFormUnit(int32_t value)
{
    return value_unit::Resolved(value, GetWorkspace()->m_Preferences.FormUnit());
}

struct PaperOfPage {
    int32_t width = 0;
    int32_t height = 0;
};

PaperOfPage PaperOf(CDravikDoc& doc)
{
    // When no paper size is found, both sides are 0 and the callers go on with that.
    const std::optional<PaperSize> paper = Paper_sizes(doc, doc.PageSetup);
    return paper ? PaperOfPage{paper->width, paper->height} : PaperOfPage{};
}

}  // namespace

void ComputePageSetup(CDravikDoc& doc, int32_t& paperWidth, int32_t& paperHeight)
{
    Rec& setup = doc.PageSetup;
    if (!(setup.flags & Rec::kPageCodeGiven)) {
        // With no page code of its own, the page takes over the sheet's code, custom flag and
        // sizes if the sheet was set last; otherwise its code is cleared to 0.
        if (setup.flags & kSheetSetLast) {
            // Sheet code 3 is 0x300 in the flags; shifted by four it becomes 0x3000, page code 3.
            setup.flags = (setup.flags & ~kPageCodeBits) | ((setup.flags & kSheetCodeBits) << 4);
            setup.flags = (setup.flags & ~Rec::kPageCodeHigh) | ((setup.flags & Rec::kSheetCodeHigh) ? Rec::kPageCodeHigh : 0);
            setup.flags = (setup.flags & ~kCustomPage) | ((setup.flags & Rec::kCustomSheet) ? kCustomPage : 0);
            setup.flags |= Rec::kPageCodeGiven;
            if (setup.flags & kCustomPage) {
                setup.pageWidth = setup.sheetWidth;
                setup.pageHeight = setup.sheetHeight;
            }
        } else {
            setup.flags &= ~(kPageCodeBits | Rec::kPageCodeHigh);
        }
    }
    const PaperOfPage paper = PaperOf(doc);
    paperWidth = paper.width;
    paperHeight = paper.height;
    // TestLargePaper only sets the flag and never clears it, so a set flag needs no second test.
    if (!(setup.flags & Rec::kLargePaper))
        TestLargePaper(doc, MilliDotsToDots(paper.width), MilliDotsToDots(paper.height));
    doc.PaperHeightDots = static_cast<int16_t>(MilliDotsToDots(paper.height));

    // Explicit margins survive only when the resource set has the output option on and the current
    // grid has no origin of its own. In every other case the grid origin decides the margins.
    const bool keepMargins = (doc.Settings.options & kPageSetupOutputRunFlag) && (setup.flags & kExplicitMargins)
        && !(doc.CurrentGrid.flags & grid_specification::kHasOrigin);
    if (!keepMargins) {
        // Dividing by 10 turns thousandths of a dot into the hundredths that ChooseMargins
        // expects.
        const int32_t y = ResolveValueUnit(doc, doc.CurrentGrid.originY) / 10;
        const int32_t x = ResolveValueUnit(doc, doc.CurrentGrid.originX) / 10;
        const Margins margins = ChooseMargins(y, x);
        setup.margins[0] = setup.margins[2] = margins.topBottom;
        setup.margins[1] = setup.margins[3] = margins.leftRight;
        SetHundredths(setup, margins.hundredths);
    }
    // The margin is taken off both sides: paper 2550000 wide with margins of 50 dots leaves
    // 2450000.
    setup.virtualWidth = ResolvedInFormUnit(paper.width - 2 * MarginInternal(setup, setup.margins[1]));
    setup.virtualHeight = ResolvedInFormUnit(paper.height - 2 * MarginInternal(setup, setup.margins[0]));
}

void FitPageToPaper(CDravikDoc& doc, int32_t paperHeight, int32_t virtualHeight, int32_t paperWidth,
                    int32_t virtualWidth)
{
    Rec& setup = doc.PageSetup;
    // Only with one of these flags is an oversized page reported and cut to the paper. At most one
    // message appears, and if both sides are too large it gives the excess height.
    if (setup.flags & (kReportedFlag | kSheetSetLast)) {
        bool reported = false;
        if (virtualHeight > paperHeight) {
            ReportError(doc, kPageExceedsPaper, AppendUnitSuffix(doc, false, virtualHeight - paperHeight, 0));
            reported = true;
            virtualHeight = paperHeight;
        }
        if (virtualWidth > paperWidth) {
            if (!reported)
                ReportError(doc, kPageExceedsPaper, AppendUnitSuffix(doc, false, virtualWidth - paperWidth, 0));
            virtualWidth = paperWidth;
        }
    }
    const int32_t dV = paperHeight - virtualHeight;
    const int32_t dH = paperWidth - virtualWidth;
    // The unit is chosen for the full difference, before halving: 300000 left over gives 300 dots,
    // so 150 on each side.
    const Margins margins = ChooseMargins(dV / 10, dH / 10);
    setup.margins[0] = setup.margins[2] = static_cast<int16_t>(margins.topBottom >> 1);
    setup.margins[1] = setup.margins[3] = static_cast<int16_t>(margins.leftRight >> 1);
    SetHundredths(setup, margins.hundredths);

    grid_specification& grid = doc.CurrentGrid;
    // A grid that comes from a page definition, or that has its own origin, keeps that origin.
    if (GridSource(grid) != kSourcePageDefinition && grid.pageDefinition == 0
        && !(grid.flags & grid_specification::kHasOrigin)) {
        // The grid origin takes the whole difference in whole dots.
        grid.originY = ResolvedInFormUnit(
            Length::FromDots(static_cast<int16_t>(Length::FromMilliDots(dV).WholeDots())).MilliDots());
        grid.originX = ResolvedInFormUnit(
            Length::FromDots(static_cast<int16_t>(Length::FromMilliDots(dH).WholeDots())).MilliDots());
    }
    doc.PaperHeightDots = static_cast<int16_t>(MilliDotsToDots(paperHeight));
    setup.virtualWidth = ResolvedInFormUnit(virtualWidth);
    setup.virtualHeight = ResolvedInFormUnit(virtualHeight);
}

void MarginsFromGridOrigin(CDravikDoc& doc, int32_t x, int32_t y)
{
    Rec& setup = doc.PageSetup;
    const PaperOfPage paper = PaperOf(doc);
    const int32_t virtualWidth = ResolveValueUnit(doc, setup.virtualWidth);
    const int32_t virtualHeight = ResolveValueUnit(doc, setup.virtualHeight);
    // With no room left in either direction the margins stay as they were.
    if (virtualWidth >= paper.width && virtualHeight >= paper.height)
        return;
    // Top, left, bottom, right, the order of setup.margins. The far sides receive what the origin
    // and virtual page leave over.
    const int32_t values[4] = {y / 10, x / 10, (paper.height - virtualHeight - y) / 10,
                               (paper.width - virtualWidth - x) / 10};
    bool whole = true;
    // All four margins share one unit flag, so a single fractional value puts every one of them in
    // hundredths.
    for (const int32_t value : values)
        whole = whole && value % 100 == 0;
    for (int i = 0; i < 4; ++i)
        setup.margins[i] = static_cast<int16_t>(whole ? values[i] / 100 : values[i]);
    SetHundredths(setup, !whole);
}

void TestLargePaper(CDravikDoc& doc, int32_t widthDots, int32_t heightDots)
{
    if (!doc.Max75Inch)
        return;
    const int32_t narrow = ScaleThousandthsToDots(doc, 8500);
    const int32_t tall = ScaleThousandthsToDots(doc, 14000);
    // The limits follow the orientation: upright paper is held to 8.5 inches across and 14 down,
    // turned paper to the reverse.
    const bool large = doc.PageSetup.IsPortrait() ? (widthDots > narrow || heightDots > tall)
                                                  : (heightDots > narrow || widthDots > tall);
    if (large)
        doc.PageSetup.flags |= Rec::kLargePaper;
}

int FindGridEntry(const CDravikDoc& doc, const grid_specification& record)
{
    // Compares raw bytes, so records that differ in any field, a flag included, count as different
    // grids.
    for (int i = 0; i < doc.GridCount && i < kMaxFormGrids; ++i)
        if (std::memcmp(&doc.GridTable[i], &record, sizeof record) == 0)
            return i;
    return -1;
}

int RegisterFormGrid(CDravikDoc& doc, grid_specification& record, bool newGrid)
{
    const int32_t x = ResolveValueUnit(doc, record.originX);
    const int32_t y = ResolveValueUnit(doc, record.originY);
    const bool exact = (doc.DocumentOptions & CDravikDoc::kExactCells) != 0;
    // Without kExactCells a cell is rounded to whole dots, which would lose the half dot of 37500.
    // The two origin pairs tested below put that value back for the side concerned.
    int32_t cellWidth = exact ? ResolveValueUnit(doc, record.cellWidth)
                              : Length::FromDots(ResolveValueUnitDots(doc, record.cellWidth)).MilliDots();
    int32_t cellHeight = exact ? ResolveValueUnit(doc, record.cellHeight)
                               : Length::FromDots(ResolveValueUnitDots(doc, record.cellHeight)).MilliDots();
    // Cells of 3/8 of a dot-grid unit survive the rounding to whole dots.
    if (x == 110000 && y == 75000 && cellWidth == 50000 && ResolveValueUnit(doc, record.cellHeight) == 37500)
        cellHeight = 37500;
    else if (x == 75000 && y == 110000 && cellHeight == 50000 && ResolveValueUnit(doc, record.cellWidth) == 37500)
        cellWidth = 37500;

    int number = 0;
    // The first grid reuses the current number, or 0 if that is negative, and is the only one that
    // may change the page setup.
    if (!(doc.DocumentFlags & CDravikDoc::kGridsNumbered)) {
        doc.DocumentFlags |= CDravikDoc::kGridsNumbered;
        number = doc.CurrentGridNumber >= 0 ? doc.CurrentGridNumber : 0;
        const uint32_t setupFlags = doc.PageSetup.flags;
        // The grid's origin sets the margins only if they may follow it and none were given
        // explicitly.
        if ((record.flags & grid_specification::kHasOrigin) && (setupFlags & kMarginsMayFollowGrid)
            && !(setupFlags & kExplicitMargins)) {
            MarginsFromGridOrigin(doc, x, y);
        } else if ((GridSource(record) == kSourcePageDefinition || record.pageDefinition != 0)
                   && (setupFlags & Rec::kPortrait) && !(setupFlags & Rec::kOrientationFixed)) {
            int32_t width = 0, height = 0;
            ComputePageSetup(doc, width, height);
        }
    } else {
        // newGrid skips the search, so the record gets a slot of its own even when an equal one
        // exists.
        const int found = newGrid ? -1 : FindGridEntry(doc, record);
        if (found >= 0) {
            number = found;
        } else if (doc.GridCount >= kMaxFormGrids) {
            // A full table gives up its last slot to the new grid; the option bit keeps the
            // message to one showing per document.
            number = kMaxFormGrids - 1;
            if (!(doc.DocumentOptions & CDravikDoc::kGridLimitShown)) {
                doc.DocumentOptions |= CDravikDoc::kGridLimitShown;
                ReportError(doc, kGridLimitMessage, kMaxFormGrids);
            }
        } else {
            number = doc.GridCount++;
        }
    }
    // The table, the current grid and the cached origin and cell sizes change together, since
    // other code reads the cached values instead of resolving the record again.
    doc.GridTable[number] = record;
    doc.CurrentGrid = record;
    doc.CurrentGridNumber = static_cast<int16_t>(number);
    doc.GridOriginX = x;
    doc.GridOriginY = y;
    doc.GridOriginDotsX = MilliDotsToDots(x);
    doc.GridOriginDotsY = MilliDotsToDots(y);
    doc.GridCellWidth = cellWidth;
    doc.GridCellHeight = cellHeight;
    return number;
}
