#include "richtext/TextTabSplit.h"

#include "core/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "richtext/TextRecordDefaults.h"
#include "richtext/TextRunOperations.h"

namespace {

constexpr int32_t kNarrowColumn = 100;  // dots

}  // namespace

void SplitTextRunsAtTabs(CDravikDoc& doc, CFormText& text)
{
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
    text.columns->widths.InsertAt(0, value_unit::Resolved(width * 1000, 0));
}
