/*
 * Runs the context-menu commands of the list: a right click records the row in the parent menu's
 * selection and builds the popup, and the chosen id comes back through the message map to its
 * handler. Handlers that work on marked rows take them from SelectedRows, turn the row text into a
 * path and act through the file functions. Delete and Rename first check whether another program
 * has the file open. Each row's item data points at a record owned by the parent menu, so rows and
 * records must change together.
 */
#include "app/DesignFileListCtrl.h"

#include <algorithm>
#include <array>

#include "app/AppCommands.h"
#include "app/CDeletePages.h"
#include "app/CMainFrame.h"
#include "app/CRenameFile.h"
#include "app/CStartupMenu.h"
#include "app/DesignFileCommands.h"
#include "app/DesignFileListNames.h"
#include "app/DesignFileProperties.h"
#include "app/LastPdfFile.h"
#include "model/FileOperations.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "model/SharingMarkers.h"
#include "model/JobNames.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "resources/FileSharingOption.h"
#include "platform/files/Path.h"
#include "platform/shell/Process.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"
#include "platform/text/Utf.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

struct DesignListMenuRow {
    UINT id;  // 0: a separator
    std::u16string_view text;
};

// The order here is the order on screen. A new command needs a row in this table and an entry in
// ClassMessageMap, joined by the same id.
constexpr std::array<DesignListMenuRow, 9> kDesignListMenuRows{{
    {CListCtrlContextDesign::kOpen, u"Open"},
    {CListCtrlContextDesign::kBrowse, u"Browse..."},
    {CListCtrlContextDesign::kViewPdf, u"View last created PDF..."},
    {0, u""},
    {CListCtrlContextDesign::kDelete, u"Delete..."},
    {CListCtrlContextDesign::kRename, u"Rename..."},
    {CListCtrlContextDesign::kCopy, u"Copy file(s)"},
    {0, u""},
    {CListCtrlContextDesign::kProperties, u"Properties..."},
}};

constexpr char16_t kDesignListRenameRefused[] =
    u"Rename will fail because page file names do not match naming format\nof HVJ file. Suggest you read in this HVJ "
    u"and Icon>Save As>Project...\nto save project under new name with control over page file names.";

CString DesignListText(uint32_t id)
{
    return platform::LoadString(id);
}

// The extension is compared with its dot and without regard to case, so "CARD.HVJ" counts as a
// job.
bool DesignListIsJob(std::u16string_view name)
{
    return platform::EqualsNoCase(platform::PathExtension(name), u".hvj");
}

void DesignListStop(const CString& text)
{
    ShowOkBox(text, CString(), platform::MessageIcon::Stop);
}

bool DesignListAskDelete(const CString& name)
{
    platform::MessageBoxRequest request;
    request.text = platform::FormatRuntime(DesignListText(15454), name);
    request.icon = platform::MessageIcon::Question;
    request.buttons = platform::ButtonsOfStyle(MB_YESNO);
    request.topMost = true;
    // A message box that yields no answer counts as No, so the file stays.
    const std::optional<platform::MessageBoxAnswer> answer = ShowProgramMessageBox(request);
    return answer && answer->button == IDYES;
}

// A page's name under the new job name: the old job name at its start is
// replaced; other pages keep their name.
CString DesignListRenamedPage(std::u16string_view page, std::u16string_view oldJob, std::u16string_view newJob)
{
    // With old job "Card" and new job "Menu", page "CARD_2.dtd" becomes "Menu_2.dtd". The length
    // is tested first, so a page name shorter than the job name is never a match.
    if (page.size() >= oldJob.size() && platform::EqualsNoCase(page.substr(0, oldJob.size()), oldJob))
        return CString(newJob) + CString(page.substr(oldJob.size()));
    return CString(page);
}

}  // namespace

void PostSysKeyDownToMainWindow()
{
    // Without a session or a main window nothing is posted. The message is queued, not sent, so
    // the calling command goes on before the window handles it.
    platform::UiSession* session = platform::UiSession::CurrentOrNull();
    if (CWnd* main = session ? session->MainWindow() : nullptr)
        main->PostMessage(WM_SYSKEYDOWN, 0, 0);
}

void RemoveRecordFromArray(const StartupFileItem* record, std::vector<std::unique_ptr<StartupFileItem>>& array)
{
    // Records are matched by address, not by name. The array owns them, so the erase destroys the
    // record and `record` must not be used afterwards.
    std::erase_if(array, [record](const std::unique_ptr<StartupFileItem>& item) { return item.get() == record; });
}

