/*
 * Opens job and design files, picks what a multiple selection opens, clears temporary data and
 * supplies small texts. OpenJobFiles shows the dialog, sorts its paths with ChooseOpenedPaths,
 * restores a chosen archive first and then passes the other chosen paths to OpenJob. OpenJob gets
 * an open job closed, works out the project root, deletes temporary data, marks the frame and the
 * option word as opening, opens the document and takes the marks back. Fitting the page and
 * rewinding the data come last, because they need the opened document's view.
 */
#include "app/AppCommands.h"
#include "app/ArchiveCommands.h"
#include "app/BindJobData.h"

#include <array>
#include <new>

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/CStartupMenu.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "data/CVplJob.h"
#include "data/DataFileEncoding.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "workspace/Preferences.h"

namespace {

constexpr uint32_t kOpeningJobBit = 1u << 24;  // option word 2, for the length of an open

// An empty text from the string table counts as missing, so the caller's fallback is shown instead
// of a blank title or filter.
CString AppCommandText(uint32_t id, std::u16string_view fallback)
{
    CString text = platform::LoadString(id);
    return text.empty() ? CString(fallback) : text;
}

// Stops at one character, so the root "/" stays "/" while "/jobs/Forms//" becomes "/jobs/Forms".
// Both kinds of slash are cut.
CString WithoutTrailingSeparator(CString folder)
{
    while (folder.size() > 1 && (folder.back() == u'/' || folder.back() == u'\\'))
        folder.pop_back();
    return folder;
}

bool IsExtensionOf(std::u16string_view path, std::u16string_view extension)
{
    // A dot counts only after the last separator. "/jobs/card.HVJ" has its dot at 10 and its slash
    // at 5, so "HVJ" is compared without regard to case; "/jobs.hvj/readme" has its dot before the
    // last slash and so has no extension. Callers pass the extension without its dot.
    const size_t dot = path.rfind(u'.');
    const size_t slash = path.find_last_of(u"/\\");
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash))
        return false;
    return platform::CompareNoCase(path.substr(dot + 1), extension) == 0;
}

}  // namespace

std::optional<CString> ProjectRootOf(std::u16string_view path, std::u16string_view formsFolder)
{
    // For "/work/Job1/Forms/card.hvj" the folder is "/work/Job1/Forms" and the root can be
    // "/work/Job1". Separators are trimmed on both sides of the comparison, so a trailing slash
    // cannot make the regular Forms folder look like a foreign one.
    const CString folder = WithoutTrailingSeparator(platform::PathFolderPart(path));
    if (folder.empty() || platform::CompareNoCase(folder, WithoutTrailingSeparator(CString(formsFolder))) == 0)
        return std::nullopt;
    const CString parent = WithoutTrailingSeparator(platform::PathFolderPart(folder));
    if (parent.empty())
        return std::nullopt;
    for (std::u16string_view sub : {u"Fonts", u"Images", u"Data"}) {
        // The three folders are looked up without regard to case, so "fonts" serves as "Fonts" on
        // a case-sensitive file system. One that is missing, or is a plain file, rules the parent
        // out.
        const std::optional<CString> found = platform::FindExistingPathNoCase(platform::JoinPath(parent, sub));
        if (!found || !platform::IsExistingFolder(*found))
            return std::nullopt;
    }
    return parent;
}

namespace {

bool NamesDataFile(const CDravikDoc& document, const Workspace& workspace)
{
    // Either the form's own settings or the current job can name the data file; the job pointer
    // may be null.
    const CVplJob* job = workspace.m_VplJob;
    return !document.DataSettings.dataFileName.empty() || (job && !job->dataFileName.empty());
}

// One job at a time: a job open in the window is closed first, its pages
// saved as the user answers, when the user agrees. False when it stays open.
bool CloseJobBeforeOpening(CMainFrame& frame, const CString& path)
{
    const Workspace& workspace = frame.m_Workspace;
    if ((!workspace.m_ProjectOpen && !workspace.m_JobWindow.job) || frame.m_FormWindows.empty())
        return true;
    const CString open = workspace.m_VplJob ? workspace.m_VplJob->name : CString();
    const CString question = platform::Format(u"The job '%s' is open. Close it and open '%s'?", open,
                                              CString(FileNamePart(path)));
    if (!AskYesNo(question, CString(), platform::MessageIcon::Question))
        return false;
    frame.OnFileClose();
    // Closing can be broken off by the user's answers, so the remaining windows, not the call
    // itself, tell whether the way is clear.
    return frame.m_FormWindows.empty();
}

}  // namespace

