// The line-position tables of the document's OMR tracks: cleared, filled
// for the page's rate, and marked again from the set-up and the OMR fields.

#include <algorithm>

#include "core/MilliDotsToDots.h"
#include "model/CDravikDoc.h"
#include "model/LinePositionTables.h"
#include "model/MeasurementValues.h"
#include "model/ScopedGrid.h"
#include "platform/ui/CView.h"
#include "workspace/Preferences.h"
#include "workspace/Workspace.h"

namespace {

constexpr int32_t kLinePitchBase = 300000;  // internal units per inch
constexpr size_t kNarrowSetupEntries = 40;

int LinePositionRate(int lpi) { return lpi == 0 ? 6 : lpi; }

bool SparseLineMarking()
{
    const Workspace* workspace = GetWorkspace();
    return workspace && workspace->m_Preferences.SparseLineMarks;
}

// The rate of the track along the page: the layout keeps one for portrait
// pages (the orientation bit set) and one for landscape pages.
int CurrentLinePositionRate(const CDravikDoc& doc)
{
    return doc.OmrTracks.perInch[doc.PageSetup.IsPortrait() ? 0 : 1];
}

void ClearLinePositionTables(CDravikDoc& doc)
{
    for (auto& table : doc.OmrTracks.pitchMarks)
        table.fill(0);
}

// The last line of the track that fits the page: the page runs along the
// track, less its margin of 120 dots at 5 lines per inch, 150 otherwise.
int LastLineOnPage(const CDravikDoc& doc, int lpi)
{
    const int32_t length = doc.PageSetup.IsPortrait() ? doc.PageHeightDots : doc.PageWidthDots;
    return (length - (lpi == 5 ? 120 : 150)) / (300 / lpi) - 1;
}

// The track an OMR field marks where it stands along the page, with its
// rate and step for the page's orientation.
void MarkOmrFieldTrack(CDravikDoc& doc, CFormOMR& field)
{
    const bool portrait = doc.PageSetup.IsPortrait();
    const int side = portrait ? 0 : 1;
    const ScopedGrid grid(doc, field.gridNumber);
    const int32_t origin = portrait ? doc.GridOriginY : doc.GridOriginX;
    const int32_t start = ResolveValueUnit(doc, field.trackPosition[side]) + origin;
    const int32_t end = start + ResolveValueUnit(doc, field.trackLength[side]);
    MarkLinePositions(doc, MilliDotsToDots(start), MilliDotsToDots(end), field.trackDensity[side],
                      field.trackStep[side], 1);
}

}  // namespace

std::span<uint8_t> LinePositionTable(CDravikDoc& doc, int lpi)
{
    auto& tracks = doc.OmrTracks.pitchMarks;
    switch (LinePositionRate(lpi)) {
    case 5: return std::span<uint8_t>(tracks[0]).first(70);
    case 6: return std::span<uint8_t>(tracks[1]).first(84);
    case 8: return std::span<uint8_t>(tracks[2]).first(112);
    default: return {};
    }
}

void MarkLinePositions(CDravikDoc& doc, int32_t from, int32_t to, int lpi, int step, uint8_t value)
{
    const std::span<uint8_t> table = LinePositionTable(doc, lpi);
    if (table.empty())
        return;
    const int64_t pitch = kLinePitchBase / LinePositionRate(lpi);
    const int64_t first = (int64_t{from} * 1000 + pitch / 2) / pitch;
    const int64_t end = (int64_t{to} * 1000 + pitch / 2) / pitch;
    const int64_t stride = std::max(step, 0) + 1;
    for (int64_t i = first; i < end; i += stride)
        if (i >= 0 && i < static_cast<int64_t>(table.size()))
            table[static_cast<size_t>(i)] = value;
}

bool LineSetupHasEntries(const OmrTrackMarkLayout& setup)
{
    const size_t counted = setup.narrowPitch ? kNarrowSetupEntries : setup.edgeMarks.size();
    return std::any_of(setup.edgeMarks.begin(), setup.edgeMarks.begin() + static_cast<ptrdiff_t>(counted),
                       [](uint8_t entry) { return entry != 0; });
}

bool CDravikDoc::ResetLinePositionTables()
{
    ClearLinePositionTables(*this);
    if (SparseLineMarking())
        return false;
    // Only a rate of 5, 6 or 8 fills its table: 0 counts as 6 when marking,
    // not here.
    const int lpi = CurrentLinePositionRate(*this);
    if (lpi == 5 || lpi == 6 || lpi == 8)
        std::ranges::fill(LinePositionTable(*this, lpi), uint8_t{1});
    return true;
}

void CDravikDoc::RebuildLinePositionTables(CView* view)
{
    if (SparseLineMarking() && LineSetupHasEntries(OmrTracks)) {
        ClearLinePositionTables(*this);
        const int lpi = LinePositionRate(CurrentLinePositionRate(*this));
        const std::span<uint8_t> table = LinePositionTable(*this, lpi);
        if (!table.empty()) {
            const int last = static_cast<int>(table.size()) - 1;
            // The first-line flag is the side byte that starts the track at
            // the page's start.
            const int line = OmrTracks.sides[1] ? 0 : std::min(LastLineOnPage(*this, lpi), last);
            if (line >= 0)
                table[static_cast<size_t>(line)] = 1;
        }
    } else {
        ResetLinePositionTables();
    }
    for (CFormOMR* field : ListOf<CFormOMR>().Objects())
        if (field->trackMarking)
            MarkOmrFieldTrack(*this, *field);
    if (view)
        view->InvalidateRect(nullptr, true);
}
