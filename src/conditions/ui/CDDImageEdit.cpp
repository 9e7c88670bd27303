/*
 * Lets the user pick a field and a default image and shows, for the current record, the file each
 * one leads to and whether it exists. The caller fills the public members before the dialog opens
 * and reads fieldName and defaultImage after OK. A newly picked field is checked straight away by
 * CheckFieldImage, while typing in the default edit only marks it pending; ProcessDefaultImage
 * takes the text over when the timer fires, the edit loses focus or the dialog closes. Both checks
 * get their file name from MergedName, and both report undefined names through a list kept in the
 * workspace.
 */
#include "conditions/ui/CDDImageEdit.h"

#include <algorithm>

#include "app/CFileOpenDlg.h"
#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "core/ListHelpers.h"
#include "model/ProjectFolders.h"
#include "model/TextConversion.h"
#include "data/DocumentRecord.h"
#include "model/FieldReferences.h"
#include "data/MergeDataFields.h"
#include "model/dataTable.h"
#include "model/FileCopy.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using DDImage = CDDImageEdit;

constexpr size_t kDDImageFieldCapacity = 1023;
constexpr size_t kDDImageDefaultCapacity = 260;
constexpr const char16_t* kDDImageDiscard = u"Discard changes made in dialog box?";

// Built on the first call and shared by every instance after that. OK starts disabled and Find
// hidden; MarkChanged and CheckFieldImage turn them on at run time.
const platform::DialogTemplate& CDDImageEditTemplate()
{
    static const platform::DialogTemplate kCDDImageEditTemplate{DDImage::IDD, u"Data-Driven Image Edit", {0, 0, 300, 190}, {
        {ControlKind::Static, 0,
         u"A data-driven image field consists of a variable containing a name of an image file located in the Images "
         u"folder.",
         {7, 5, 290, 25}},
        {ControlKind::Static, 0, u"Field:", {7, 31, 80, 41}},
        {ControlKind::ComboBox, DDImage::kFieldList, u"", {82, 29, 290, 120}, ctl::DropList},
        {ControlKind::Static, 0, u"Value of Field above:", {7, 49, 80, 59}},
        {ControlKind::Edit, DDImage::kFieldValueEdit, u"", {82, 47, 290, 61}, ctl::ReadOnly},
        {ControlKind::CheckBox, DDImage::kImageExistsCheck, u"Image file exists", {82, 65, 180, 75}, ctl::Disabled},
        {ControlKind::PushButton, DDImage::kFindButton, u"Find...", {240, 63, 290, 77}, ctl::Hidden},
        {ControlKind::Static, 0,
         u"Optional image to be used if the data-driven image is not found. May also be a variable name surrounded by "
         u"$$ and .",
         {7, 85, 290, 105}},
        {ControlKind::Static, 0, u"Default Image:", {7, 111, 80, 121}},
        {ControlKind::Edit, DDImage::kDefaultImageEdit, u"", {82, 109, 270, 123}},
        {ControlKind::PushButton, DDImage::kBrowseButton, u"...", {272, 109, 290, 123}},
        {ControlKind::Static, 0, u"Value of Default Image above:", {7, 129, 80, 139}},
        {ControlKind::Edit, DDImage::kDefaultValueEdit, u"", {82, 127, 290, 141}, ctl::ReadOnly},
        {ControlKind::CheckBox, DDImage::kDefaultExistsCheck, u"Default Image file exists", {82, 145, 200, 155},
         ctl::Disabled},
        {ControlKind::PushButton, IDOK, u"OK", {180, 168, 230, 182}, ctl::DefaultButton | ctl::Disabled},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {238, 168, 288, 182}},
    }};
    return kCDDImageEditTemplate;
}

}  // namespace

CDDImageEdit::CDDImageEdit(CWnd* parent) : CDialog(CDDImageEditTemplate(), parent), mainFrame(GetMainFrame()) {}

