/*
 * Compares the width and height of a text with those of its box and reports each side that sticks
 * out, naming the kind of text, the box's measure and the excess. The two sides are judged
 * separately, so one call can report zero, one or two messages.
 */
#include "model/AttachedTextFit.h"

#include "model/MeasurementBounds.h"
#include "model/NumberedMessages.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/strings/StringTable.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

constexpr int kAttachedFitTolerance = 5;  // dots

bool AttachedFitIsReported(const CDravikDoc& doc)
{
    // Field definitions count as data even when no file name is set.
    const bool hasData = !doc.DataSettings.dataFileName.empty() || doc.DataSettings.definition.fields.GetSize() > 0;
    return !doc.GetFirstView() || doc.InOutputRun || !hasData;
}

void ReportAttachedMisfit(CDravikDoc& doc, const CString& kindText, uint32_t sideId, int boxDots, int excessDots)
{
    const uint32_t unit = GetWorkspace()->m_Preferences.FormUnit();
    const CString side = platform::LoadString(sideId);
    ReportError(doc, 8088, kindText, side, AppendUnitSuffix(doc, false, Length::FromDots(boxDots).MilliDots(), unit),
                side, AppendUnitSuffix(doc, false, Length::FromDots(excessDots).MilliDots(), unit));
}

}  // namespace

int CheckAttachedTextFit(CDravikDoc& doc, int textWidth, int textHeight, int boxWidth, int boxHeight,
                         const CString& kindText, int rotation, bool waiver, const CFormDataBox* dataBox)
{
    const bool vertical = rotation == 1 || rotation == 3;
    const bool reported = AttachedFitIsReported(doc);
    int messages = 0;
    // The tolerance decides only whether to report: with a box height of 100, a text of 105
    // passes, while one of 106 is reported with its full excess of 6.
    if (textHeight > boxHeight + kAttachedFitTolerance && !(vertical && waiver) && reported) {
        ReportAttachedMisfit(doc, kindText, 4908, boxHeight, textHeight - boxHeight);
        ++messages;
    }
    // A data box always reports a text wider than its box.
    const bool dataBoxReports = dataBox != nullptr;
    // Passing a data box lifts the document-state condition for width only; the waiver still
    // applies.
    if (textWidth > boxWidth + kAttachedFitTolerance && !(!vertical && waiver) && (reported || dataBoxReports)) {
        ReportAttachedMisfit(doc, kindText, 4907, boxWidth, textWidth - boxWidth);
        ++messages;
    }
    return messages;
}