const MessageMap& CListCtrlContextDesign::ClassMessageMap()
{
    // Built once, on the first call, and chained to the base list's map so that messages not named
    // here still reach the base class.
    static const MessageMap map = MessageMapOf<CListCtrlContextDesign>(CListCtrl::ClassMessageMap())
        .Message(WM_CONTEXTMENU, &CListCtrlContextDesign::OnContextMenuMessage)
        .Command(kOpen, &CListCtrlContextDesign::OnOpen)
        .Command(kBrowse, &CListCtrlContextDesign::OnBrowse)
        .Command(kViewPdf, &CListCtrlContextDesign::OnViewPdf)
        .Command(kDelete, &CListCtrlContextDesign::OnDelete)
        .Command(kRename, &CListCtrlContextDesign::OnRename)
        .Command(kCopy, &CListCtrlContextDesign::OnCopy)
        .Command(kProperties, &CListCtrlContextDesign::OnProperties);
    return map;
}

LRESULT CListCtrlContextDesign::OnContextMenuMessage(WPARAM window, LPARAM point)
{
    // The casts through int16_t keep the sign of each coordinate: a low word of 0xFFF6 gives -10,
    // not 65526.
    OnContextMenu(CWnd::FromHandle(static_cast<HWND>(window)),
                  POINT{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(point))),
                        static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(point)))});
    return 0;
}

bool CListCtrlContextDesign::HasSelection() const
{
    // The stored index can outlast the row it meant once rows are deleted, so it is checked
    // against the present row count as well as against 0.
    return m_Menu && m_Menu->m_Selected >= 0 && m_Menu->m_Selected < GetItemCount();
}

void CListCtrlContextDesign::OnContextMenu(CWnd*, POINT point)
{
    // The parent menu is looked up on the first right click when nobody has set it. A parent of
    // another type leaves m_Menu null and no popup is shown.
    if (!m_Menu)
        m_Menu = dynamic_cast<CStartupMenu*>(GetParent());
    if (!m_Menu)
        return;
    // The headless list has no screen: the point is the list's own.
    const int row = HitTest(point);
    // A click that hits no row leaves the earlier selection standing, and the commands then act on
    // that row.
    if (row >= 0)
        m_Menu->m_Selected = row;
    // The name has to be stored before the menu is built, because BuildContextMenu uses it to look
    // for the PDF.
    if (HasSelection())
        m_SelectedName = GetItemText(m_Menu->m_Selected, 0);
    BuildContextMenu()->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

std::shared_ptr<CMenu> CListCtrlContextDesign::BuildContextMenu() const
{
    auto menu = std::make_shared<CMenu>();
    const bool selected = HasSelection();
    // One of the two viewer versions above 0 is enough. The PDF row is enabled by this and by the
    // file's existence alone, while the other commands, Browse included, follow the selection.
    const bool reader = m_Frame && (m_Frame->m_Workspace.m_AcrobatVersion > 0 ||
                                    m_Frame->m_Workspace.m_ReaderVersion > 0);
    const bool pdf = reader && !m_SelectedName.empty() && platform::IsExistingFile(PdfOf(m_SelectedName));
    for (const DesignListMenuRow& row : kDesignListMenuRows) {
        if (row.id == 0) {
            menu->AppendMenu(MF_SEPARATOR);
            continue;
        }
        const bool enabled = row.id == kViewPdf ? pdf : selected;
        menu->AppendMenu(MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), row.id, CString(row.text));
    }
    return menu;
}

std::vector<int> CListCtrlContextDesign::SelectedRows() const
{
    std::vector<int> rows;
    // The search starts after -1 so that row 0 is included, and each hit is the starting point for
    // the next search until none is left.
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    // Covers a right-clicked row that the list itself has not marked as selected.
    if (rows.empty() && HasSelection())
        rows.push_back(m_Menu->m_Selected);
    return rows;
}

CString CListCtrlContextDesign::FormsPath(std::u16string_view name) const
{
    // Absolute names pass through unchanged, and so does any name while there is no document to
    // give the Forms folder.
    if (platform::PathIsAbsolute(name) || !m_Document)
        return CString(name);
    return platform::JoinPath(GetFormsFolder(*m_Document, false), name);
}

CString CListCtrlContextDesign::PdfOf(std::u16string_view name) const
{
    if (!m_Document)
        return {};
    // Only the base name counts: "Card.hvj" and "Card.dtd" both lead to "Card.pdf" in the output
    // folder.
    const CString pdf = platform::JoinPath(GetOutputFolder(*m_Document),
                                           platform::PathWithoutExtension(platform::PathFileName(name)) + u".pdf");
    // When no file matches, the constructed path is returned all the same, so callers must test
    // for existence themselves.
    return platform::FindExistingPathNoCase(pdf).value_or(pdf);
}

