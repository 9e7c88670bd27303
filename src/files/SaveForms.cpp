/*
 * Saves a form as a design file, and runs Save, Save As and the question asked before closing.
 * Each route ends in SaveFormFile, which switches to the C locale, puts the field texts into the
 * data boxes, writes, and then puts back what it changed. SaveForm first roots the document's path
 * and gives the job file a new time when the write succeeded; OnFileSaveAs goes through SaveCopyAs
 * and SaveJobAs. The routes share the document's path and the workspace's busy flag and new
 * project name, which are changed for the length of a step and then restored.
 */
#include "files/SaveForms.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "workspace/Workspace.h"
#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "files/DesignFileIo.h"
#include "model/FolderCreation.h"
#include "files/JobOpening.h"
#include "files/ProjectNames.h"
#include "files/ProjectSave.h"
#include "core/LocaleSwitches.h"
#include "data/CVplJob.h"
#include "job/JobNameLists.h"
#include "files/JobWindowCommands.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/archive/CFile.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/CodePage.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/Messages.h"

namespace {

// Counts the closing zero, so 23 bytes are left for the text.
constexpr size_t kFormNameBytes = 24;
constexpr uint8_t kDesignKindCode = 22;
// Bits of the document's option word the Save As dialog uses.
constexpr uint32_t kSaveAsOption8 = 1u << 8;
constexpr uint32_t kSaveAsOption18 = 1u << 18;

// The 8-bit form name from the name given: no blanks, tabs or commas, at
// most 23 characters, in the ANSI code page.
void DeriveFormName(CDravikDoc& doc, std::u16string_view name)
{
    // A form name once set is kept: saving the form again or under another file name does not
    // change it.
    if (doc.FormName[0] != '\0')
        return;
    CString cleaned(name);
    RemoveBlanksAndCommas(cleaned);
    std::erase(cleaned, u'\t');
    ShortenLongName(cleaned);
    std::string narrow = platform::Utf16ToAnsi(cleaned);
    narrow.resize(std::min(narrow.size(), kFormNameBytes - 1));
    // The whole field is zeroed first, because the copy below adds no closing zero and a shorter
    // name must not leave old bytes behind it.
    std::fill(std::begin(doc.FormName), std::end(doc.FormName), '\0');
    std::copy(narrow.begin(), narrow.end(), doc.FormName);
}

// The document's path without its extension, in the Forms folder unless rooted.
CString SaveTarget(const CDravikDoc& doc)
{
    // The extension is dropped because WriteDesignFile adds its own: a relative "Letter.frm"
    // becomes "Letter" in the Forms folder and is written as "Letter.dtd".
    CString target = SplitFileExtension(doc.DocumentPath).name;
    if (!IsAbsolutePath(target))
        target = platform::JoinPath(GetFormsFolder(doc, false), target);
    return target;
}

// Writes the design into a file the caller has opened and still has to close. The target only
// names the form in an error message. A file error or lack of memory is reported here and becomes
// false, so SaveFormFile can go on to its clean-up.
bool WriteIntoOpenFile(CDravikDoc& doc, CFile& file, const CString& target)
{
    try {
        // The bytes are built completely before the first write, so running out of memory here
        // leaves the file untouched.
        const std::string bytes = DesignFileBytes(doc);
        file.Write(bytes.data(), bytes.size());
        return true;
    } catch (const CFileException& e) {
        ShowFileExceptionMessage(&doc, e, target);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Save form");
    }
    return false;
}

// Writes the design to a path of its own, given without extension. The folder must exist before
// write access is asked for; a folder that can't be made or a refused access ends the save with
// false before anything is written.
bool WriteDesignFile(CDravikDoc& doc, const CString& target)
{
    const PathParts parts = SplitPath(target);
    if (!parts.folder.empty() && !FolderExists(parts.folder) && !CreateFolderPath(parts.folder, true))
        return false;
    const CString path = target + u".dtd";
    if (!ConfirmWriteAccess(path, true))
        return false;
    return SaveDesignFile(doc, path);
}

// Without a workspace no project counts as open.
bool IsProjectOpen()
{
    const Workspace* frame = GetWorkspace();
    return frame && frame->m_ProjectOpen;
}


// The job under a new name: pages whose names begin with the old job name
// take the new one in its place.
void WriteRenamedJobFile(CDravikDoc& doc, const CVplJob& job, const Workspace& frame, const CString& newName,
                         const CString& path)
{
    PagePair names;
    for (const JobFormEntry& entry : job.formEntries) {
        names.pages.push_back(entry.name);
        AddRenamedPageName(frame, names, entry.name, job.name);
    }
    // The renamed job is a separate object; the open job is passed as const and keeps its name and
    // page names.
    RenamedProjectJob(job, newName, names).WriteJobFile(&doc, path);
}

// In a project whose job changed: the job window's pending change is
// offered, then the job file is written when the job has a name.
void WriteChangedProjectJob(CDravikDoc& doc)
{
    Workspace* frame = GetWorkspace();
    if (!frame || !frame->m_ProjectOpen || !doc.JobChanged)
        return;
    if (frame->m_JobWindow.job && frame->m_JobWindow.jobChanged)
        PromptSaveChangedJob(frame->m_JobWindow);
    // Looked at only after the prompt above. A job without a name has no file path to go to, so it
    // is not written.
    if (doc.Job && !doc.Job->name.empty())
        doc.Job->WriteJobFile(&doc, JobFilePath(doc, doc.Job->name));
}

}  // namespace

