/*
 * Finds or registers the form grid whose cells match an OMR field's characters and lines per inch.
 * EnsureCellGrid builds a grid record from the two rates, an origin computed from the page size
 * and a stored origin picked by rate, then hands it to RegisterFormGrid. It works through the
 * document's current grid number, so it notes the selection first and puts it back after
 * registering. FindGridEntry is the lookup that decides whether a new grid is asked for.
 */
#include "model/OmrCellGrids.h"

#include "workspace/Workspace.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/PageSetup.h"
#include "units/Length.h"

namespace {

constexpr uint32_t kCellGridFlags = 0x1 | 0x2 | 0x40 | 0x400 | 0x800;
constexpr int32_t kOmrOriginDots = 2510;
constexpr int32_t kOriginStep = 50000;

int32_t Pitch(int32_t rate) { return Length::kMilliDotsPerInch / (rate == 0 ? 6 : rate); }

// Cache slot of a keyed rate: 5, 6, or 8 for any other.
int CacheSlot(int32_t rate) { return rate == 5 ? 0 : rate == 6 ? 1 : 2; }
// Origin setting of a rate: 5, 8, or any other.
int OriginSlot(int32_t rate) { return rate == 5 ? 0 : rate == 8 ? 1 : 2; }

bool Portrait(const CDravikDoc& doc) { return (doc.PageSetup.flags & 1u) != 0; }

int32_t ComputedOrigin(CDravikDoc& doc)
{
    if (doc.HasOmrOriginOverride)
        return ResolveValueUnit(doc, doc.OmrOriginOverride);
    const value_unit& side = Portrait(doc) ? doc.PageSetup.pageWidth : doc.PageSetup.pageHeight;
    int32_t origin = Length::FromDots(ResolveValueUnitDots(doc, side) - kOmrOriginDots).MilliDots();
    // A side shorter than 2510 dots gives a negative origin, which is raised by the fewest 50-dot
    // steps that bring it to zero or more: a side of 2500 dots gives -10000, and one step makes it
    // 40000.
    if (origin < 0)
        origin += ((-origin + kOriginStep - 1) / kOriginStep) * kOriginStep;
    return origin;
}

}  // namespace

int FindGridEntry(const CDravikDoc& doc, int32_t originX, int32_t originY, int32_t cellWidth, int32_t cellHeight)
{
    CDravikDoc& d = const_cast<CDravikDoc&>(doc);  // resolving reads only
    for (int i = 0; i < doc.GridCount && i < kMaxFormGrids; ++i) {
        const grid_specification& g = doc.GridTable[i];
        // A cell size matches exactly or as whole dots, so a fraction of a dot does not make a
        // second grid; the origins have to match exactly.
        const auto same = [&d](const value_unit &v, int32_t wanted) {
            return ResolveValueUnit(d, v) == wanted ||
                   Length::FromDots(ResolveValueUnitDots(d, v)).MilliDots() == wanted;
        };
        if (ResolveValueUnit(d, g.originX) == originX && ResolveValueUnit(d, g.originY) == originY &&
            same(g.cellWidth, cellWidth) && same(g.cellHeight, cellHeight))
            return i;
    }
    return doc.GridCount;
}

int EnsureCellGrid(CDravikDoc& doc, int32_t charsPerInch, int32_t linesPerInch)
{
    const int saved = doc.CurrentGridNumber;
    grid_specification record{};
    record.flags = kCellGridFlags;
    record.cellWidth = value_unit::Resolved(Pitch(charsPerInch), UnitCharsPerInch);
    record.cellHeight = value_unit::Resolved(Pitch(linesPerInch), UnitLinesPerInch);
    const uint32_t formUnit = GetWorkspace()->m_Preferences.FormUnit();
    const int32_t computed = ComputedOrigin(doc);
    // In portrait the computed origin goes to x and the stored one, keyed by the line rate, to y;
    // landscape swaps the axes and keys by the character rate.
    const int32_t keyedRate = Portrait(doc) ? linesPerInch : charsPerInch;
    const int slot = OriginSlot(keyedRate);
    const int32_t chosen = ResolveValueUnit(doc, doc.OmrOrigins[slot]);
    if (Portrait(doc)) {
        record.originX = value_unit::Resolved(computed, formUnit);
        record.originY = value_unit::Resolved(chosen, formUnit);
    } else {
        record.originY = value_unit::Resolved(computed, formUnit);
        record.originX = value_unit::Resolved(chosen, formUnit);
    }
    if (doc.OmrOriginUsed[slot])
        return saved;
    doc.OmrOriginUsed[slot] = 1;
    // The record is registered as any grid, whatever the view shows.
    doc.DocumentFlags |= CDravikDoc::kGridsNumbered;
    const bool anyCached = doc.OmrCellGrids[0] >= 0 || doc.OmrCellGrids[1] >= 0 || doc.OmrCellGrids[2] >= 0;
    // The cache and the stored origins order the rates differently: 6 per inch is cache slot 1 but
    // origin slot 2, so the two indexes are not interchangeable.
    const int cache = CacheSlot(keyedRate);
    bool newGrid = false;
    if (anyCached && (keyedRate == 5 || keyedRate == 6 || keyedRate == 8) && doc.OmrCellGrids[cache] < 0) {
        const int found = FindGridEntry(doc, ResolveValueUnit(doc, record.originX),
                                        ResolveValueUnit(doc, record.originY), Pitch(charsPerInch),
                                        Pitch(linesPerInch));
        if (found < doc.GridCount)
            doc.OmrCellGrids[cache] = static_cast<int16_t>(found);
        else
            newGrid = true;
    }
    RegisterFormGrid(doc, record, newGrid);
    // Registration reports its grid through the current number, so this is read before the old
    // selection is put back.
    const int number = doc.CurrentGridNumber;
    doc.OmrCellGrids[cache] = static_cast<int16_t>(number);
    if (saved >= 0)
        doc.SelectCurrentGrid(saved);
    return number & 0xFFFF;
}