bool CListCtrlContextDesign::ChecksOwners() const
{
    return m_Document && ChecksFileSharing(*m_Document);
}

bool CListCtrlContextDesign::CheckNotOwned(const CString& path) const
{
    // True means the command may go on. It is also the answer when no check can be made: sharing
    // checks off, no frame or no document.
    if (!ChecksOwners() || !m_Frame || !m_Document)
        return true;
    CString owner;
    if (!IsDesignFileOpenElsewhere(m_Frame->m_Workspace, *m_Document, path, &owner, false))
        return true;
    ShowOkBox(platform::FormatRuntime(DesignListText(10104), path, owner), CString(), platform::MessageIcon::Stop);
    return false;
}

void CListCtrlContextDesign::OnOpen()
{
    PostSysKeyDownToMainWindow();
    if (m_Menu)
        m_Menu->OnOpen();
}

void CListCtrlContextDesign::OnBrowse()
{
    PostSysKeyDownToMainWindow();
    if (!m_Menu || !m_Frame || !m_Document)
        return;
    CFileDialog dialog(true, {}, m_Menu->m_ShowDesignFiles ? u"*.dtd" : u"*.hvj",
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, DesignListText(15140), this);
    dialog.SetTitle(DesignListText(15466));
    dialog.SetFilterIndex(1);
    dialog.SetInitialFolder(GetFormsFolder(*m_Document, false));
    if (dialog.DoModal() != IDOK)
        return;
    // The chosen path is noted and the menu hidden before the job is opened. The refresh flag is
    // set whatever OpenJob gives back.
    m_Menu->m_PendingName = dialog.GetPathName();
    m_Menu->HideMenu();
    OpenJob(m_Frame->App(), *m_Frame, dialog.GetPathName(), false);
    m_Menu->m_RefreshWhenShown = true;
}

void CListCtrlContextDesign::OnViewPdf()
{
    PostSysKeyDownToMainWindow();
    if (!m_Frame || !m_Document)
        return;
    CString program, argument;
    m_Frame->GetPdfReaderPath(m_Document, program, argument);
    // With no reader program the command ends without a message.
    if (program.empty())
        return;
    for (const int row : SelectedRows()) {
        const CString pdf = PdfOf(GetItemText(row, 0));
        if (platform::IsExistingFile(pdf)) {
            // The file goes to the reader as one argument; the quotes are for the message.
            const platform::StartResult started = platform::StartProgram(
                platform::ToOsPath(program), {platform::ToOsPath(pdf)}, platform::ToOsPath(argument));
            if (started.error != 0)
                DesignListStop(platform::FormatRuntime(
                    DesignListText(15201), argument, -1, platform::Utf8ToUtf16(started.errorText),
                    platform::Format(u"%s %s %s", program, argument, QuotedPdfPath(pdf))));
        } else {
            // A missing PDF gets its own message and the loop goes on with the next row.
            DesignListStop(platform::FormatRuntime(DesignListText(17058), CString(u"PDF viewing"), pdf));
        }
        // State 0 under the selected mask unmarks the row once it is dealt with. The rows were
        // gathered before the loop, so this does not disturb it.
        SetItemState(row, 0, LVIS_SELECTED);
    }
}

void CListCtrlContextDesign::OnDelete()
{
    PostSysKeyDownToMainWindow();
    if (!m_Document)
        return;
    // Deleted names are gathered here and their rows removed only after the loop; removing a row
    // earlier would shift the indexes SelectedRows returned.
    CStringArray deleted;
    for (const int row : SelectedRows()) {
        const CString name = GetItemText(row, 0);
        const std::optional<CString> resolved = ResolveResourcePath(*m_Document, name, KindForms, false);
        // A file that cannot be resolved, does not exist or is open elsewhere is skipped, and the
        // remaining rows are still handled.
        if (!resolved || !platform::IsExistingFile(*resolved) || !CheckNotOwned(*resolved))
            continue;
        const CString& path = *resolved;
        if (DesignListIsJob(path)) {
            // A job gets no yes/no question here, since DeleteJob shows its own dialog listing the
            // files.
            DeleteJob(path, deleted);
        } else if (DesignListAskDelete(name)) {
            // RemoveFile gives a true value on failure, so only files really removed lose their
            // row.
            if (!RemoveFile(m_Document, path, 0))
                deleted.push_back(name);
        }
    }
    RemoveRows(deleted);
}

