/*
 * Collects a job name and the front and back form names in a modal dialog and leaves them in
 * public members for the caller. Control notifications copy each edit into its member, and
 * RefreshExistence then tests the members against the files on disk and sets the check boxes. The
 * job name is checked late, by a timer or when its box loses the focus, with jobPending_ marking
 * an edit still to be checked. OnOK reads the controls once more, so it does not depend on a late
 * check having run.
 */
#include "wizard/CImportTemplatePageCustom.h"

#include "core/FileNames.h"
#include "core/ListHelpers.h"
#include "model/ProjectFolders.h"
#include "wizard/TemplateFormBrowse.h"
#include "data/FileNameChecks.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "wizard/TemplatePageRules.h"

namespace {

using PC = CImportTemplatePageCustom;
using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr UINT_PTR kPageCustomJobTimer = 20;

platform::DialogTemplate PageCustomTemplate()
{
    return {PC::IDD, u"Template Identify Pages", {0, 0, 320, 140}, {
        {ControlKind::Static, 0, u"Template:", {7, 7, 57, 17}},
        {ControlKind::Edit, PC::kTemplateName, u"", {60, 7, 250, 27}, ctl::ReadOnly | ctl::MultiLine},
        {ControlKind::Static, 0, u"Job Name:", {7, 34, 57, 44}},
        {ControlKind::Edit, PC::kJobName, u"", {60, 32, 200, 44}},
        {ControlKind::CheckBox, PC::kProjectExists, u"Project file exists", {205, 32, 310, 42}, ctl::Disabled | ctl::Hidden},
        {ControlKind::PushButton, PC::kUseJobName, u"Use Job-Name In Front/Back", {60, 48, 200, 60}, ctl::Hidden},
        {ControlKind::Static, 0, u"Front:", {7, 66, 57, 76}},
        {ControlKind::ComboBox, PC::kFront, u"", {60, 64, 180, 140}, ctl::DropDown},
        {ControlKind::PushButton, PC::kBrowseFront, u"...", {184, 64, 200, 76}},
        {ControlKind::CheckBox, PC::kFrontExists, u"Front file exists", {205, 64, 310, 74}, ctl::Disabled},
        {ControlKind::Static, 0, u"Back:", {7, 82, 57, 92}},
        {ControlKind::ComboBox, PC::kBack, u"", {60, 80, 180, 150}, ctl::DropDown},
        {ControlKind::PushButton, PC::kBrowseBack, u"...", {184, 80, 200, 92}},
        {ControlKind::CheckBox, PC::kBackExists, u"Back file exists", {205, 80, 310, 90}, ctl::Disabled},
        {ControlKind::CheckBox, PC::kTwoSided, u"Two sided project", {60, 98, 200, 108}},
        {ControlKind::PushButton, IDOK, u"OK", {200, 118, 250, 132}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {260, 118, 310, 132}},
    }};
}

// A job name loses an ".hvj" extension.
CString PageCustomWithoutProjectExtension(const CString& name)
{
    // Only an extension equal to hvj, in either letter case, is cut: "Cards.HVJ" gives "Cards",
    // while "Cards.v2" stays whole. Callers can then append an extension without doubling it.
    const NameAndExtension parts = SplitFileExtension(name);
    return platform::EqualsNoCase(parts.extension, u"hvj") ? parts.name : name;
}

}  // namespace

// Only the document's address is kept, so the document must outlive the dialog.
CImportTemplatePageCustom::CImportTemplatePageCustom(OrvexDoc_struct& doc, CWnd* parent)
    : CDialog(PageCustomTemplate(), parent), doc_(&doc)
{
}

const MessageMap& CImportTemplatePageCustom::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<PC>(CDialog::ClassMessageMap())
        .Control(kJobName, EN_CHANGE, &PC::OnJobNameChange)
        .Control(kJobName, EN_KILLFOCUS, &PC::ValidateJobName)
        .Control(kUseJobName, BN_CLICKED, &PC::OnUseJobName)
        .Control(kFront, CBN_EDITCHANGE, &PC::OnFrontChange)
        .Control(kFront, CBN_SELCHANGE, &PC::OnFrontChange)
        .Control(kFront, CBN_KILLFOCUS, &PC::OnFrontLeave)
        .Control(kBack, CBN_EDITCHANGE, &PC::OnBackChange)
        .Control(kBack, CBN_SELCHANGE, &PC::OnBackChange)
        .Control(kBack, CBN_KILLFOCUS, &PC::OnBackLeave)
        .Control(kTwoSided, BN_CLICKED, &PC::OnTwoSided)
        .Control(kBrowseFront, BN_CLICKED, &PC::OnBrowseFront)
        .Control(kBrowseBack, BN_CLICKED, &PC::OnBrowseBack);
    return map;
}

