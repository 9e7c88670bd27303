/*
 * Opens a job file into the frame and its forms into documents. OpenJobFile refuses while a
 * project is open, then fills the job, builds the form records, copies the form names to the frame
 * and loads the first form; only after that does it mark the project open. OpenJobForms works from
 * the frame's list of names, skips the first and opens the others, choosing each path by whether
 * the name is blank, none, absolute or relative.
 */
#include "files/JobOpening.h"

#include <algorithm>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "core/NumberTexts.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "files/FileKinds.h"
#include "files/FormRecordBuild.h"
#include "model/JobNames.h"
#include "files/JobPageSetup.h"
#include "files/ProjectCommands.h"
#include "model/ResourceFolderCopies.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "job/JobNameLists.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

constexpr int kLocateTries = 5;

// A form name of the job file without its quotes. A relative name that
// climbs out of its folder ("..") keeps only its file name: the forms of a
// job stay in the project's folders, and are saved there.
CString Unquoted(std::u16string_view name)
{
    // Both quotes must be there; the length test keeps a lone quote from counting as both ends.
    if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
        name = name.substr(1, name.size() - 2);
    if (IsAbsolutePath(name))
        return CString(name);
    // Whole path parts are tested, so sub/../a.dtd becomes a.dtd, while a..b.dtd stays as it is.
    // An absolute path has already been returned with its parts untouched.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == u"..")
            return CString(FileNamePart(name));
        start = end + 1;
    }
    return CString(name);
}

// The number after "BlankPage_", or 0.
unsigned BlankPageNumber(std::u16string_view name)
{
    // Ten is the length of "BlankPage_": "BlankPage_12.dtd" leaves "12.dtd", then "12". The caller
    // tests IsBlankPageName first; substr throws when the file name has fewer than ten characters.
    const std::u16string_view digits = FileNamePart(name).substr(10);
    const std::u16string_view stem = digits.substr(0, digits.find(u'.'));
    return IsNumericText(stem, false) ? static_cast<unsigned>(std::max(0, TextToInt(stem))) : 0;
}