bool RefreshDataBoxes(CDravikDoc& doc, bool fieldText)
{
    Workspace* frame = GetWorkspace();
    if (doc.ListOf<CFormDataBox>().IsEmpty() || !frame)
        return false;
    // Without a data source there are no values to merge: the boxes keep
    // showing their field texts.
    if (fieldText || doc.DataState.dataFile != nullptr) {
        // One record serves all boxes, so they are merged from the same fields and conditions.
        DocumentRecord record(doc, *frame);
        for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
            MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), *box, fieldText);
    }
    // The boxes are already merged at this point; false tells SaveFormFile that nothing was
    // repainted.
    if (!doc.GetFirstView())
        return false;
    frame->Windows().RepaintDocumentViews(doc);
    return true;
}

bool SaveFormFile(CDC*, CDravikDoc& doc, CFile* file, int kind, std::u16string_view name, bool keepModified, int)
{
    CWaitCursor wait;
    Workspace* frame = GetWorkspace();
    // Remembered so that a call made while the C locale is already on leaves it on for its caller;
    // the busy flag below is kept the same way.
    const bool localeWasC = CLocaleActive();
    if (!localeWasC)
        SwitchToCLocale();
    const bool busy = frame && frame->m_Busy;
    if (frame)
        frame->m_Busy = true;
    doc.ReportedFileNames.clear();
    DeriveFormName(doc, name);
    doc.DesignItems.outputLanguage = doc.OutputLanguage;
    doc.DesignItems.pageCode = kDesignKindCode;
    // The header's flag byte is written as the load left it: no load step
    // puts bit 1 of the option word back, so it is not taken from there.
    const bool redrawn = RefreshDataBoxes(doc, true);
    const CString target = SaveTarget(doc);

    // Kinds other than 7 write nothing and so report success.
    bool written = true;
    if (kind == 7) {
        written = file ? WriteIntoOpenFile(doc, *file, target) : WriteDesignFile(doc, target);
        // A failed write keeps the document modified, so the user is still asked about it on
        // closing.
        if (written && !keepModified)
            doc.SetModifiedFlag(false);
    }

    if (frame)
        frame->m_Busy = busy;
    // The design was written with the field texts in its boxes; now the current record's values go
    // back in, if there is a data source.
    const bool redrawnAfter = RefreshDataBoxes(doc, false);
    if (!localeWasC)
        RestoreUserLocale();
    // With no data boxes neither refresh has repainted, so the views are repainted here.
    if (frame && !redrawn && !redrawnAfter)
        frame->Windows().RepaintDocumentViews(doc);
    return written;
}