// Returns false only when the dialog is cancelled; true does not mean that every ticked file was
// removed. `deleted` may also receive pages, backups or the PDF, and names without a row are
// simply ignored by RemoveRows.
bool CListCtrlContextDesign::DeleteJob(const CString& path, CStringArray& deleted)
{
    // Copied before the job is read, so that the end of the method can tell whether the document's
    // resource set name has changed since.
    const CString resourceSet(m_Document->ResourceSetName);
    CVplJob job;
    CStringArray files;
    const bool owned = CollectJobFiles(job, *m_Document, path, files, true,
                                       ChecksOwners() && m_Frame ? &m_Frame->m_Workspace : nullptr);
    const CString pdf = PdfOf(path);
    if (platform::IsExistingFile(pdf))
        files.push_back(platform::PathFileName(pdf));
    // Files open elsewhere are already left out of the list. The message says so, and the dialog
    // still offers the rest.
    if (owned)
        DesignListStop(platform::FormatRuntime(DesignListText(10130), CString(u"delete")));
    CDeletePages dialog(this);
    dialog.m_Files = files;
    if (dialog.DoModal() != IDOK)
        return false;
    // The list handed to the dialog starts with the job file, so working backwards takes the PDF
    // and the pages before the job itself. An index beyond the check marks counts as unticked.
    for (size_t i = dialog.m_Files.size(); i-- > 0;) {
        if (i >= dialog.m_Checks.size() || !dialog.m_Checks[i])
            continue;
        const CString& file = dialog.m_Files[i];
        // The list holds bare file names, so the extension decides the folder: ".pdf" means the
        // output folder, anything else the Forms folder.
        const bool inOutput = platform::EqualsNoCase(platform::PathExtension(file), u".pdf");
        const CString target = inOutput ? platform::JoinPath(GetOutputFolder(*m_Document), file) : FormsPath(file);
        if (!RemoveFile(m_Document, target, 0))
            deleted.push_back(file);
    }
    if (CString(m_Document->ResourceSetName) != resourceSet && m_Frame)
        m_Document->LoadResourceSet(&m_Frame->m_Workspace, 0, true);
    return true;
}

void CListCtrlContextDesign::RemoveRows(const CStringArray& names)
{
    for (const CString& name : names) {
        for (int row = 0; row < GetItemCount(); ++row) {
            if (!platform::EqualsNoCase(GetItemText(row, 0), name))
                continue;
            // The record pointer must be read before the row goes, because the item data goes with
            // it. The record is destroyed after the row, so no row is left pointing at freed
            // memory.
            const auto* record = reinterpret_cast<const StartupFileItem*>(GetItemData(row));
            DeleteItem(row);
            if (m_Menu)
                RemoveRecordFromArray(record, m_Menu->ItemRecords());
            // One row is removed per name, the first that matches without regard to case. Leaving
            // the loop also avoids going on with an index that has shifted.
            break;
        }
    }
    InvalidateRect(nullptr);
}

void CListCtrlContextDesign::OnRename()
{
    PostSysKeyDownToMainWindow();
    if (!m_Document)
        return;
    for (const int row : SelectedRows())
        RenameRow(row);
}

