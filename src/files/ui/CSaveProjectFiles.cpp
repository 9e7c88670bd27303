/*
 * Lets the user name a project and its pages before saving. The list box holds the proposed page
 * names, while m_PageNames keeps the opening ones until OK, so bulk renaming and the check for
 * changes both work from the originals. Changing the project name reveals a button that names the
 * first two pages after it, and a prefix or suffix can be applied to all rows. OK copies the rows
 * back and may first ask about pages left unrenamed.
 */
#include "files/ui/CSaveProjectFiles.h"

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/CDravikDoc.h"
#include "platform/files/FolderListing.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr int kRecommendRenamedPages = 17610;

const platform::DialogTemplate& SaveProjectTemplate()
{
    // The button for using the project name starts hidden; ProjectNameChanged shows it.
    static const platform::DialogTemplate kCSaveProjectFilesTemplate{CSaveProjectFiles::IDD, u"Save Project", {0, 0, 260, 215}, {
        {ControlKind::Static, 0, u"&Project Name:", {7, 9, 70, 17}},
        {ControlKind::ComboBox, CSaveProjectFiles::kProjectNameId, u"", {75, 7, 253, 90}, ctl::DropDown},
        {ControlKind::Static, 0, u"Pr&efix:", {7, 28, 40, 36}},
        {ControlKind::Edit, CSaveProjectFiles::kPrefixId, u"", {42, 26, 110, 38}},
        {ControlKind::Static, 0, u"S&uffix:", {115, 28, 145, 36}},
        {ControlKind::Edit, CSaveProjectFiles::kSuffixId, u"", {147, 26, 200, 38}},
        {ControlKind::PushButton, CSaveProjectFiles::kRenameAllId, u"&Rename All", {205, 25, 253, 39}},
        {ControlKind::ListBox, CSaveProjectFiles::kPageListId, u"", {7, 45, 253, 160}},
        {ControlKind::Static, 0,
         u"To edit the page names in the list above, double click your mouse on the desired entry.",
         {7, 163, 253, 180}},
        {ControlKind::PushButton, CSaveProjectFiles::kUseProjectNameId, u"Use Project-Name in front/back",
         {7, 190, 130, 204}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"Save", {145, 190, 195, 204}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {203, 190, 253, 204}},
    }};
    return kCSaveProjectFilesTemplate;
}

// Turns "Orchard.hvj", with or without a folder in front, into "Orchard", ready to be a page name
// stem.
CString NameWithoutFolderAndExtension(std::u16string_view name)
{
    return SplitFileExtension(FileNamePart(name)).name;
}

}  // namespace

CSaveProjectFiles::CSaveProjectFiles(CDravikDoc* document, CWnd* parent)
    : CDialog(SaveProjectTemplate(), parent), document_(document)
{
}

const MessageMap& CSaveProjectFiles::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CSaveProjectFiles>(CDialog::ClassMessageMap())
        .Control(kProjectNameId, CBN_EDITCHANGE, &CSaveProjectFiles::OnEditProjectName)
        .Control(kProjectNameId, CBN_SELCHANGE, &CSaveProjectFiles::OnSelectProjectName)
        .Command(kUseProjectNameId, &CSaveProjectFiles::OnUseProjectName)
        .Control(kPrefixId, EN_CHANGE, &CSaveProjectFiles::OnEditPrefix)
        .Control(kSuffixId, EN_CHANGE, &CSaveProjectFiles::OnEditSuffix)
        .Command(kRenameAllId, &CSaveProjectFiles::OnRenameAll)
        .Control(kPageListId, LBN_DBLCLK, &CSaveProjectFiles::OnPageDoubleClick);
    return map;
}

// The project name is not exchanged here: OnInitDialog writes it to the combo box and
// ProjectNameChanged reads it back.
void CSaveProjectFiles::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPageListId, pageList_);
    DDX_Text(pDX, kPrefixId, m_Prefix);
    DDX_Text(pDX, kSuffixId, m_Suffix);
}

bool CSaveProjectFiles::OnInitDialog()
{
    // Must come first, because the data exchange it runs attaches pageList_ to its control.
    CDialog::OnInitDialog();
    // openingName_ stays fixed for the question in OnOK, whereas previousName_ moves along with
    // each real change of name.
    openingName_ = m_ProjectName;
    previousName_ = m_ProjectName;
    pageList_.ResetContent();
    for (const CString& name : m_PageNames)
        pageList_.AddString(name);
    if (auto* combo = GetDlgItemAs<CComboBox>(kProjectNameId)) {
        const CString folder = document_ ? GetFormsFolder(*document_, false) : CString();
        // If the folder cannot be listed, the combo box just offers no existing projects and a
        // name can still be typed.
        if (const auto files = platform::ListFolder(folder, u"*.hvj"))
            for (const CString& file : *files)
                combo->AddString(file);
        combo->SetWindowText(m_ProjectName);
    }
    UpdateRenameAll();
    // Set last, so that change notices sent while the fields are being filled do not reach the
    // prefix and suffix members.
    initialised_ = true;
    return true;
}