void DateProjectJob(const CDravikDoc& doc)
{
    if (!IsProjectOpen() || !doc.Job || doc.Job->name.empty())
        return;
    const std::filesystem::path job = platform::ToOsPath(JobFilePath(doc, doc.Job->name));
    std::error_code error;
    // Errors go into the error code and are ignored: a job file that is missing or can't be dated
    // does not turn a successful save into a failure.
    if (std::filesystem::is_regular_file(job, error))
        std::filesystem::last_write_time(job, std::filesystem::file_time_type::clock::now(), error);
}

bool SaveForm(CDravikDoc& doc)
{
    Workspace* frame = GetWorkspace();
    if (frame)
        frame->Windows().LeaveMultiUpPlacement(doc);
    WriteChangedProjectJob(doc);
    // The edited text goes into its object before the object is written.
    if (frame)
        frame->Windows().EndInPlaceEditing(doc);
    // Kept because the path is rooted below, while the form name and the extension test use the
    // path as it was.
    const CString before = doc.DocumentPath;
    const NameAndExtension parts = SplitFileExtension(doc.DocumentPath);
    if (!IsAbsolutePath(doc.DocumentPath)) {
        // A relative "Letter.frm" goes to the source folder as "Letter.dtd" when that folder is
        // known; an FSL form goes to the Forms folder in either case.
        const bool useSource = !doc.SourceFolder.empty() && !HasExtension3(doc.DocumentPath, u"FSL");
        const CString folder = useSource ? doc.SourceFolder : GetFormsFolder(doc, false);
        doc.DocumentPath = platform::JoinPath(folder, HasExtension3(before, u"DTD") ? before : parts.name + u".dtd");
    }
    doc.SecondFileName.clear();
    const bool written = SaveFormFile(nullptr, doc, nullptr, 7, SplitFileExtension(before).name, false, 0);
    if (written)
        DateProjectJob(doc);
    return written;
}

bool OnFileSave(CDravikDoc& doc)
{
    if (doc.DocumentPath.empty()) {
        OnFileSaveAs(doc);
        // Save As returns nothing, so the modified flag tells the outcome: after a cancelled
        // dialog a modified document still counts as unsaved.
        return !doc.IsModified();
    }
    return SaveForm(doc);
}

void SaveJobAs(CDravikDoc& doc, std::u16string_view title)
{
    CString proposed;
    if (doc.Job && !doc.Job->name.empty())
        proposed = platform::JoinPath(GetFormsFolder(doc, false), doc.Job->name + u".hvj");
    Workspace* frame = GetWorkspace();
    const std::optional<SaveAsChoice> choice = frame
        ? frame->Windows().AskSaveAsFileName(proposed, u"Job Files (*.hvj)|*.hvj||", title)
        : WindowRequests().AskSaveAsFileName(proposed, u"Job Files (*.hvj)|*.hvj||", title);
    if (!choice)
        return;
    CWaitCursor wait;
    const CString extension = platform::ToUpper(choice->extension);
    CString path = choice->path;
    CString fileTitle = choice->fileTitle;
    RemoveQuestionMarks(path);
    RemoveQuestionMarks(fileTitle);
    // Passed on as keepModified: in an open project, a save to a path other than the proposed one
    // leaves the document marked modified. The comparison ignores case, and with no named job the
    // proposal is empty, so every path differs.
    const bool elsewhere = IsProjectOpen() && !platform::EqualsNoCase(path, proposed);
    doc.SecondFileName.clear();
    bool archived = false;
    if (extension == u"HVJ") {
        // Only a title that differs from the job's name by more than case starts a rename. With
        // job "Mail", the title "MAIL" takes the branch below and writes the job as it is.
        if (doc.Job && frame && !platform::EqualsNoCase(fileTitle, doc.Job->name)) {
            // The project is written again under the new name; the user stays in the open one.
            frame->m_NewProjectNameSet = true;
            frame->m_NewProjectName = fileTitle;
            SaveProjectPages(doc);
            WriteRenamedJobFile(doc, *doc.Job, *frame, fileTitle, path);
            if (choice->archiveResources) {
                // The archive is made while the project carries the new name; the open project's
                // name is put back straight afterwards.
                const CString keptName = frame->m_ProjectName;
                frame->m_ProjectName = fileTitle;
                frame->Windows().SaveToArchive(path);
                frame->m_ProjectName = keptName;
                archived = true;
            }
            // Must be reset once pages, job and archive are written, or later saves would still
            // see a new project name.
            frame->m_NewProjectNameSet = false;
            frame->m_NewProjectName.clear();
        } else {
            if (doc.Job)
                doc.Job->WriteJobFile(&doc, path);
            SaveFormFile(nullptr, doc, nullptr, 7, FileNamePart(doc.DocumentPath), elsewhere, 0);
        }
    } else if (extension == u"DTD") {
        doc.DocumentPath = path;
        SaveFormFile(nullptr, doc, nullptr, 7, fileTitle, elsewhere, 0);
    } else {
        ReportError(doc, 17608, extension);
    }
    if (choice->archiveResources && !archived && frame)
        frame->Windows().SaveToArchive(path);
}

