#include "richtext/TextTabSplit.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/TextRecordDefaults.h"
#include "richtext/TextRunOperations.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

#include <memory>

namespace {

constexpr int32_t kNarrowColumn = 100;  // dots
constexpr int32_t kTabSplitNoTabs = 4;       // "Tab Type" without tab stops
constexpr int32_t kTabSplitInterval = 1;     // a stop every interval
constexpr uint32_t kTabSplitUseLeader = 0x4;

// A tab record from the tab settings, else a dot leader from the leader
// settings; nothing when neither asks for one.
void TabSplitSeedRecords(CDravikDoc& doc, CFormText& text)
{
    const Workspace* frame = GetWorkspace();
    if (!frame)
        return;
    const int32_t type = frame->m_TabType;
    const bool noInterval = type == kTabSplitInterval && frame->m_DefaultTab.value == 0;
    if (type != kTabSplitNoTabs && !noInterval) {
        auto tabs = std::make_unique<tab_record>();
        tabs->mode = type == kTabSplitInterval ? 1u : 0u;
        tabs->value = static_cast<uint16_t>(type);
        if (type == kTabSplitInterval)
            tabs->interval = frame->m_DefaultTab;
        else
            tabs->stops = frame->m_TabStops;
        text.tabs = std::move(tabs);
        return;
    }
    if ((frame->m_LeaderFlags & kTabSplitUseLeader) && !frame->m_LeaderText.empty()) {
        dot_leader_record leader;
        leader.flags = frame->m_LeaderFlags & 0x7u;
        leader.colour = frame->m_LeaderColor;
        if (frame->m_DefaultTab.value != 0)
            leader.value = static_cast<uint16_t>(ResolveValueUnitDots(doc, frame->m_DefaultTab));
        leader.leader = frame->m_LeaderText;
        text.dotLeader = std::make_unique<dot_leader_record>(std::move(leader));
    }
}

}  // namespace

void SplitTextRunsAtTabs(CDravikDoc& doc, CFormText& text)
{
    if (!text.tabs && !text.dotLeader)
        TabSplitSeedRecords(doc, text);
    if (!text.dotLeader) {
        SplitRunsAtTabs(text.runs, static_cast<bool>(text.tabs));
        return;
    }
    SplitRunsAtLeaderTabs(text.runs);
    // A leader needs a column to run to.
    const bool hasWideColumn = text.columns && text.columns->widths.GetSize() > 0 &&
                               ResolveValueUnitDots(doc, text.columns->widths[0]) >= kNarrowColumn;
    if (hasWideColumn)
        return;
    if (!text.columns)
        text.columns = NewTextColumnRecord();
    const int32_t width = text.frameWidth ? text.frameWidth : ((doc.GetFontModeFlags() & 1) ? 1950 : 2700);
    text.columns->widths.InsertAt(0, value_unit::Resolved(Length::FromDots(width).MilliDots(), 0));
}
