/*
 * Packs the open job or form into a zip and restores such zips, with the dialogs, status windows
 * and messages around both. Saving first brings the document up to date, then collects the
 * members, asks for the file name and writes the zip. Restoring unpacks each archive, takes over
 * its fonts, reloads the resources and, if asked, passes the first archive's job to OpenJob. Both
 * directions share the frame's last archive folder and keep their dialog choices in the profile.
 */
#include "app/ArchiveCommands.h"

#include <memory>
#include <new>

#include "app/AppCommands.h"
#include "app/CArchiveFileDialog.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/CStartupMenu.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "data/DocumentRecord.h"
#include "data/MergeDataFields.h"
#include "files/ArchivedFonts.h"
#include "files/CompiledForms.h"
#include "fonts/FrameFontTables.h"
#include "files/ModifiedPagesSave.h"
#include "files/ProjectArchive.h"
#include "files/ProjectArchiveCollect.h"
#include "files/ui/CZipStatus.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "model/DocumentServices.h"
#include "model/JobFormEntry.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/fonts/FontResolver.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/FinishPendingEdit.h"
#include "workspace/SettingsSection.h"

namespace {

constexpr size_t kArchiveCommandsMergeCapacity = 1024;
constexpr char16_t kArchiveFilter[] = u"Archive Format (*.zip)|*.zip||";
// "Define extra resources" and "Number of additional resources defined".
constexpr UINT kAdditionalResourcesCombo = 33904;
constexpr UINT kAdditionalResourcesCount = 33964;

// The folder is created if need be so that the dialog has a place to start. A failure is ignored
// here, as the user can still pick another folder.
CString ArchiveCommandsStartFolder(CMainFrame& frame, const CDravikDoc& document)
{
    CString folder = frame.m_LastArchiveFolder.empty() ? GetArchiveFolder(document) : frame.m_LastArchiveFolder;
    while (folder.size() > 1 && platform::IsPathSeparator(folder.back()))
        folder.pop_back();
    (void)platform::CreateFolders(folder);
    return folder;
}

void ArchiveCommandsReport(bool saved, int code, const CString& zipPath)
{
    if (saved)
        ShowOkBox(platform::Format(u"Archive file '%s' saved", platform::PathFileName(zipPath)), u"",
            platform::MessageIcon::Information);
    else
        ShowOkBox(platform::Format(u"Archive failed with code %u", code), u"", platform::MessageIcon::Stop);
}

}  // namespace