void CSaveProjectFiles::OnEditProjectName()
{
    if (auto* combo = GetDlgItemAs<CComboBox>(kProjectNameId))
        ProjectNameChanged(combo->GetWindowText());
}

void CSaveProjectFiles::OnSelectProjectName()
{
    auto* combo = GetDlgItemAs<CComboBox>(kProjectNameId);
    // The edit part still shows the old text when the selection notice arrives, so the name is
    // read from the chosen list entry.
    if (combo && combo->GetCurSel() >= 0)
        ProjectNameChanged(combo->GetLBText(combo->GetCurSel()));
}

// A difference in case alone does not reveal the button, but m_ProjectName still takes the new
// spelling. The member follows each change at once, without waiting for OK.
void CSaveProjectFiles::ProjectNameChanged(const CString& text)
{
    if (!platform::EqualsNoCase(text, previousName_)) {
        previousName_ = text;
        if (CWnd* button = GetDlgItem(kUseProjectNameId))
            button->ShowWindow(SW_SHOW);
    }
    m_ProjectName = text;
}

// Treats row 0 as the front and row 1 as the back: project "Orchard.hvj" gives "Orchard.dtd" and
// "Orchard_back.dtd". Further rows keep their names, and the button hides until the project name
// changes again.
void CSaveProjectFiles::OnUseProjectName()
{
    const CString project = NameWithoutFolderAndExtension(m_ProjectName);
    const int count = pageList_.GetCount();
    if (count > 0) {
        pageList_.DeleteString(0);
        pageList_.InsertString(0, platform::Format(u"%s.dtd", project));
    }
    if (count > 1) {
        pageList_.DeleteString(1);
        pageList_.InsertString(1, platform::Format(u"%s_back.dtd", project));
    }
    if (CWnd* button = GetDlgItem(kUseProjectNameId))
        button->ShowWindow(SW_HIDE);
}

void CSaveProjectFiles::OnEditPrefix()
{
    if (!initialised_)
        return;
    m_Prefix = GetDlgItemText(kPrefixId);
    UpdateRenameAll();
}

void CSaveProjectFiles::OnEditSuffix()
{
    if (!initialised_)
        return;
    m_Suffix = GetDlgItemText(kSuffixId);
    UpdateRenameAll();
}

// Rename All is enabled only while the prefix or suffix differs from the pair last applied.
void CSaveProjectFiles::UpdateRenameAll()
{
    if (CWnd* button = GetDlgItem(kRenameAllId))
        button->EnableWindow(m_Prefix != m_LastPrefix || m_Suffix != m_LastSuffix);
}

// Builds each name from m_PageNames and not from the row's present text, so pressing it again
// replaces the earlier prefix instead of stacking another. With prefix "A_" and suffix "_2",
// "front.dtd" becomes "A_front_2.dtd". Names edited by hand in those rows are overwritten.
void CSaveProjectFiles::OnRenameAll()
{
    for (int i = static_cast<int>(m_PageNames.size()) - 1; i >= 0; --i) {
        const NameAndExtension parts = SplitFileExtension(m_PageNames[static_cast<size_t>(i)]);
        if (i >= pageList_.GetCount())
            continue;
        // Deleting and inserting at the same index keeps the rows in step with m_PageNames.
        pageList_.DeleteString(i);
        pageList_.InsertString(i, platform::Format(u"%s%s%s.%s", m_Prefix, parts.name, m_Suffix, parts.extension));
    }
    m_LastPrefix = m_Prefix;
    m_LastSuffix = m_Suffix;
    if (CWnd* button = GetDlgItem(kRenameAllId))
        button->EnableWindow(false);
}

void CSaveProjectFiles::OnPageDoubleClick()
{
    pageList_.BeginEdit();
}

void CSaveProjectFiles::OnOK()
{
    // Ends an edit begun by a double click before the rows are read below.
    pageList_.EndEdit(true);
    bool renamed = false;
    CStringArray names;
    for (int i = 0; i < pageList_.GetCount(); ++i) {
        names.push_back(pageList_.GetText(i));
        // A change of case alone does not count as a rename, though the new spelling is still
        // stored; a row beyond the opening names does count.
        if (static_cast<size_t>(i) >= m_PageNames.size() || !platform::EqualsNoCase(names.back(), m_PageNames[static_cast<size_t>(i)]))
            renamed = true;
    }
    // Asked only when the project got a new name, no page did, and there are no other pages. Any
    // answer but Yes returns to the dialog with m_PageNames untouched.
    if (!renamed && !m_HasOtherPages && !platform::EqualsNoCase(m_ProjectName, openingName_)) {
        const CString text = platform::LoadString(kRecommendRenamedPages);
        if (platform::ShowMessageBox(text, u"", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    m_PageNames = std::move(names);
    m_PagesRenamed = renamed;
    CDialog::OnOK();
}
