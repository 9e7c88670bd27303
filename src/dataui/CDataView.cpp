/*
 * Shows prepared data lines in a list box and describes the selected one in a read-only edit
 * below. The caller fills the members before the dialog opens; initialisation lists the lines,
 * measures the longest and selects the first. That measured length then drives the scroll width,
 * the record-length warning and the status text.
 */
#include "dataui/CDataView.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "model/DataFileState.h"
#include "data/ui/DataViewLines.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "model/DataFileFormat.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& CDataViewTemplate()
{
    static const platform::DialogTemplate kCDataViewTemplate{CDataView::IDD, u"View Data File", {0, 0, 340, 220}, {
        {ControlKind::Static, CDataView::kFileLabel, u"", {7, 7, 240, 17}},
        {ControlKind::Static, 0, u"Type:", {245, 7, 270, 17}},
        {ControlKind::Edit, CDataView::kTypeEdit, u"", {272, 5, 333, 19}, ctl::ReadOnly},
        {ControlKind::ListBox, CDataView::kLineList, u"", {7, 23, 333, 195}},
        {ControlKind::Edit, CDataView::kLineEdit, u"", {7, 199, 333, 213}, ctl::ReadOnly},
    }};
    return kCDataViewTemplate;
}

}  // namespace

CString EscapedDataLine(std::u16string_view line)
{
    CString shown;
    // Converts one UTF-16 unit at a time, so an empty line gives an empty text.
    for (const char16_t c : line)
        shown += ControlCharacterText(c);
    return shown;
}

CDataView::CDataView(CWnd* parent) : CDialog(CDataViewTemplate(), parent) {}

const MessageMap& CDataView::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDataView>(CDialog::ClassMessageMap())
                                      .Control(kLineList, LBN_SELCHANGE, &CDataView::OnSelectLine);
    return map;
}

bool CDataView::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWaitCursor wait;
    SetDlgItemText(kTypeEdit, m_typeText);
    SetDlgItemText(kFileLabel, m_fileName);
    auto* list = GetDlgItemAs<CListBox>(kLineList);
    const bool fieldsByColumn = m_document && PlacesFieldsByColumn(m_document->DataState);
    for (const CString& line : m_lines) {
        list->AddString(line);
        // When fields are placed by column, trailing blanks do not count towards the longest line:
        // AB followed by three blanks counts as 2, otherwise as 5.
        const size_t length = fieldsByColumn ? platform::TrimRight(line).size() : line.size();
        m_longest = std::max(m_longest, length);
    }
    if (m_lines.empty())
        return true;
    const CMainFrame* frame = GetMainFrame();
    const int screenWidth = frame ? frame->m_ScreenSize.cx : 1920;
    // A list box does not work out its own scroll width. At 8 pixels a character, 100 characters
    // give 816 with the margin.
    list->SetHorizontalExtent(static_cast<int>(m_longest) * GetListBoxCharWidth(screenWidth) + 16);
    list->SetCurSel(0);
    // Selecting from code sends no LBN_SELCHANGE, so the status text is filled by a direct call.
    OnSelectLine();
    // This must follow the loop, when m_longest is final. A document is optional, and without one
    // there is no record length to compare.
    if (m_document && m_document->DataState.recordLength < static_cast<int32_t>(m_longest))
        MessageBox(platform::FormatRuntime(platform::LoadString(15699), static_cast<unsigned>(m_longest)), CString(),
                   MB_OK | MB_ICONERROR);
    return true;
}

void CDataView::OnSelectLine()
{
    const int selected = GetDlgItemAs<CListBox>(kLineList)->GetCurSel();
    if (selected < 0)
        return;
    CString where = platform::FormatRuntime(platform::LoadString(25316), static_cast<unsigned>(selected + 1),
                                            static_cast<unsigned>(m_lines.size()), u'+');
    // The loaded text has to end with the plus sign passed in, because this removes its last
    // character when no further lines exist.
    if (!m_moreLines)
        where.pop_back();
    // The selected line's count includes trailing blanks, so it can exceed the longest length
    // shown beside it when that was measured without them.
    SetDlgItemText(kLineEdit, where + platform::Format(u" has %u characters, longest has %u",
                                                      static_cast<unsigned>(m_lines[static_cast<size_t>(selected)].size()),
                                                      static_cast<unsigned>(m_longest)));
}
