// The main frame's Create PDF commands, the data-field buttons and the two
// record boxes of the ribbon.

#include <algorithm>

#include "app/CMainFrame.h"
#include "view/CDravikView.h"
#include "app/FrameCommandIds.h"
#include "core/StringHelpers.h"
#include "model/TextConversion.h"
#include "model/DataFieldTable.h"
#include "data/DocumentRecord.h"
#include "pdf/run/CreatePDF.h"
#include "data/CVplJob.h"
#include "job/JobChangeMark.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CView.h"
#include "model/DataFileFormat.h"

namespace {

// Commands here start from the active document and view, and a design view takes its own path: it
// places or inserts a field, moves to a record itself and confirms the removal of a data file.
// Record numbers count from 0 in the workspace and from 1 in the ribbon. A typed record count goes
// to the document and, where the job has a no-data entry, on to the job and the open records.
// UpdateRecordIndicators writes both record boxes and lets the data pane follow.
constexpr size_t kRecordFieldNameChars = 132;
constexpr int kCountMarkStep = 100;

// The leading decimal digits; nothing without one.
std::optional<long long> LeadingNumber(std::u16string_view text)
{
    long long value = 0;
    size_t digits = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        // Clamping at each digit keeps the product far inside long long however many digits
        // follow, and lets callers cast the result to int. "99999999999" gives 2147483647, and
        // "12ab" gives 12.
        value = std::min<long long>(value * 10 + (c - u'0'), INT32_MAX);
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

// An empty text is refused explicitly, because all_of is true for an empty range.
bool IsDigitsOnly(std::u16string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

void CMainFrame::OnCreatePdf()
{
    CView* view = nullptr;
    GetActiveDocAndView(&view);
    if (view)
        StartCreatePDF(*view);
}

void CMainFrame::OnUpdateCreatePdf(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    auto* design = dynamic_cast<CDravikView*>(view);
    if (design) {
        // In a design view the visible objects decide; in another view it is enough that the
        // document's object lists are not empty.
        cmdUI.Enable(design->keyboard.HasVisibleObjects(true, false, false));
        return;
    }
    cmdUI.Enable(view && document && !document->ObjectLists.IsEmpty());
}

void CMainFrame::OnDataFieldCommand(UINT id)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    // A button's id is the first field id plus its row, so first + 3 means row 3. The signed casts
    // make a smaller id negative, which the range test below catches, instead of wrapping to a
    // large number.
    const int n = static_cast<int>(id) - static_cast<int>(ID_DATA_FIELD_FIRST);
    if (!view || !document || n < 0 || n >= document->DataState.fields.rows.GetSize())
        return;
    // This has to stay a reference into the array, since HighlightDataField recognises the row by
    // its address.
    const dataTable& row = document->DataState.fields.rows[n];
    m_Workspace.m_CurrentFieldName = WideFromNarrowForDocument(*document, RowName(row), kRecordFieldNameChars);
    auto* design = dynamic_cast<CDravikView*>(view);
    // With the in-place editor open the field goes into the text being typed, so no box placement
    // starts and the highlight stays as it was.
    if (design && design->editingInPlace && design->inPlaceText.inPlaceEditor.IsWindow()) {
        InsertFieldReferenceIntoEditor(*design, *document, n);
        return;
    }
    if (design) {
        design->tools.BeginDataBoxPlacement();
        design->SetFocus();
    }
    HighlightDataField(*document, &row);
}

// A null row removes the highlight. The row is matched by address, so it must be an element of
// this document's own rows; a copy with the same contents would not be found.
void CMainFrame::HighlightDataField(const CDravikDoc& document, const dataTable* row)
{
    if (document.DataState.dataFileName.empty() && document.DataState.dataFile == nullptr)
        return;
    // The empty rectangle goes in first, so a null or unmatched row leaves nothing highlighted,
    // and the redraw wipes the former mark.
    m_HighlightRect = CRect(0, 0, 0, 0);
    m_HighlightName = row ? ToUNICODE(RowName(*row)) : CString();
    m_DataPane.needsRedraw = true;
    const OCArray<dataTable>& rows = document.DataState.fields.rows.Rows();
    for (int i = 0; row && i < rows.GetSize(); ++i) {
        if (&rows[i] != row)
            continue;
        // Rows are one line high and start 2 below the top: with a line height of 16, row 2 runs
        // from 34 to 50.
        m_HighlightRect = CRect(0, i * m_DataPaneLineHeight + 2, m_DataPaneLineHeight * m_DataPaneWidthInLines,
                                (i + 1) * m_DataPaneLineHeight + 2);
        break;
    }
}

void CMainFrame::OnRecordPosition()
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    const CString text = GetRibbonEditText(ID_DATA_POSITION);
    if (const auto number = LeadingNumber(text)) {
        long long n = *number;
        // "0" is the one case that gets here, as a minus sign is no leading digit. The box is
        // corrected to 1 and record 0 is shown.
        if (n < 1) {
            n = 1;
            SetRibbonEditText(ID_DATA_POSITION, u"1");
        }
        // The view moves, so that the record's data shows as after its own moves.
        if (auto* design = dynamic_cast<CDravikView*>(view); design && document)
            design->recordDisplay.GoToRecord(document, *this, static_cast<int>(n - 1));
        else if (view && document)
            DocumentRecord(*document, m_Workspace).Walk().GoTo(static_cast<int>(n - 1));
        return;
    }
    // Without a leading digit nothing moves, and the box goes back to the current record.
    if (document)
        SetRibbonEditText(ID_DATA_POSITION, platform::Format(u"%d", m_Workspace.m_DataRun.currentRecord + 1));
}

void CMainFrame::OnUpdateRecordPosition(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    GetActiveDocAndView(&view);
    const auto* design = dynamic_cast<const CDravikView*>(view);
    cmdUI.Enable(m_Workspace.m_ProjectOpen && !(design && design->multiUpPlacementMode));
}

void CMainFrame::OnRecordCount()
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document)
        return;
    CString text = GetRibbonEditText(ID_LAST_DATA_RECORD);
    TrimCString(text);
    // Emptying the box is a request to drop the data source. It is passed to the design view's
    // confirmation only if there is a source; the record count is not touched here.
    if (text.empty()) {
        const DataFileState& data = document->DataState;
        const bool hasSource = !data.dataFileName.empty() || data.dataFile != nullptr || document->IsNoDataMode()
            || (TakesPdfPagesAsRecords(data) && !data.pdfSourceName.empty());
        if (auto* design = dynamic_cast<CDravikView*>(view); design && hasSource)
            design->dataSettings.ConfirmRemoveDataFile(*document, u"No-Data-Mode");
        return;
    }
    // The box itself shows "of 25", so that form is accepted back and cut to "25". A bare "of"
    // fails the length test and is treated as unusable text below.
    if (text.size() > 2 && platform::StartsWithNoCase(text, u"of")) {
        text.erase(0, 2);
        text = platform::TrimLeft(text);
    }
    // The plus is taken off before the digit test. It is remembered because a text typed with it
    // is not rewritten at the end.
    const bool plus = !text.empty() && text.back() == u'+';
    if (plus)
        text.pop_back();
    const CString dataFile = m_Workspace.GetDataFileName(*document, false, 0);
    // Unusable text changes nothing: the box gets the present count again, from the document when
    // there is no data file, else from the record walk.
    if (!IsDigitsOnly(text)) {
        const int count = dataFile.empty() ? std::max(1, document->NoDataRecordCount)
                                           : DocumentRecord(*document, m_Workspace).Walk().GetDataRecordCount();
        SetRibbonEditText(ID_LAST_DATA_RECORD, platform::Format(u"of %d", count));
        return;
    }
    int n = static_cast<int>(LeadingNumber(text).value_or(0));
    if (n < 1) {
        n = 1;
        // The text is corrected along with the number, because the last step may write it to the
        // box once more.
        text = u"1";
        SetRibbonEditText(ID_LAST_DATA_RECORD, u"of 1");
    }
    // This must be worked out before the assignments below overwrite the old count. Leaving a data
    // file counts as a change even if the number stays the same.
    const bool changed = n != document->NoDataRecordCount || !dataFile.empty();
    if (changed) {
        document->NoDataRecordCount = n;
        document->DataState.noDataCount = n;
        document->SetModifiedFlag();
    }
    document->DataState.dataFileName.clear();
    if (CVplJob* job = document->Job) {
        int jobCount = 0;
        // The job takes over the count only when its own entry parses as a no-data one; otherwise
        // it and the open records stay as they are.
        const bool noDataEntry = ParseNoDataSpec(std::max(1, job->noDataCount), job->dataFileName, &jobCount);
        if (noDataEntry && (changed || job->noDataCount != n || !job->dataFileName.empty())) {
            job->noDataCount = n;
            job->dataFileName.clear();
            // The count is the job's: its file is written again.
            MarkJobChanged(*document);
            // Each open record carries its own count in its settings, so these are brought in line
            // with the job; entries without a record are passed over.
            for (int i = 0; i < m_Workspace.OpenRecords().GetSize(); ++i) {
                if (OrvexDoc_struct* record = m_Workspace.OpenRecords()[i].record)
                    record->DataSettings.definition.noDataCount = n;
            }
            m_Workspace.m_JobModified = true;
        }
    }
    if (!plus)
        SetRibbonEditText(ID_LAST_DATA_RECORD, u"of " + text);
}