const MessageMap& CDDImageEdit::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<DDImage>(CDialog::ClassMessageMap())
                                      .Control(kFieldList, CBN_SELCHANGE, &DDImage::OnSelchangeField)
                                      .Control(kDefaultImageEdit, EN_CHANGE, &DDImage::OnChangeDefaultImage)
                                      .Control(kDefaultImageEdit, EN_KILLFOCUS, &DDImage::OnKillfocusDefaultImage)
                                      .Command(kBrowseButton, &DDImage::OnBrowse)
                                      .Command(kFindButton, &DDImage::OnFind);
    return map;
}

Workspace* CDDImageEdit::CurrentWorkspace() const { return workspace ? workspace : GetWorkspace(); }

CString CDDImageEdit::ImagesFolder() const { return document ? GetImagesFolder(*document, false) : CString(); }

// Without a document or a workspace there is no record to merge from, so the text comes back as it
// is and unresolved stays false.
CString CDDImageEdit::MergedName(const CString& text, size_t capacity, bool& unresolved) const
{
    unresolved = false;
    Workspace* ws = CurrentWorkspace();
    if (!document || !ws)
        return text;
    DocumentRecord record(*document, *ws);
    return MergeDataFieldsIntoText(record.Fields(), text, capacity, false, &unresolved);
}

// The list of reported names belongs to the workspace, so a name reported in one dialog stays
// quiet in the next one that uses the same workspace.
void CDDImageEdit::ReportUndefinedOnce(const CString& name, bool ignoreCase)
{
    Workspace* ws = CurrentWorkspace();
    if (!ws)
        return;
    CStringArray& reported = ws->UndefinedFieldNames;
    const bool known = std::any_of(reported.begin(), reported.end(), [&](const CString& n) {
        return ignoreCase ? platform::CompareNoCase(n, name) == 0 : n == name;
    });
    if (known)
        return;
    // The name is stored before the message box opens, because the box runs its own message loop
    // and a check started from there must already find the name.
    reported.push_back(name);
    MessageBox(platform::FormatRuntime(platform::LoadString(18153), name), CString(), MB_OK | MB_ICONSTOP);
}

// Setting the default edit sends a change notification, so notificationsOn_ stays false until the
// end; otherwise merely opening the dialog would start the timer and count as an edit.
bool CDDImageEdit::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kDefaultImageEdit, defaultImage);
    if (!defaultImage.empty()) {
        bool unresolved = false;
        const CString value = MergedName(defaultImage, kDDImageDefaultCapacity, unresolved);
        SetDlgItemText(kDefaultValueEdit, value);
        defaultValueTip = CombinePath(value, ImagesFolder());
    }
    auto* fields = GetDlgItemAs<CComboBox>(kFieldList);
    if (document) {
        for (const dataTable& row : document->DataState.fields.rows) {
            // Search areas and system variables are left out: the list offers just the document's
            // own fields and variables.
            if ((row.isDataField || row.isVariable) && !row.isSearchArea && !(row.flags & kRowSystemVariable))
                fields->AddString(WideFromNarrowForDocument(*document, RowName(row)));
        }
    }
    fields->SetCurSel(fieldName.empty() ? -1 : FindComboStringNoCase(*fields, fieldName));
    // The checks made while opening pass false, so an undefined name shows no message before the
    // user has done anything.
    CheckFieldImage(false);
    if (!defaultImage.empty())
        CheckDefaultImage(false);
    notificationsOn_ = true;
    return true;
}

