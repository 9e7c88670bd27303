/*
 * Asks how many records to generate for a form without a data file, and also offers to detach the
 * data or to go on to an import. The dialog changes nothing in the document; it only notes the
 * choice in its public members. FillNoDataSettings prepares them before the dialog opens, and
 * StoreNoDataSettings applies them afterwards and tells the caller through its outcome what to do
 * next.
 */
#include "dataui/CDataEditNoData.h"

#include "model/DataFileState.h"
#include "data/DataImport.h"
#include "data/DataMessages.h"
#include "dataui/CDataFileInfo.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using EditNoData = CDataEditNoData;

const platform::DialogTemplate& CDataEditNoDataTemplate()
{
    static const platform::DialogTemplate kCDataEditNoDataTemplate{EditNoData::IDD, u"No-Data Parameters", {0, 0, 220, 90}, {
        {ControlKind::Static, 0, u"Data Type:  No Data File", {7, 7, 200, 17}},
        {ControlKind::Static, 0, u"&Data Records:", {7, 27, 70, 37}},
        {ControlKind::Edit, EditNoData::kRecordsEdit, u"", {75, 25, 125, 39}, ctl::Number},
        {ControlKind::Spin, EditNoData::kRecordsSpin, u"", {125, 25, 135, 39}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::PushButton, EditNoData::kRemoveDataButton, u"Remove Data...", {7, 69, 70, 83}, ctl::Hidden},
        {ControlKind::PushButton, EditNoData::kImportButton, u"Import Data...", {75, 69, 138, 83}},
        {ControlKind::PushButton, IDOK, u"OK", {143, 51, 213, 65}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {143, 69, 213, 83}},
    }};
    return kCDataEditNoDataTemplate;
}

}  // namespace

CDataEditNoData::CDataEditNoData(CWnd* parent) : CDialog(CDataEditNoDataTemplate(), parent) {}

const MessageMap& CDataEditNoData::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<EditNoData>(CDialog::ClassMessageMap())
                                      .Command(kRemoveDataButton, &EditNoData::OnRemoveData)
                                      .Command(kImportButton, &EditNoData::OnImportData);
    return map;
}

bool CDataEditNoData::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template creates this button hidden, so it has to be shown here.
    GetDlgItem(kRemoveDataButton)->ShowWindow(SW_SHOW);
    return true;
}

void CDataEditNoData::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // While removal is chosen the edit is disabled and its text is not read, so m_records keeps
    // its previous value.
    if (!m_removeData)
        DDX_Text(pDX, kRecordsEdit, m_records);
}

void CDataEditNoData::OnRemoveData()
{
    // A second click takes the request back. Nothing is detached until StoreNoDataSettings has
    // asked, so only the edit and the caption follow the flag here.
    m_removeData = !m_removeData;
    GetDlgItem(kRecordsEdit)->EnableWindow(!m_removeData);
    SetDlgItemText(kRemoveDataButton, platform::LoadString(m_removeData ? 15252 : 15251));
}

// Ends the dialog the way OK does, so that the caller goes on to StoreNoDataSettings, which
// reports the import.
void CDataEditNoData::OnImportData()
{
    m_importRequested = true;
    OnOK();
}

void FillNoDataSettings(CDataEditNoData& dialog, const CDravikDoc& doc)
{
    const DataFileState& data = doc.DataState;
    dialog.m_records = data.noDataCount;
    // A count of 0 means none is stored, so the number in the name is tried. If the name holds
    // none either, the dialog starts with 0.
    if (data.noDataCount == 0) {
        if (const std::optional<unsigned> named = NoDataRecordsOf(data.dataFileName))
            dialog.m_records = static_cast<int>(*named);
    }
}

NoDataOutcome StoreNoDataSettings(CDravikDoc& doc, const CDataEditNoData& dialog)
{
    DataFileState& data = doc.DataState;
    // Tested first, so an import wins even if removal was chosen before it, and a typed count is
    // not stored.
    if (dialog.m_importRequested)
        return NoDataOutcome::ImportRequested;
    if (dialog.m_removeData) {
        if (!AskDataQuestion(18114))
            return NoDataOutcome::Unchanged;
        data.dataFileName.clear();
        data.noDataMode = 0;
        doc.SetModifiedFlag(true);
        return NoDataOutcome::Removed;
    }
    // The comparison uses the adjusted count: with 10 stored, an entry of 0 also becomes 10 and
    // leaves the document unmodified.
    const int32_t count = NoDataRecordCount(dialog.m_records);
    if (count == data.noDataCount)
        return NoDataOutcome::Unchanged;
    data.noDataCount = count;
    data.recordCount = count;
    doc.SetModifiedFlag(true);
    return NoDataOutcome::Stored;
}