// Returns without a message when there is no document, when the pages are not saved, when nothing
// was collected or when the dialog is cancelled. The extra file is used only for a job.
void SaveToArchive(CMainFrame& frame, const CString& extraFile)
{
    CView* view = nullptr;
    CDravikDoc* document = frame.GetActiveDocAndView(&view);
    if (!document)
        return;
    // The archive carries the form as the user sees it, edits included.
    if (auto* design = dynamic_cast<CDravikView*>(view))
        FinishPendingEdit(*design, *document);
    Workspace& workspace = frame.m_Workspace;
    // Data-driven image names stand for the current record's files.
    const ArchiveNameMerger merge = [&](std::u16string_view name) {
        // The record is built anew for each name, so every merge reads the document's state at
        // that moment. The lambda holds references and must not outlive this call.
        DocumentRecord record(*document, workspace);
        return MergeDataFieldsIntoText(record.Fields(), name, kArchiveCommandsMergeCapacity, false, nullptr);
    };
    try {
        std::vector<ArchiveMember> members;
        // Both conditions are needed: the job pointer is dereferenced below without another check.
        const bool project = workspace.m_ProjectOpen && workspace.m_VplJob;
        CString stem;
        if (project) {
            // The page's record is made current, and the changed pages are
            // saved, so that the archive carries what the user sees.
            if (OrvexDoc_struct* record = FindJobFormEntry(*document, workspace).record)
                CopyDocumentToRecord(*record, *document, 0);
            bool saved = false;
            // A false result ends the command before the dialog appears, so no zip is made from
            // pages that were not saved.
            if (!SaveModifiedPages(*document, workspace, workspace.m_ProjectName, false, saved, 0))
                return;
            const CVplJob& job = *workspace.m_VplJob;
            CString jobFile = job.filePath;
            // A job without a stored path is looked for under the project name: "Cards" gives
            // "Cards.hvj".
            if (jobFile.empty() && !workspace.m_ProjectName.empty())
                jobFile = workspace.m_ProjectName + u".hvj";
            CollectJobForArchive(*document, job, jobFile, extraFile, members, merge);
            // The job's name is preferred; failing that, "/jobs/Cards.hvj" gives "Cards". The stem
            // names both the suggested zip and the PDF looked for later.
            stem = !job.name.empty() ? job.name : platform::PathWithoutExtension(platform::PathFileName(jobFile));
        } else {
            // The form travels with its compiled form up to date.
            if (document != workspace.m_DefaultDoc.get())
                CompileFormForArchive(*document, view);
            CollectFormForArchive(*document, members, merge);
            stem = platform::PathWithoutExtension(platform::PathFileName(document->DocumentPath));
        }
        if (members.empty())
            return;
        // Keeps the suggested name from being a bare ".zip".
        if (stem.empty())
            stem = u"Archive";

        // Deferred work waits until the archive is written.
        const DeferredTimerPause paused(&frame);
        const CString folder = ArchiveCommandsStartFolder(frame, *document);
        platform::ProfileStore* profile = frame.App() ? &frame.App()->Profile() : nullptr;
        const int includePdf = profile ? profile->GetProfileInt(g_SettingsSection, u"ArchivePDFFile", 0) : 0;
        CArchiveFileDialog dialog(platform::JoinPath(folder, stem + u".zip"), kArchiveFilter, &frame);
        dialog.SetTitle(u"Choose Archive File to Save");
        dialog.SetInitialFolder(folder);
        // A single form has no PDF output of its own to offer.
        dialog.m_IncludePDF = project ? includePdf : 0;
        if (dialog.DoModal() != IDOK)
            return;
        CString zipPath = dialog.GetPathName();
        RemoveQuestionMarks(zipPath);
        frame.m_LastArchiveFolder = platform::PathFolderPart(zipPath);
        // The choice is stored only for a job. A single form's dialog starts with 0, and storing
        // that would overwrite the user's setting. An unchanged value is not written again.
        if (project) {
            if (profile && dialog.m_IncludePDF != includePdf)
                (void)profile->WriteProfileInt(g_SettingsSection, u"ArchivePDFFile", dialog.m_IncludePDF);
            if (dialog.m_IncludePDF) {
                const CString pdf = platform::JoinPath(GetOutputFolder(*document), stem + u".pdf");
                // A missing PDF counts as size 0, so it is left out just like an empty one, and
                // the archive is written without it.
                if (platform::FileSize(pdf).value_or(0) > 0)
                    AddArchiveMember(members, pdf, ArchiveOutput);
            }
        }
        // The zip replaces an archive of that name only once it is complete.
        int code = 0;
        // The status window lives to the end of the try block, so it still exists while the result
        // is reported.
        const std::unique_ptr<CZipStatus> status = CreateZipStatusWindow(
            platform::Format(u"Archiving '%s'", platform::PathFileName(zipPath)), true, &frame);
        const bool saved = WriteLocationsInf(*document, zipPath, members, true, true, code, status.get());
        ArchiveCommandsReport(saved, code, zipPath);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Send to Archive operation");
    }
}

