/*
 * Splits a text object's runs at tabs, after giving an object with neither tab stops nor a dot
 * leader a record from the workspace settings. A dot leader takes precedence over tab stops when
 * the runs are split. The leader path also makes sure that the object's first column is wide
 * enough.
 */
#include "richtext/TextTabSplit.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/TextRecordDefaults.h"
#include "richtext/TextLayoutRecords.h"
#include "richtext/TextRunOperations.h"
#include "platform/text/FixedField.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

#include <algorithm>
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
    // An interval of zero would put the stops nowhere, so it counts as no tab setting and the
    // leader gets its turn.
    const bool noInterval = type == kTabSplitInterval && frame->m_DefaultTab.value == 0;
    if (type != kTabSplitNoTabs && !noInterval) {
        tab_settings_template settings;
        settings.uniform = type == kTabSplitInterval ? 1 : 0;
        settings.unitCode = static_cast<uint16_t>(type);
        if (settings.uniform) {
            // With an interval, stops[0] holds the distance and count is left alone; otherwise the
            // list is copied up to kMaxTabStops.
            settings.stops[0] = frame->m_DefaultTab;
        } else {
            settings.count = static_cast<uint16_t>(std::min<int>(frame->m_TabStops.GetSize(), kMaxTabStops));
            for (int i = 0; i < settings.count; ++i)
                settings.stops[i] = frame->m_TabStops[i];
        }
        text.tabs = NewTabRecord(settings);
        // Tab stops win over a leader, so seeding sets at most one of the two records.
        return;
    }
    if ((frame->m_LeaderFlags & kTabSplitUseLeader) && !frame->m_LeaderText.empty()) {
        dot_leader_template settings;
        settings.flags = frame->m_LeaderFlags & (dot_leader_record::kValueApplies | dot_leader_record::kColourApplies);
        settings.size = frame->m_DefaultTab;
        settings.colour = frame->m_LeaderColor;
        platform::CopyToField(settings.leader, frame->m_LeaderText);
        text.dotLeader = NewDotLeaderRecord(doc, settings);
    }
}

}  // namespace

void SplitTextRunsAtTabs(CDravikDoc& doc, CFormText& text)
{
    // Must come before the tests below, which choose the way of splitting by the records it may
    // create.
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
    // Without a frame width, 1950 dots are used when the lowest font mode bit is set, else 2700.
    const int32_t width = text.frameWidth ? text.frameWidth : ((doc.GetFontModeFlags() & 1) ? 1950 : 2700);
    // Inserted in front, so a first column of 60 dots is kept but becomes the second.
    text.columns->widths.InsertAt(0, value_unit::Resolved(Length::FromDots(width).MilliDots(), 0));
}
