/*
 * Drives the wizard page on which the data type is chosen beside a sample of the file's lines.
 * FillList reads the sample from the sheet into lines_ and mirrors it in the list box, so a list
 * index is also an index into lines_. OnSelectLine keeps the label in step with the selection.
 * Next has the sheet rebuild the following pages, and the view button opens or closes a separate
 * window on the same lines, owned by the sheet.
 */
#include "dataui/CDataImport.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "dataui/CDataInputPropSheet.h"
#include "dataui/CDataView.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& CDataImportTemplate()
{
    static const platform::DialogTemplate kCDataImportTemplate{CDataImport::IDD, u"Import Data - Choose Data Type",
        {0, 0, 320, 190}, {
        {ControlKind::GroupBox, 0, u"Data Type", {7, 4, 160, 56}},
        {ControlKind::RadioButton, CDataImport::kDelimitedRadio, u"&Data Base (Delimited)", {14, 16, 150, 26},
         ctl::Group},
        {ControlKind::RadioButton, CDataImport::kLineDataRadio, u"&Line-Data (Print Ready)", {14, 28, 150, 38},
         ctl::Hidden},
        {ControlKind::RadioButton, CDataImport::kXmlRadio, u"&XML Data", {14, 40, 150, 50}, ctl::Hidden},
        {ControlKind::CheckBox, CDataImport::kUnicodeCheck, u"&Unicode", {170, 16, 230, 26}, ctl::Hidden | ctl::Group},
        {ControlKind::ComboBox, CDataImport::kCodePageCombo, u"", {236, 14, 310, 80}, ctl::Hidden | ctl::DropList},
        {ControlKind::CheckBox, CDataImport::kKeepRemoteCheck, u"Keep file remote", {170, 30, 300, 40}, ctl::Hidden},
        {ControlKind::CheckBox, CDataImport::kAdvancedCheck, u"Show Advanced Settings", {170, 44, 310, 54}},
        {ControlKind::Static, CDataImport::kLineLabel, u"", {7, 62, 240, 72}},
        {ControlKind::PushButton, CDataImport::kViewDataButton, u"&View Data...", {250, 60, 313, 74}},
        {ControlKind::ListBox, CDataImport::kSampleList, u"", {7, 78, 313, 183}},
    }};
    return kCDataImportTemplate;
}

}  // namespace

CDataImport::CDataImport(CDataInputPropSheet& sheet) : CPropertyPage(CDataImportTemplate()), sheet_(sheet) {}

const MessageMap& CDataImport::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDataImport>(CPropertyPage::ClassMessageMap())
                                      .Control(kSampleList, LBN_SELCHANGE, &CDataImport::OnSelectLine)
                                      .Command(kViewDataButton, &CDataImport::OnViewData);
    return map;
}

bool CDataImport::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    FillList(kListedLines);
    return true;
}

void CDataImport::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Stores the position within the radio group: 0 for delimited, 1 for line data, 2 for XML. The
    // Group styles on the first radio button and on the Unicode box mark the group's ends, so the
    // order of these controls in the template matters.
    DDX_Radio(pDX, kDelimitedRadio, m_dataType);
    DDX_Check(pDX, kAdvancedCheck, m_showAdvanced);
}

bool CDataImport::OnSetActive()
{
    CPropertyPage::OnSetActive();
    // Offers Next without Back.
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    return true;
}

LRESULT CDataImport::OnWizardNext()
{
    // The box is read straight from the control, so the choice counts even if m_showAdvanced has
    // not been updated yet. Returning 0 lets the wizard go on to the next page.
    sheet_.RebuildPagesAfterType(IsDlgButtonChecked(kAdvancedCheck) == BST_CHECKED);
    return 0;
}

// Replaces both lines_ and the list content. The sample buffer is made anew on each call, so a
// second fill starts over instead of reading on.
void CDataImport::FillList(size_t limit)
{
    lines_.clear();
    data_sample_buffer sample{sheet_.Sample().text, 0};
    std::u16string line;
    size_t longest = 0;
    moreLines_ = false;
    while (ReadSampleLine(sheet_.Document().DataState, sample, line)) {
        // The limit is tested after a line has been read, which shows whether more exist. With a
        // limit of 3, a three-line sample ends with moreLines_ false; a fourth line is read,
        // dropped and sets it to true.
        if (lines_.size() >= limit) {
            moreLines_ = true;
            break;
        }
        longest = std::max(longest, line.size());
        lines_.push_back(line);
    }
    auto* list = GetDlgItemAs<CListBox>(kSampleList);
    list->ResetContent();
    for (const CString& listed : lines_)
        list->AddString(listed);
    const CMainFrame* frame = GetMainFrame();
    // Without a main frame a screen width of 1920 is assumed for choosing the character width.
    const int screenWidth = frame ? frame->m_ScreenSize.cx : 1920;
    // A list box does not work out its own scroll width, so it is set from the longest line: 100
    // characters at a width of 8 give 816.
    list->SetHorizontalExtent(static_cast<int>(longest) * GetListBoxCharWidth(screenWidth) + 16);
    if (!lines_.empty())
        list->SetCurSel(0);
    // Selecting a line from code sends no selection notification, so the label is refreshed by
    // hand, also when the list is empty.
    OnSelectLine();
}

void CDataImport::OnSelectLine()
{
    const int selected = GetDlgItemAs<CListBox>(kSampleList)->GetCurSel();
    const char16_t more = lines_.size() >= static_cast<size_t>(kListedLines) ? u'+' : u' ';
    // The selection counts from 0 and the label from 1. In an empty list the selection is -1, so
    // both numbers come out as 0.
    const CString where = platform::FormatRuntime(platform::LoadString(25316), static_cast<unsigned>(selected + 1),
                                                  static_cast<unsigned>(lines_.size()), more);
    SetDlgItemText(kLineLabel, CString(FileNamePart(m_fileName)) + u", " + where);
}

// The code page text matters only while m_unicode is set; then whatever is not "UTF-8" is named
// UTF-16LE.
CString CDataImport::EncodingText() const
{
    if (!m_unicode)
        return u"ASCII";
    return m_codePageText == u"UTF-8" ? CString(u"Unicode UTF-8") : CString(u"Unicode UTF-16LE");
}

void CDataImport::OnViewData()
{
    // A reference to the sheet's pointer, so the view belongs to the sheet and lives on after this
    // call.
    std::unique_ptr<CDataView>& view = sheet_.m_dataView;
    // The button is a toggle: an open view is destroyed, window first and then object. If the
    // object remains but its window is gone, the code carries on and replaces it with a new view.
    if (view && view->IsWindow()) {
        view->DestroyWindow();
        view.reset();
        return;
    }
    // A list filled up to the cap may lack lines, so it is read again without a limit. This also
    // moves the selection back to the first line and updates the count in the label.
    if (lines_.size() >= static_cast<size_t>(kListedLines))
        FillList(SIZE_MAX);
    view = std::make_unique<CDataView>();
    view->m_document = &sheet_.Document();
    view->m_fileName = m_fileName;
    view->m_typeText = EncodingText();
    for (const CString& line : lines_)
        view->m_lines.push_back(m_dataType == 0 ? EscapedDataLine(line) : line);
    // Called last, once the view has its document, name, type text and lines.
    view->Create(nullptr);
}