void CListCtrlContextDesign::RenameRow(int row)
{
    const CString name = GetItemText(row, 0);
    const std::optional<CString> resolved = ResolveResourcePath(*m_Document, name, KindForms, false);
    if (!resolved || !CheckNotOwned(*resolved))
        return;
    const CString& path = *resolved;
    CRenameFile dialog(this);
    dialog.m_OldName = dialog.m_NewName = name;
    dialog.m_Document = m_Document;
    const CString extension = platform::PathExtension(path);
    // The note depends on the file type: design files get 15455 and jobs get 15697.
    if (platform::EqualsNoCase(extension, u".dtd"))
        dialog.m_Note = DesignListText(15455);
    const bool job = DesignListIsJob(path);
    if (job) {
        dialog.m_Note = DesignListText(15697);
        dialog.m_IsJob = true;
        // Filled by CollectJobFiles; the form entries are what the naming check below goes
        // through.
        CVplJob pages;
        CStringArray files;
        if (CollectJobFiles(pages, *m_Document, path, files, false,
                            ChecksOwners() && m_Frame ? &m_Frame->m_Workspace : nullptr))
            DesignListStop(platform::FormatRuntime(DesignListText(10130), CString(u"rename")));
        // One page outside the naming scheme refuses the whole rename before the dialog appears.
        // For job "Card", "Card_2.dtd" passes and "Front.dtd" refuses.
        const CString jobName = platform::PathWithoutExtension(platform::PathFileName(path));
        for (const JobFormEntry& entry : pages.formEntries) {
            for (const CString& page : {entry.name, entry.backName}) {
                if (!page.empty() && !PageFollowsJobName(jobName, platform::PathFileName(page))) {
                    DesignListStop(kDesignListRenameRefused);
                    return;
                }
            }
        }
    }
    if (dialog.DoModal() != IDOK)
        return;
    CString newName = platform::Trim(dialog.m_NewName);
    // A blank or unchanged name ends the command with nothing touched.
    if (newName.empty() || newName == platform::Trim(dialog.m_OldName))
        return;
    // Only a relative name goes through MakeSafeName. A name typed without an extension then gets
    // the old one, so "Menu" for "Card.hvj" becomes "Menu.hvj".
    if (!platform::PathIsAbsolute(newName))
        newName = MakeSafeName(newName, true);
    if (platform::PathExtension(newName).empty())
        newName += extension;
    const CString newPath = FormsPath(newName);
    // A true result from the length check stops the rename. The comparison of the paths matters
    // because any file at the target is removed first: with equal paths that would delete the very
    // file being renamed.
    if (!CheckFileNameLengthOrCancel(static_cast<uint32_t>(newPath.size()), KindForms) && newPath != path) {
        RemoveFile(m_Document, newPath, 0);
        // A true value means failure; the row and its record then keep the old name.
        if (RenameFile(m_Document, path, newPath))
            return;
        SetItemText(row, 0, platform::PathFileName(newPath));
        if (auto* record = reinterpret_cast<StartupFileItem*>(GetItemData(row)))
            record->name = platform::PathFileName(newPath);
        // Must follow the job's own rename, because the page names are read from the job at its
        // new path.
        if (job && dialog.m_RenamePages)
            RenameJobPages(path, newPath);
    }
}

void CListCtrlContextDesign::RenameJobPages(const CString& oldPath, const CString& newPath)
{
    CVplJob job;
    if (!job.ReadJobFile(m_Document, newPath, CVplJob::kReadQuiet))
        return;
    const CString oldJob = platform::PathWithoutExtension(platform::PathFileName(oldPath));
    const CString newJob = platform::PathWithoutExtension(platform::PathFileName(newPath));
    for (JobFormEntry& entry : job.formEntries) {
        // Pointers to both names let a successful rename be stored straight into the job entry.
        for (CString* page : {&entry.name, &entry.backName}) {
            if (page->empty())
                continue;
            const CString from = FormsPath(*page);
            if (!platform::IsExistingFile(from))
                continue;
            CString renamed = DesignListRenamedPage(platform::PathFileName(*page), oldJob, newJob);
            // Back sides pass through BackFileName as well. With new job "Menu", "Menu_back.dtd"
            // already starts with the job name and stays as it is.
            if (page == &entry.backName)
                renamed = BackFileName(newJob, renamed);
            const CString to = FormsPath(renamed);
            // Without this test the removal below would delete the page itself.
            if (to == from)
                continue;
            RemoveFile(m_Document, to, 0);
            // The entry changes only after its file was renamed, so on failure the job still names
            // the file under its old name.
            if (!RenameFile(m_Document, from, to))
                *page = renamed;
        }
    }
    job.WriteJobFile(m_Document, newPath);
    job.formRecords.clear();
}

void CListCtrlContextDesign::OnCopy()
{
    PostSysKeyDownToMainWindow();
    if (!m_Document || !m_Menu)
        return;
    // One counter serves all the rows, so copy numbers run on from file to file instead of
    // starting again at 1.
    unsigned counter = 0;
    for (const int row : SelectedRows()) {
        const std::optional<CString> copy = CopyDesignFile(*m_Document, GetItemText(row, 0), counter);
        if (!copy)
            continue;
        StartupFileItem item;
        item.name = platform::PathFileName(*copy);
        // Which of the two times is used follows the menu's own setting. If the times cannot be
        // read, the item keeps its default time.
        if (const std::optional<platform::FileTimes> times = platform::GetFileTimes(*copy))
            item.time = m_Menu->m_ByLastAccess ? times->accessed : times->modified;
        item.type = StartupFileTypeOf(item.name);
        m_Menu->AddFileItem(std::move(item));
    }
}

void CListCtrlContextDesign::OnProperties()
{
    PostSysKeyDownToMainWindow();
    if (!HasSelection() || !m_Frame || !m_Document)
        return;
    // Works on the menu's single selection, even when several rows are marked.
    ShowFileProperties(*m_Frame, *m_Document, GetItemText(m_Menu->m_Selected, 0));
}