bool OpenJob(CDravikApp* app, CMainFrame& frame, CString path, bool skip)
{
    if (!skip && !CloseJobBeforeOpening(frame, path))
        return false;
    Workspace& workspace = frame.m_Workspace;
    // The application's reference document goes before the workspace's default one. Both may be
    // missing; then the project root and the temporary data are passed over.
    CDravikDoc* reference = app && app->m_ReferenceDoc ? app->m_ReferenceDoc : workspace.m_DefaultDoc.get();
    frame.m_OpeningJob = true;
    // Emptied first, so that a root left from before cannot apply to a path for which
    // ProjectRootOf finds none.
    frame.m_ProjectRootOverride.clear();
    if (reference) {
        if (std::optional<CString> root = ProjectRootOf(path, GetFormsFolder(*reference, false)))
            frame.m_ProjectRootOverride = *root;
        // Must run before the document is opened, or it could delete temporary files that the new
        // job has just made.
        DeleteTemporaryData(*reference);
    }
    RemoveQuestionMarks(path);
    uint32_t& word = workspace.m_Preferences.OptionWords[2];
    // Only this bit is remembered. The restore below masks it out and puts the old value back, so
    // other bits of the word that change during the open keep their new values, and a bit that was
    // already set stays set.
    const uint32_t savedBit = word & kOpeningJobBit;
    word |= kOpeningJobBit;

    CDravikDoc* opened = skip ? nullptr : frame.OpenFormDocument(path);
    if (reference && opened)
        reference->FillRibbonFileLists(workspace);
    if (opened && workspace.m_JobWindow.job)
        ShowAdditionalResources(frame, workspace.m_JobWindow.job->options.lists.images);

    frame.m_OpeningJob = false;
    frame.m_ProjectRootOverride.clear();
    word = (word & ~kOpeningJobBit) | savedBit;

    if (opened && !frame.m_SuppressFitAndRewind) {
        // The cast gives null for a missing view as well as for one of another type; both skip the
        // display steps, and the open still counts as done.
        if (auto* view = dynamic_cast<CDravikView*>(opened->GetFirstView())) {
            // The form was read before its window had a view: its data is read now.
            if (!opened->DataState.dataFile && NamesDataFile(*opened, workspace))
                BindJobData(*opened, workspace);
            if (view->zoomScroll.zoomStep != ViewZoomScroll::kZoomFitPage)
                view->zoomScroll.OnZoomFitToWindow();
            // Comes after the late binding of the data above, so that the rewind works on the data
            // file just bound.
            view->recordDisplay.OnDataRewind();
        }
    }
    return opened != nullptr;
}

OpenSelection ChooseOpenedPaths(const CStringArray& paths)
{
    OpenSelection selection;
    int jobs = 0;
    int cos = 0;
    int others = 0;
    for (const CString& path : paths) {
        // Each path is judged by the counts up to and including itself, so order matters. Of
        // "a.hvj", "b.hvj" the first gives jobs = 1 and is taken, the second gives jobs = 2 and is
        // left. A file of another type after "a.hvj" makes others = 1 and is left too. Without a
        // job or COS file, all others are taken.
        const bool isJob = IsExtensionOf(path, u"HVJ");
        const bool isCos = IsExtensionOf(path, u"COS");
        const bool isZip = IsExtensionOf(path, u"ZIP");
        if (isZip && !selection.archive) {
            selection.archive = path;
            continue;
        }
        if (isJob)
            ++jobs;
        else if (isCos)
            ++cos;
        else
            ++others;
        // The counts take the path itself in: a second job of a selection is left.
        if ((jobs == 0 && cos == 0) || ((jobs == 1 || cos == 1) && others == 0))
            selection.opens.push_back(path);
    }
    return selection;
}

void OpenJobFiles(CDravikApp* app, CMainFrame& frame, CDravikDoc& document)
{
    try {
        // Only the first use starts in the Forms folder; later ones start where the last chosen
        // file was.
        if (frame.m_LastJobFolder.empty())
            frame.m_LastJobFolder = WithoutTrailingSeparator(GetFormsFolder(document, false));
        CFileDialog dialog(true, u"hvj", platform::JoinPath(frame.m_LastJobFolder, u"*.hvj"),
                           OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT,
                           AppCommandText(15092, u"Job Files (*.hvj)|*.hvj||"), &frame);
        dialog.SetTitle(AppCommandText(25072, u"Open Job"));
        dialog.SetInitialFolder(frame.m_LastJobFolder);
        if (dialog.DoModal() != IDOK)
            return;
        const OpenSelection selection = ChooseOpenedPaths(dialog.GetPathNames());
        // The archive is restored without opening its job, since the paths chosen beside it are
        // opened next.
        if (selection.archive)
            RestoreArchives(app, frame, document, {*selection.archive}, false);
        CString last;
        // Taken by value because RemoveQuestionMarks changes the path. A path that fails to open
        // does not stop the next one.
        for (CString path : selection.opens) {
            RemoveQuestionMarks(path);
            last = path;
            OpenJob(app, frame, path, false);
        }
        // When only an archive was chosen, no path was handled and the remembered folder stays.
        if (!last.empty())
            frame.m_LastJobFolder = WithoutTrailingSeparator(platform::PathFolderPart(last));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Open Forms");
    }
}

void DeleteTemporaryData(const OrvexDoc_struct& document)
{
    const CString folder = GetDataFolder(document, false);
    if (folder.empty())
        return;
    // Working copies carry their program's number: those of a program that
    // ended go, those of one still reading stay.
    RemoveStaleWorkingCopies(folder);
    const std::optional<CStringArray> names = platform::ListFolder(folder, u"TemporaryData_??????");
    if (!names)
        return;
    for (const CString& name : *names)
        (void)platform::RemoveFile(platform::JoinPath(folder, name));  // a file in use stays for the next open
}

CString PaperSizeLabel(int which, char16_t decimal)
{
    // With a comma, case 0 builds the format `%s (8,5" x 11")` and gives `Letter (8,5" x 11")`.
    // The format is put together at run time, hence FormatRuntime; the sizes without a name need
    // no formatting.
    const CString c(1, decimal);
    switch (which) {
    case 0: return platform::FormatRuntime(u"%s (8" + c + u"5\" x 11\")", AppCommandText(25205, u"Letter"));
    case 1: return platform::FormatRuntime(u"%s (8" + c + u"5\" x 14\")", AppCommandText(25206, u"Legal"));
    case 2: return u"12" + c + u"6\" x 19" + c + u"2\"";
    case 3: return u"14" + c + u"33\" x 20" + c + u"5\"";
    case 4: return u"14" + c + u"33\" x 22" + c + u"5\"";
    case 5: return u"14" + c + u"33\" x 26" + c + u"0\"";
    default: return {};
    }
}