// The first form's design file: found, or located by the user (a few tries).
std::optional<CString> FindFirstForm(CDravikDoc& doc, const CString& name)
{
    // Each round searches again before asking, so a file put in place meanwhile is found. A chosen
    // path that does not exist uses up a round; answering no or cancelling the dialog ends the
    // search at once.
    for (int tries = 0; tries < kLocateTries; ++tries) {
        const LocatedFile found = LocateFormFile(doc, name);
        if (!found.Missing())
            return found.path;
        const CString question = platform::FormatRuntime(platform::LoadString(17625), name);
        if (platform::ShowMessageBox(question, u"", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return std::nullopt;
        CFileDialog dialog(true, u"dtd", name, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, u"Forms (*.dtd)|*.dtd||");
        if (dialog.DoModal() != IDOK)
            return std::nullopt;
        const CString chosen = dialog.GetPathName();
        if (platform::PathExists(chosen))
            return chosen;
    }
    return std::nullopt;
}

void ShowJobForms(Workspace& frame, const CVplJob& job)
{
    frame.m_JobFormNames.clear();
    for (const JobFormEntry& entry : job.formEntries)
        frame.m_JobFormNames.push_back(entry.name);
}

}  // namespace

CString JobFilePath(const CDravikDoc& doc, std::u16string_view jobName)
{
    return platform::JoinPath(GetFormsFolder(doc, false), CString(jobName) + u".hvj");
}

bool OpenJobFile(CDravikDoc& doc, const CString& path)
{
    Workspace* frame = GetWorkspace();
    if (!frame)
        return false;
    if (frame->m_ProjectOpen) {
        const CString text = platform::FormatRuntime(platform::LoadString(17626), FileNamePart(path),
                                                     platform::LoadString(17627));
        ShowOkBox(text, u"", platform::MessageIcon::Stop);
        return false;
    }
    CVplJob* job = frame->m_VplJob;
    // AllocateVplJob returns non-zero on failure and fills its second argument. A job the frame
    // already has is reused instead.
    if (!job && AllocateVplJob(frame, job))
        return false;
    if (!job)
        return false;
    frame->m_VplJob = job;
    frame->m_OwnsVplJob = false;
    doc.Job = job;

    // A reused job can still hold the lists of an earlier one, so they are emptied before the file
    // is read.
    job->formEntries.clear();
    job->jobSets.clear();
    job->formRecords.clear();
    job->name = SplitFileExtension(FileNamePart(path)).name;
    job->filePath = path;
    if (!job->ReadJobFile(&doc, path, 0))
        return false;
    BuildFormRecords(doc, *job, frame, false, true);
    ShowJobForms(*frame, *job);
    // Jobs are saved in the forms folder: one opened elsewhere gets its copy there.
    CopyFormToFormsFolder(doc, path);

    const CString first = job->formEntries.empty() ? CString() : Unquoted(job->formEntries.front().name);
    // No design file is read for such a first form, so the document takes the job's own settings.
    // ApplyJobSettings comes first because UpdatePageSize does nothing until the document is known
    // to use data. A blank page keeps its name as the path; none leaves the path empty.
    if (first.empty() || IsNoneText(first, false) || IsBlankPageName(first)) {
        ApplyJobSettings(doc, *job);
        UpdatePageSize(doc, frame, true);
        doc.DocumentPath = first.empty() || IsNoneText(first, false) ? CString() : first;
    } else {
        const std::optional<CString> form = FindFirstForm(doc, first);
        if (!form || !doc.ReadDesignFile(*form, u"DTD"))
            return false;
        doc.DocumentPath = *form;
    }
    // Set only after the steps above succeeded, so a failed opening does not make the next call
    // stop at the message for an open project.
    frame->m_ProjectOpen = true;
    frame->JobOpen = true;
    frame->m_ProjectName = job->name;
    // The job window lists the job's forms from the start.
    frame->m_JobWindow.ListJob(*job);
    return true;
}

void OpenJobForms(CDravikDoc& doc, std::u16string_view jobFolder)
{
    Workspace* frame = GetWorkspace();
    if (!frame)
        return;
    if (AllocateVplJob(frame, doc.Job) || !doc.Job)
        return;
    // The former value is kept and put back, so a call made while a job is already loading does
    // not end that state early.
    const bool opening = frame->m_LoadingJob;
    frame->m_LoadingJob = true;
    const CString localForms = GetFormsFolder(doc, false);
    unsigned highestBlank = 0;
    // A copy, so the loop does not depend on what opening documents may do to the frame's list.
    const CStringArray names = frame->m_JobFormNames;
    for (size_t i = 1; i < names.size(); ++i) {
        const CString name = Unquoted(names[i]);
        CString path;
        bool fromFolder = false;
        if (IsBlankPageName(name)) {
            path = IsAbsolutePath(name) ? name : platform::JoinPath(localForms, name);
            highestBlank = std::max(highestBlank, BlankPageNumber(name));
        } else if (IsNoneText(name, false)) {
            // The number is raised before use: after BlankPage_3, a none entry becomes BlankPage_4
            // and the next one BlankPage_5.
            path = platform::Format(u"BlankPage_%u", ++highestBlank);
        } else if (IsAbsolutePath(name)) {
            path = name;
            fromFolder = true;
        } else if (!jobFolder.empty()) {
            const CString source = platform::JoinPath(platform::JoinPath(jobFolder, u"Forms"), name);
            // Only the file-name part names the copy: the job file cannot place it elsewhere.
            path = platform::JoinPath(localForms, CopyDesignFileToFormsFolder(&doc, source));
            fromFolder = true;
        } else {
            path = platform::JoinPath(localForms, name);
            fromFolder = true;
        }
        // A form that is not at its expected place is sought by file name alone in the folder
        // GetFormsFolder gives for true, even when the job named an absolute path.
        if (fromFolder && !platform::PathExists(path))
            path = platform::JoinPath(GetFormsFolder(doc, true), FileNamePart(name));
        frame->Windows().OpenFormDocument(path);
    }
    frame->m_LoadingJob = opening;
    frame->Windows().ShowDataFileInRibbon(doc.Job, doc);
    frame->Windows().UpdateRecordIndicators(&doc, doc.GetFirstView());
    if (frame->Windows().NoteTabCount() > 1) {
        if (!frame->m_ActivePageOption) {
            frame->Windows().ActivateDocumentTab(nullptr, CountNamedForms(*frame, frame->m_JobPageCounter), false);
        } else {
            // The first tab shows the document worked on.
            CDravikDoc* shown = nullptr;
            // The contents are copied only into a different document, never from doc onto itself.
            if (frame->Windows().ActivateDocumentTab(&shown, 0, false) && shown && shown != &doc)
                shown->CopyFromDocument(doc);
        }
    }
}