void CImportTemplatePageCustom::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTemplateName, TemplateName);
    DDX_Text(pDX, kJobName, JobName);
    DDX_CBString(pDX, kFront, FrontForm);
    DDX_CBString(pDX, kBack, BackForm);
    // Typed names become form file names only on the way from the controls to the members; on the
    // way in the members are shown as they stand.
    if (pDX->m_bSaveAndValidate) {
        FrontForm = TypedFormFileName(FrontForm);
        BackForm = TypedFormFileName(BackForm);
    }
    DDX_Check(pDX, kTwoSided, TwoSided);
}

bool CImportTemplatePageCustom::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillFormCombo(kFront, FrontForm);
    FillFormCombo(kBack, BackForm);
    GetDlgItem(kBack)->EnableWindow(TwoSided != 0);
    GetDlgItem(kBrowseBack)->EnableWindow(TwoSided != 0);
    RefreshExistence();
    GetDlgItem(kJobName)->SetFocus();
    // False tells the dialog manager that the focus has been set here; true would move it to the
    // first control.
    return false;
}

void CImportTemplatePageCustom::FillFormCombo(UINT id, const CString& name)
{
    const CString folder = GetFormsFolder(*doc_, false);
    if (!folder.empty())
        FillComboWithFiles(*GetDlgItemAs<CComboBox>(id), platform::JoinPath(folder, u"*.dtd"), name, false);
    // Set after the list is filled, so the current name shows even when the folder is empty or
    // lacks that file.
    SetDlgItemText(id, name);
}

bool CImportTemplatePageCustom::FormExists(const CString& name) const
{
    if (name.empty())
        return false;
    // A name that resolves to no path counts as missing, just like a path without a file.
    const auto path = ResolveResourcePath(*doc_, name, 1, false);
    return path && platform::IsExistingFile(*path);
}

void CImportTemplatePageCustom::RefreshExistence()
{
    CheckDlgButton(kFrontExists, FormExists(FrontForm) ? 1 : 0);
    CheckDlgButton(kBackExists, TwoSided && FormExists(BackForm) ? 1 : 0);
    // The project file goes through the same lookup as the forms. "Cards" and "Cards.hvj" both
    // look for "Cards.hvj".
    const bool project = !JobName.empty() && FormExists(PageCustomWithoutProjectExtension(JobName) + u".hvj");
    CheckDlgButton(kProjectExists, project ? 1 : 0);
    GetDlgItem(kProjectExists)->ShowWindow(project ? SW_SHOW : SW_HIDE);
}

void CImportTemplatePageCustom::OnJobNameChange()
{
    const CString text = GetDlgItemText(kJobName);
    // An emptied box blocks OK but leaves JobName alone, so that ValidateJobName can put the last
    // non-empty text back.
    if (text.empty()) {
        GetDlgItem(IDOK)->EnableWindow(false);
        GetDlgItem(kUseJobName)->ShowWindow(SW_HIDE);
    } else if (text != JobName) {
        JobName = text;
        JobChanged = Changed = true;
        GetDlgItem(kProjectExists)->ShowWindow(SW_HIDE);
        GetDlgItem(kUseJobName)->ShowWindow(SW_SHOW);
        GetDlgItem(IDOK)->EnableWindow(true);
    }
    jobPending_ = true;
    SetTimer(kPageCustomJobTimer, 3000);
}

void CImportTemplatePageCustom::OnTimer(UINT_PTR id)
{
    if (id != kPageCustomJobTimer) {
        CDialog::OnTimer(id);
        return;
    }
    // Window timers repeat until they are killed, so this one is ended before its single check.
    KillTimer(id);
    ValidateJobName();
}

void CImportTemplatePageCustom::ValidateJobName()
{
    // Whichever comes first, timer or focus loss, does the check and clears the flag; the other
    // then returns here.
    if (!jobPending_)
        return;
    jobPending_ = false;
    KillTimer(kPageCustomJobTimer);
    CString text = platform::Trim(GetDlgItemText(kJobName));
    if (text.empty()) {
        SetDlgItemText(kJobName, JobName);
        GetDlgItem(IDOK)->EnableWindow(!JobName.empty());
        return;
    }
    const CString typed = text;
    // The check may alter text in place, so typed keeps the entry as it was. A refused name stays
    // in the box for the user to correct, with OK disabled.
    if (StripInvalidFileNameChars(text, false).refused) {
        JobName = typed;
        GetDlgItem(kUseJobName)->ShowWindow(SW_HIDE);
        GetDlgItem(IDOK)->EnableWindow(false);
        return;
    }
    // Compared with the untrimmed control text, so that cut spaces are written back too.
    if (text != GetDlgItemText(kJobName))
        SetDlgItemText(kJobName, text);
    JobName = text;
    GetDlgItem(IDOK)->EnableWindow(true);
    RefreshExistence();
}