// Turns fieldName into a file path and shows the result. A bare name such as Photo becomes
// "$$Photo." for the merge, while a text that already is a reference is used unchanged. If the
// document knows no such field, the name itself is taken as the file name. Interactive allows the
// message about an undefined name.
void CDDImageEdit::CheckFieldImage(bool interactive)
{
    CString value;
    bool exists = false;
    if (!fieldName.empty() && document) {
        const CString reference =
            FieldReferenceLength(fieldName) > 0 ? fieldName : platform::Format(u"$$%s.", fieldName);
        if (IsFieldReference(document->DataState.fields, reference)) {
            bool unresolved = false;
            value = MergedName(reference, kDDImageFieldCapacity, unresolved);
            if (unresolved && interactive)
                ReportUndefinedOnce(fieldName, false);
        } else {
            value = fieldName;
        }
        lastFullPath = CombinePath(value, ImagesFolder());
        fieldValueTip = lastFullPath;
        // Each state other than NoSuchFile counts as existing.
        exists = FileExistsState(lastFullPath) != NoSuchFile;
    }
    CheckDlgButton(kImageExistsCheck, exists ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(kFindButton)->ShowWindow(exists ? SW_HIDE : SW_SHOW);
    SetDlgItemText(kFieldValueEdit, value);
}

void CDDImageEdit::CheckDefaultImage(bool interactive)
{
    // The default may mix literal text with "$$name." references: the name
    // it gives is its merged text, as the value edit shows it.
    CString value;
    bool exists = false;
    if (!defaultImage.empty() && document) {
        bool unresolved = false;
        value = MergedName(defaultImage, kDDImageDefaultCapacity, unresolved);
        // IsFieldReference is called here for the name it hands back; when it gives none, the
        // whole default text is reported instead.
        if (unresolved && interactive) {
            CString name;
            IsFieldReference(document->DataState.fields, defaultImage, &name);
            ReportUndefinedOnce(name.empty() ? defaultImage : name, true);
        }
        // An absolute path is used unchanged; anything else is looked up in the images folder.
        defaultValueTip = IsAbsolutePath(value) ? value : CombinePath(value, ImagesFolder());
        exists = FileExistsState(defaultValueTip) != NoSuchFile;
    }
    CheckDlgButton(kDefaultExistsCheck, exists ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kDefaultValueEdit, value);
}

// The first change enables OK, and the flag also makes OnCancel ask before it closes.
void CDDImageEdit::MarkChanged()
{
    if (!changed)
        GetDlgItem(IDOK)->EnableWindow(true);
    changed = 1;
}

void CDDImageEdit::OnSelchangeField()
{
    if (!notificationsOn_)
        return;
    auto* fields = GetDlgItemAs<CComboBox>(kFieldList);
    const int index = fields->GetCurSel();
    const CString chosen = index >= 0 ? fields->GetLBText(index) : CString();
    if (chosen == fieldName)
        return;
    // The member must be set before the check, since CheckFieldImage reads the name from it.
    fieldName = chosen;
    CheckFieldImage(true);
    MarkChanged();
}

// Setting a timer again under the same id restarts it, so the text is processed only after 3000 ms
// without a keystroke.
void CDDImageEdit::OnChangeDefaultImage()
{
    if (!notificationsOn_)
        return;
    defaultPending_ = true;
    defaultDone_ = false;
    SetTimer(kDefaultImageTimer, kDefaultImageDelay);
}

// Also called directly by RunPendingDefault, so it must work when the timer has not fired yet.
void CDDImageEdit::OnTimer(UINT_PTR id)
{
    if (id != kDefaultImageTimer) {
        CDialog::OnTimer(id);
        return;
    }
    // Stopped before the processing, which may open a message box whose loop would let the timer
    // fire again.
    KillTimer(kDefaultImageTimer);
    if (defaultPending_) {
        ProcessDefaultImage();
        defaultDone_ = true;
    }
    defaultPending_ = false;
}

// Leaving the edit processes the text at once unless the timer has already done so, then clears
// both flags for the next round of typing.
void CDDImageEdit::OnKillfocusDefaultImage()
{
    if (!defaultDone_ && defaultPending_) {
        KillTimer(kDefaultImageTimer);
        ProcessDefaultImage();
    }
    defaultPending_ = false;
    defaultDone_ = false;
}

// Pressing Enter or Escape closes the dialog without moving the focus, so OnOK and OnCancel call
// this to take in text still waiting for the timer.
void CDDImageEdit::RunPendingDefault()
{
    if (defaultPending_)
        OnTimer(kDefaultImageTimer);
}

// A file inside the images folder is stored by name alone: with the folder C:\Job\Images, a text
// that splits into that folder and logo.png becomes logo.png. A text that names a data field is
// left whole.
void CDDImageEdit::ProcessDefaultImage()
{
    const CString previous = defaultImage;
    defaultImage = GetDlgItemText(kDefaultImageEdit);
    if (document && document->FindDataFieldIndex(defaultImage) < 0) {
        const PathParts parts = SplitPath(defaultImage);
        const CString folder = ImagesFolder();
        if (!parts.folder.empty() && platform::CompareNoCase(parts.folder, folder) == 0) {
            defaultImage = parts.name;
            // Rewriting the edit would notify OnChangeDefaultImage and start the timer again, so
            // notifications are off for this one call and then restored to what they were.
            const bool notifications = notificationsOn_;
            notificationsOn_ = false;
            SetDlgItemText(kDefaultImageEdit, defaultImage);
            notificationsOn_ = notifications;
        }
    }
    // Letter case is ignored here, so a change of case alone is stored but neither marks the
    // dialog as changed nor runs the check again.
    if (platform::CompareNoCase(previous, defaultImage) == 0)
        return;
    MarkChanged();
    CheckDefaultImage(true);
}

void CDDImageEdit::OnBrowse()
{
    CFileDialog dialog(true, CString(), CombinePath(u"*.*", GetExistingImagesFolder(*document)),
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, platform::LoadString(15352), this);
    dialog.SetTitle(u"Choose Image File");
    if (dialog.DoModal() != IDOK)
        return;
    SetDlgItemText(kDefaultImageEdit, dialog.GetPathName());
    // Setting the edit above has just started the timer. The text is processed now, and the
    // pending flag and timer are then cleared so that it is not done a second time.
    ProcessDefaultImage();
    defaultPending_ = false;
    KillTimer(kDefaultImageTimer);
}

// Lets the user point to the missing image and copies it under its own name into the images
// folder, where the field's value is looked up.
void CDDImageEdit::OnFind()
{
    if (!document)
        return;
    const CString folder = ImagesFolder();
    CFileOpenDlg dialog(2, CString(FileNamePart(lastFullPath)), platform::LoadString(15428), this);
    dialog.m_Document = document;
    dialog.SetInitialFolder(folder);
    if (dialog.DoModal() != IDOK)
        return;
    lastFullPath = dialog.GetPathName();
    fieldValueTip = lastFullPath;
    SetDlgItemText(kFieldValueEdit, lastFullPath);
    if (FileExistsState(lastFullPath) == NoSuchFile) {
        CheckDlgButton(kImageExistsCheck, BST_UNCHECKED);
        return;
    }
    const CString target = CombinePath(FileNamePart(lastFullPath), folder);
    bool retry = true;
    // FileCopy gets retry to set when it wants another round; clearing it before each call ends
    // the loop otherwise, and 16 attempts are the limit.
    for (int attempt = 0; retry && attempt < 16; ++attempt) {
        retry = false;
        FileCopy(document, lastFullPath, target, false, retry, CopyKeepNewer);
    }
    CheckDlgButton(kImageExistsCheck, BST_CHECKED);
    GetDlgItem(kFindButton)->ShowWindow(SW_HIDE);
    MarkChanged();
}

void CDDImageEdit::OnOK()
{
    RunPendingDefault();
    // Read once more because ProcessDefaultImage runs only for pending text.
    defaultImage = GetDlgItemText(kDefaultImageEdit);
    EndDialog(IDOK);
}

// The pending text is processed first so that changed is up to date when the question is decided.
void CDDImageEdit::OnCancel()
{
    RunPendingDefault();
    if (changed && MessageBox(kDDImageDiscard, CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    EndDialog(IDCANCEL);
}