// Handles the archives one after another; a failed one is reported and the next still runs.
// OpenJobFiles passes false for the last argument because it opens its own paths afterwards.
void RestoreArchives(CDravikApp* app, CMainFrame& frame, CDravikDoc& document, const CStringArray& paths,
                     bool openJob)
{
    CString jobName;
    bool first = true;
    bool processed = false;
    for (CString path : paths) {
        RemoveQuestionMarks(path);
        ArchiveOpenResult opened;
        {
            // The inner block destroys the status window before the fonts are handled and before
            // any message box appears.
            const std::unique_ptr<CZipStatus> status = CreateZipStatusWindow(
                platform::Format(u"Unarchiving '%s'", platform::PathFileName(path)), true, &frame);
            opened = OpenArchive(document, path, true, status.get());
        }
        processed = true;
        // Font tables the archive left in its folder join the program's,
        // and the fonts they name are installed for the user.
        const CStringArray fontFiles =
            MergeArchivedFontTables(document, GetArchiveFolder(document), GetUserOrProgramFolder(false));
        // The system font list is rebuilt only when at least one font was really installed.
        if (InstallArchivedFonts(document, platform::SystemFontResolver(), u"", fontFiles) > 0)
            BuildSystemFontList(frame.m_Workspace, &document);
        document.LoadResourceSet(&frame.m_Workspace, 0, true);
        // A refused archive gets no failure box here, even though its code is not 0.
        if (opened.code != 0 && !opened.refused)
            ShowOkBox(platform::Format(u"Archive failed with code %u", opened.code), u"",
                platform::MessageIcon::Stop);
        // Only the first archive can name the job to open. A relative name such as "Cards.hvj" is
        // taken to lie in the Forms folder; an absolute one is used as it is.
        if (first && opened.code == 0 && !opened.jobName.empty())
            jobName = platform::PathIsAbsolute(opened.jobName)
                ? opened.jobName
                : platform::JoinPath(GetFormsFolder(document, false), opened.jobName);
        // Cleared after a failure too, so a later archive never steps in with its own job.
        first = false;
    }
    if (!processed)
        return;
    // The start menu is refreshed only if the user has it switched on and its window still exists,
    // since restored files may change what it lists.
    if ((frame.m_Workspace.m_Preferences.OptionWords[2] & Preferences_record::kShowStartupScreen)
        && frame.m_StartupMenu && frame.m_StartupMenu->IsWindow())
        frame.m_StartupMenu->Refresh();
    if (!openJob)
        return;
    if (jobName.empty()) {
        ShowOkBox(u"Archive file is older and does not support job opening mechanism", u"",
            platform::MessageIcon::Information);
        return;
    }
    // With skip false, OpenJob asks before closing a job that is already open, so the restored one
    // may stay unopened.
    OpenJob(app, frame, jobName, false);
}

void OpenArchiveCommand(CDravikApp* app, CMainFrame& frame)
{
    // Restoring works against the default document, so the command needs no open form, but does
    // nothing without that document.
    CDravikDoc* document = frame.m_Workspace.m_DefaultDoc.get();
    if (!document)
        return;
    const CString folder = ArchiveCommandsStartFolder(frame, *document);
    platform::ProfileStore* profile = app ? &app->Profile() : nullptr;
    COpenArchiveDlg dialog(platform::JoinPath(folder, u"*.zip"), kArchiveFilter, &frame);
    dialog.SetTitle(u"Open Archive file to Restore");
    dialog.SetInitialFolder(folder);
    // Opening the job is preselected until the user has stored another choice, and also when there
    // is no profile.
    dialog.m_OpenJob = profile ? profile->GetProfileInt(g_SettingsSection, u"Open Archived File", 1) : 1;
    if (dialog.DoModal() != IDOK)
        return;
    const CStringArray paths = dialog.GetPathNames();
    // The folder is remembered before restoring, so it is kept even when an archive fails.
    if (!paths.empty())
        frame.m_LastArchiveFolder = platform::PathFolderPart(paths.front());
    RestoreArchives(app, frame, *document, paths, dialog.m_OpenJob != 0);
    if (profile)
        (void)profile->WriteProfileInt(g_SettingsSection, u"Open Archived File", dialog.m_OpenJob);
}

void ShowAdditionalResources(CMainFrame& frame, const CStringArray& names)
{
    // A ribbon without this list gets neither the names nor the count.
    if (!frame.m_Ribbon.FindCombo(kAdditionalResourcesCombo))
        return;
    frame.FillRibbonCombo(kAdditionalResourcesCombo, names);
    // The count is cast to 32 bits because "%u" expects an unsigned int and size_t can be wider.
    frame.SetRibbonEditText(kAdditionalResourcesCount, platform::Format(u"%u", static_cast<uint32_t>(names.size())));
}

// The menu command has no extra file to add, so it passes an empty name.
void CMainFrame::OnSaveToArchive()
{
    ::SaveToArchive(*this, {});
}