void CMainFrame::OnUpdateRecordCount(CCmdUI& cmdUI)
{
    // Only the document matters here, so no view is asked for.
    CDravikDoc* document = GetActiveDocAndView(nullptr);
    cmdUI.Enable(document && document->IsNoDataMode());
}

void CMainFrame::UpdateRecordIndicators(CDravikDoc* document, CView* view)
{
    // While the lists are frozen, or with nothing active, both boxes are emptied and the data pane
    // is left alone.
    if (m_Workspace.m_FreezeLists || !view || !document) {
        ClearRibbonEditText(ID_LAST_DATA_RECORD);
        ClearRibbonEditText(ID_DATA_POSITION);
        return;
    }
    const int count = DocumentRecord(*document, m_Workspace).Walk().GetDataRecordCount();
    const int current = m_Workspace.m_DataRun.currentRecord;
    // The plus says that more records may follow. It appears when the count is a multiple of 100
    // and the end of the data has not been reached, or when the current record has passed the
    // count. So 300 shows as "of 300+", 250 as plain "of 250", and 0 before the end is reached as
    // "of 1+".
    const bool more = !document->IsNoDataMode()
        && ((count % kCountMarkStep == 0 && !document->DataState.endOfDataReached) || count < current);
    const unsigned shown = count < 2 ? 1u : static_cast<unsigned>(count);
    CString countText = platform::Format(u"of %u", shown);
    if (more)
        countText += u'+';
    SetRibbonEditText(ID_LAST_DATA_RECORD, countText);
    SetRibbonEditText(ID_DATA_POSITION, platform::Format(u"%d", current + 1));
    // The data pane follows the record; a form without a data file has none to show.
    const CString& dataFile = document->DataState.dataFileName;
    // The name counts as no data when it is empty or its first 8 characters are "NO DATA:" in
    // either case. A shorter name is simply compared whole.
    const bool noData = dataFile.empty() || platform::CompareNoCase(dataFile.substr(0, 8), u"NO DATA:") == 0;
    UpdateDataPane(document, noData ? 1 : 0);
}