void CImportTemplatePageCustom::OnUseJobName()
{
    // With the job name "Cards.hvj" the forms become "Cards.dtd" and "Cards_back.dtd".
    JobName = PageCustomWithoutProjectExtension(JobName);
    SetDlgItemText(kJobName, JobName);
    // Cleared after the text is set, because setting an edit's text raises EN_CHANGE, which marks
    // the name as pending again.
    jobPending_ = false;
    FrontForm = JobName + u".dtd";
    BackForm = JobName + u"_back.dtd";
    SetDlgItemText(kFront, FrontForm);
    SetDlgItemText(kBack, BackForm);
    GetDlgItem(kUseJobName)->ShowWindow(SW_HIDE);
    Changed = true;
    RefreshExistence();
}

void CImportTemplatePageCustom::ShowTypedFormName(UINT id, CString& name)
{
    // A list entry is already a file name; only typed text needs to be completed.
    if (GetDlgItemAs<CComboBox>(id)->GetCurSel() >= 0)
        return;
    const CString typed = GetDlgItemText(id);
    const CString file = TypedFormFileName(typed);
    if (file != typed)
        SetDlgItemText(id, file);
    if (file != name) {
        name = file;
        RefreshExistence();
    }
}

void CImportTemplatePageCustom::TakeFormName(UINT id, CString& name)
{
    // CBN_SELCHANGE arrives before the edit part shows the new entry, so a selection is read from
    // the list, and the control's text is used only when nothing is selected.
    auto* combo = GetDlgItemAs<CComboBox>(id);
    const int selected = combo->GetCurSel();
    // A typed name stays as typed while the user types; its file name is
    // checked and shown when the box is left.
    CString text = selected >= 0 ? combo->GetLBText(selected) : GetDlgItemText(id);
    if (selected < 0)
        EnsureDtdExtension(text);
    // Names that differ only in letter case are the same file here and do not count as a change.
    if (platform::EqualsNoCase(text, name))
        return;
    name = text;
    Changed = true;
    GetDlgItem(IDOK)->EnableWindow(!name.empty());
    RefreshExistence();
}

void CImportTemplatePageCustom::OnTwoSided()
{
    // BackForm keeps its name when the tick is removed, so ticking again brings the same form
    // back.
    TwoSided = IsDlgButtonChecked(kTwoSided);
    GetDlgItem(kBack)->EnableWindow(TwoSided != 0);
    GetDlgItem(kBrowseBack)->EnableWindow(TwoSided != 0);
    Changed = true;
    RefreshExistence();
}

void CImportTemplatePageCustom::Browse(UINT id, CString& name)
{
    const std::optional<CString> chosen = BrowseForTemplateForm(*doc_, GetDlgItemText(id), this);
    if (!chosen)
        return;
    name = *chosen;
    SetDlgItemText(id, name);
    Changed = true;
    RefreshExistence();
}

// Trims and checks one control's text. On false the member keeps its old value and OnOK leaves the
// dialog open.
bool CImportTemplatePageCustom::AcceptName(UINT id, CString& name)
{
    CString text = platform::Trim(GetDlgItemText(id));
    if (text.empty())
        return false;
    const CString typed = text;
    if (StripInvalidFileNameChars(text, false).refused)
        return false;
    if (text != typed)
        SetDlgItemText(id, text);
    name = text;
    return true;
}

void CImportTemplatePageCustom::OnOK()
{
    if (!AcceptName(kJobName, JobName) || !AcceptName(kFront, FrontForm))
        return;
    if (IsDlgButtonChecked(kTwoSided) && !AcceptName(kBack, BackForm))
        return;
    TwoSided = IsDlgButtonChecked(kTwoSided);
    // The front form takes precedence, so one question is asked even when both files exist. For a
    // one-sided project without a front file this refers to BackForm, and the TwoSided test below
    // then skips the question.
    const CString& existing = FormExists(FrontForm) ? FrontForm : BackForm;
    if ((&existing == &FrontForm || TwoSided) && FormExists(existing)) {
        const CString text = platform::FormatRuntime(platform::LoadString(15640), existing);
        if (platform::ShowMessageBox(text, {}, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // The timer is stopped only once closing is certain; the returns above leave it running for
    // the open dialog.
    KillTimer(kPageCustomJobTimer);
    CDialog::OnOK();
}

void CImportTemplatePageCustom::OnCancel()
{
    KillTimer(kPageCustomJobTimer);
    CDialog::OnCancel();
}