void SaveCopyAs(CDravikDoc& doc, std::u16string_view title)
{
    // SaveJobAs puts the chosen path into the document for a .dtd; restoring it keeps the user
    // working on the original form.
    const CString kept = doc.DocumentPath;
    doc.DocumentOptions &= ~(kSaveAsOption8 | kSaveAsOption18);
    // Bit 18 stays clear: the document keeps no mode value that would set it.
    SaveJobAs(doc, title);
    doc.DocumentOptions &= ~kSaveAsOption18;
    doc.DocumentPath = kept;
}

void OnFileSaveAs(CDravikDoc& doc)
{
    WriteChangedProjectJob(doc);
    SaveCopyAs(doc, u"Save As");
}

bool SaveModified(CDravikDoc& doc)
{
    Workspace* frame = GetWorkspace();
    if (frame && frame->m_ProjectOpen)
        return true;
    const CString frameworkPath = doc.GetPathName();
    // Done before the modified test, so that even an unchanged form read from an FSL or FRM file
    // gets a .DTD path.
    if (HasExtension3(frameworkPath, u"FSL") || HasExtension3(frameworkPath, u"FRM"))
        doc.SetPathName(SplitFileExtension(frameworkPath).name + u".DTD");
    if (!doc.IsModified())
        return true;
    if (!frame || !frame->m_ReadOnlyDesign) {
        // Named as its tab names it: a form read from a file has no title of its own.
        CString name = doc.GetTitle();
        if (name.empty())
            name = CString(FileNamePart(doc.DocumentPath));
        if (name.empty())
            name = u"Untitled";
        const int answer = platform::ShowMessageBox(platform::Format(u"Save changes to %s?", name), u"",
                                                    MB_YESNOCANCEL | MB_ICONEXCLAMATION);
        if (answer == IDCANCEL)
            return false;
        if (answer == IDNO)
            return true;
        // Both tests are needed: a save may succeed and still leave the document marked modified,
        // and then it must not close.
        return OnFileSave(doc) && !doc.IsModified();
    }
    const CString path = doc.DocumentPath.empty() ? frameworkPath : doc.DocumentPath;
    const NameAndExtension parts = SplitFileExtension(path);
    const CString text = platform::FormatRuntime(platform::LoadString(17606), FileNamePart(path),
                                                 FileNamePart(parts.name), frame->m_UserName, parts.extension);
    if (platform::ShowMessageBox(text, u"", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // The user declined the copy, so the changes are given up and the document counts as
        // unmodified.
        doc.SetModifiedFlag(false);
        return true;
    }
    // The copy the user asked for is written now: closing must not lose it.
    doc.DocumentPath = platform::Format(u"%s-%s.%s", parts.name, frame->m_UserName, parts.extension);
    // For "Letter.dtd" and the user "Ann" the copy is "Letter-Ann.dtd", and the document keeps
    // that path. A failed save returns false and so stops the closing.
    return SaveForm(doc);
}
