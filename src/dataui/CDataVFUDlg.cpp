/*
 * Edits eleven channel lines as parallel arrays of texts and New Page marks, tied by index to the
 * control ids and to kVfuChannels. A table row packs both into one signed number: the size is the
 * line, a negative sign means New Page and zero means unset. FillFromTable unpacks that before the
 * dialog runs, data exchange moves the arrays to and from the controls, and StoreIntoTable packs
 * them again.
 */
#include "dataui/CDataVFUDlg.h"

#include <cstdlib>

#include "core/NumberTexts.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr uint32_t kLineNumbersUndefined = 15179;  // "One or more line numbers have not been defined"

const platform::DialogTemplate& ChannelTemplate()
{
    static const platform::DialogTemplate kCDataVFUDlgTemplate = [] {
        platform::DialogTemplate t{CDataVFUDlg::IDD, u"Channel Assignments", {0, 0, 200, 230}, {}};
        t.controls.push_back({ControlKind::Static, 0, u"PCC", {10, 7, 40, 17}});
        t.controls.push_back({ControlKind::Static, 0, u"Line Number", {45, 7, 100, 17}});
        t.controls.push_back({ControlKind::Static, 0, u"New Page", {110, 7, 160, 17}});
        for (int i = 0; i < CDataVFUDlg::kChannels; ++i) {
            // Rows are 15 units apart: the first starts at 20, and the last, i = 10, at 170 and
            // ends at 182, just above the note at 187. Another channel would need the controls
            // below moved down.
            const int top = 20 + 15 * i;
            t.controls.push_back({ControlKind::Static, 0, CString(1, kVfuChannels[static_cast<size_t>(i)]) + u":",
                                  {10, top + 2, 40, top + 12}});
            t.controls.push_back({ControlKind::Edit, CDataVFUDlg::kLineIds[i], u"", {45, top, 95, top + 12}, ctl::Number});
            t.controls.push_back({ControlKind::CheckBox, CDataVFUDlg::kNewPageIds[i], u"", {120, top, 135, top + 12}});
        }
        t.controls.push_back({ControlKind::Static, 0,
                              u"Channel Assignments should be set for data files using PCC bytes other than 0, 1, + and -",
                              {10, 187, 190, 205}});
        t.controls.push_back({ControlKind::PushButton, IDOK, u"OK", {80, 210, 130, 224}, ctl::DefaultButton});
        t.controls.push_back({ControlKind::PushButton, IDCANCEL, u"Cancel", {140, 210, 190, 224}});
        return t;
    }();
    return kCDataVFUDlgTemplate;
}

}  // namespace

CDataVFUDlg::CDataVFUDlg(CWnd* parent) : CDialog(ChannelTemplate(), parent) {}

const MessageMap& CDataVFUDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDataVFUDlg>(CDialog::ClassMessageMap());
    return map;
}

void CDataVFUDlg::FillFromTable(const OCArray<vfuEntry>& table)
{
    if (table.GetSize() != kChannels)
        return;
    for (int i = 0; i < kChannels; ++i) {
        const int32_t line = table[i].line;
        // Skipped entries keep what the arrays already hold, which is empty in a fresh dialog.
        if (line == 0)
            continue;
        // A stored -12 becomes the text 12 with New Page ticked.
        m_lineTexts[i] = platform::Format(u"%d", std::abs(line));
        m_newPage[i] = line < 0 ? 1 : 0;
    }
}

void CDataVFUDlg::StoreIntoTable(OCArray<vfuEntry>& table) const
{
    // The loop below writes by index, so a table of another size is first rebuilt with one row per
    // channel.
    if (table.GetSize() != kChannels) {
        table.RemoveAll();
        for (const char16_t channel : kVfuChannels)
            table.Add(vfuEntry{channel, 0});
    }
    bool anyText = false;
    for (int i = 0; i < kChannels; ++i) {
        if (m_lineTexts[i].empty()) {
            table[i].line = 0;
            continue;
        }
        anyText = true;
        const int32_t line = TextToInt(m_lineTexts[i]);
        table[i].line = m_newPage[i] ? -line : line;
    }
    if (!anyText)
        table.RemoveAll();
}

bool CDataVFUDlg::OnInitDialog()
{
    // Four digits cap a line number at 9999.
    for (const UINT id : kLineIds)
        GetDlgItemAs<CEdit>(id)->LimitText(4);
    return CDialog::OnInitDialog();
}

void CDataVFUDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kChannels; ++i) {
        DDX_Text(pDX, kLineIds[i], m_lineTexts[i]);
        DDX_Check(pDX, kNewPageIds[i], m_newPage[i]);
    }
}

void CDataVFUDlg::OnOK()
{
    // The checks below read the member arrays, so the controls must be copied into them first.
    if (!UpdateData(true))
        return;
    for (int i = 0; i < kChannels; ++i) {
        CString text = m_lineTexts[i];
        while (!text.empty() && text.back() == u' ')
            text.pop_back();
        // The first ticked channel without a number stops the close with a single message; an
        // unticked one may stay empty.
        if (m_newPage[i] && text.empty()) {
            MessageBox(platform::LoadString(kLineNumbersUndefined), CString(), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    EndDialog(IDOK);
}
