#include "files/ProjectSave.h"

#include <algorithm>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "job/FormFileExtension.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "model/FolderCreation.h"
#include "files/JobChangedForms.h"
#include "files/JobOpening.h"
#include "files/ProjectCommands.h"
#include "files/SaveForms.h"
#include "data/CVplJob.h"
#include "job/JobNameLists.h"
#include "job/JobFormList.h"
#include "job/JobFormLookups.h"
#include "files/SaveAllFormsInJob.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

constexpr int kMsgJobUnchanged = 17607;
constexpr int kMsgJobNotWritten = 17624;

CString WithDesignExtension(std::u16string_view name)
{
    return SplitFileExtension(name).name + u".dtd";
}

bool InPair(const PagePair& pair, std::u16string_view name)
{
    return FindStringInArrayNoCase(pair.pages, name) >= 0 || FindStringInArrayNoCase(pair.savedAs, name) >= 0;
}

void AddPage(const Workspace& frame, PagePair& pair, const CString& name, std::u16string_view oldProjectName)
{
    pair.pages.push_back(name);
    AddRenamedPageName(frame, pair, name, oldProjectName);
}

// A page the job names is added when its open page is modified.
void AddModifiedJobPage(const Workspace& frame, PagePair& pair, std::u16string_view name,
                        std::u16string_view oldProjectName)
{
    bool modified = false;
    if (frame.FindOpenFormByName(name, modified) >= 0 && modified
        && FindStringInArrayNoCase(pair.pages, name) < 0)
        AddPage(frame, pair, CString(name), oldProjectName);
}

void Offer(ProjectPageOffer& offer, const CString& name, int position)
{
    if (FindStringInArrayNoCase(offer.offered, name) >= 0)
        return;
    offer.offered.push_back(name);
    offer.originals.push_back(name);
    offer.stored.push_back(name);
    offer.positions.push_back(position);
}

// The name a page is saved under, or the name itself when the pair does not
// list it. A stored name with a folder keeps its folder.
CString RenamedPage(const PagePair& pair, const CString& name)
{
    if (IsNoneText(name, false))
        return name;
    const size_t count = std::min(pair.pages.size(), pair.savedAs.size());
    for (size_t i = 0; i < count; ++i) {
        if (platform::EqualsNoCase(pair.pages[i], name)) {
            const std::u16string_view file = FileNamePart(name);
            return CString(name.substr(0, name.size() - file.size())) + CString(FileNamePart(pair.savedAs[i]));
        }
    }
    const std::u16string_view file = FileNamePart(name);
    if (file.size() != name.size()) {
        for (size_t i = 0; i < count; ++i) {
            if (platform::EqualsNoCase(pair.pages[i], file))
                return CString(name.substr(0, name.size() - file.size())) + CString(FileNamePart(pair.savedAs[i]));
        }
    }
    return name;
}

// The job back to the state of a new job, its forms freed: a job file read
// into it again must not add to what the last reading left.
void ResetJobForms(CVplJob& job)
{
    job = CVplJob{};
}

// The walk over the open documents gives the scratch document when none is open.
bool ProjectSaveNoDocumentOpen(const Workspace& frame)
{
    int position = 0;
    const CDravikDoc* first = frame.NextOpenDocument(position);
    return first == nullptr || first == frame.m_DefaultDoc.get();
}

// Under its own name the project is opened again from the job file just
// written; when that fails the job is emptied and forgets its file.
void ReloadProject(CDravikDoc& doc, Workspace& frame, const CString& jobPath)
{
    // No environment file is written here: a load sets the set's changed
    // mark, so every reload would rewrite the user's resource set. The
    // frame's default document is left as it is.
    ResetJobForms(*doc.Job);
    frame.RemoveOpenDocument(&doc);
    if (doc.DataState.dataFile != nullptr)
        doc.CloseDataFile();
    if (ProjectSaveNoDocumentOpen(frame))
        frame.Windows().EndDocumentDataDisplay(doc);
    frame.m_ProjectOpen = false;
    if (!OpenJobFile(doc, jobPath) && doc.Job)
        ResetJobForms(*doc.Job);
    // Its window still shows it: saving from another tab must find it.
    frame.AddOpenDocument(&doc);
}

// The open pages the project wrote under new names stand on them: each
// page's record, its name in the job window, and every document showing it.
void RenameOpenProjectPages(CDravikDoc& doc, Workspace& frame, const PagePair& written)
{
    const CString folder = GetFormsFolder(doc, false);
    const size_t count = std::min(written.pages.size(), written.savedAs.size());
    for (size_t i = 0; i < count; ++i) {
        const CString oldName(FileNamePart(written.pages[i]));
        const CString newFile(FileNamePart(written.savedAs[i]));
        // An unnamed page names no window: every unnamed form would take the new file.
        if (oldName.empty() || IsNoneText(oldName, false))
            continue;
        const CString newPath = folder.empty() ? newFile : platform::JoinPath(folder, newFile);
        if (OrvexDoc_struct* record = frame.RenameOpenRecord(oldName, newPath))
            record->Modified = 0;
        for (CString& name : frame.m_JobFormNames)
            if (platform::EqualsNoCase(FileNamePart(name), oldName))
                name = CString(name.substr(0, name.size() - FileNamePart(name).size())) + newFile;
        if (platform::EqualsNoCase(FileNamePart(frame.m_JobWindow.currentFormFileName), oldName))
            frame.m_JobWindow.currentFormFileName = newFile;
        int position = 0;
        while (CDravikDoc* page = frame.NextOpenDocument(position)) {
            if (!platform::EqualsNoCase(FileNamePart(page->DocumentPath), oldName))
                continue;
            page->DocumentPath = newPath;
            if (!HasExtension3(page->GetPathName(), u"HVJ"))
                page->SetPathName(newPath);
        }
    }
    int position = 0;
    while (CDravikDoc* page = frame.NextOpenDocument(position)) {
        for (size_t i = 0; i < count; ++i)
            if (!page->DocumentPath.empty()
                && platform::EqualsNoCase(FileNamePart(page->DocumentPath), FileNamePart(written.savedAs[i])))
                page->SetModifiedFlag(false);
    }
}

// The document that holds the job itself: Save As may come from another
// form of the job in a tab of its own, which must keep its own page.
CDravikDoc& ProjectJobDocument(CDravikDoc& doc, const Workspace& frame)
{
    if (HasExtension3(doc.GetPathName(), u"HVJ"))
        return doc;
    int position = 0;
    while (CDravikDoc* open = frame.NextOpenDocument(position))
        if (open->Job == doc.Job && HasExtension3(open->GetPathName(), u"HVJ"))
            return *open;
    return doc;
}

// The page files the job names under the old project name are left as
// they were; the open project now stands on the new ones: the job and its
// file, each page written, its record and its document.
void MoveProjectToNewName(CDravikDoc& doc, Workspace& frame, const CString& newName, const PagePair& written)
{
    CVplJob& job = *doc.Job;
    RenameProjectPages(job, written);
    job.name = newName;
    job.changed = false;
    frame.m_ProjectName = newName;
    RenameOpenProjectPages(doc, frame, written);
    int position = 0;
    while (CDravikDoc* page = frame.NextOpenDocument(position)) {
        if (HasExtension3(page->GetPathName(), u"HVJ"))
            page->SetPathName(JobFilePath(*page, newName));
        page->JobChanged = 0;
    }
    frame.Windows().FormFilesRenamed();
    frame.m_JobWindow.ListJob(job);
}

}  // namespace

void RenameProjectPages(CVplJob& job, const PagePair& pair)
{
    for (JobFormEntry& entry : job.formEntries) {
        entry.name = RenamedPage(pair, entry.name);
        entry.backName = RenamedPage(pair, entry.backName);
    }
    for (JobSet& set : job.jobSets) {
        for (_form_record& form : set.forms) {
            form.name = RenamedPage(pair, form.name);
            form.secondName = RenamedPage(pair, form.secondName);
        }
    }
}

CVplJob RenamedProjectJob(const CVplJob& job, std::u16string_view newName, const PagePair& pair)
{
    CVplJob renamed = job;
    renamed.name = CString(newName);
    if (renamed.formEntries.empty()) {
        for (const JobSet& set : job.jobSets)
            for (const _form_record& form : set.forms)
                renamed.formEntries.push_back(JobFormEntry{form.name, form.secondName, {}, form.jobConditions});
    }
    RenameProjectPages(renamed, pair);
    return renamed;
}

CStringArray UnwrittenProjectPages(const CDravikDoc& doc, const Workspace& frame, const PagePair& pair)
{
    CStringArray unwritten;
    const CString folder = GetFormsFolder(doc, false);
    for (const OrvexDocument& entry : frame.OpenRecords()) {
        const OrvexDoc_struct* record = entry.record;
        const CString path = record && !record->DocumentPath.empty() ? record->DocumentPath
                                                                     : platform::FieldText(entry.name);
        const CString name(FileNamePart(path));
        if (IsNoneText(name, false) || IsBlankPageName(name) || !HasExtension3(name, u"DTD"))
            continue;
        const CString target(FileNamePart(RenamedPage(pair, name)));
        const bool onDisk = platform::IsExistingFile(platform::JoinPath(folder, target))
            || (platform::EqualsNoCase(target, name) && platform::IsExistingFile(path));
        if (!onDisk && FindStringInArrayNoCase(unwritten, name) < 0)
            unwritten.push_back(name);
    }
    return unwritten;
}

CVplJob JobWithoutPages(const CVplJob& job, const CStringArray& pages)
{
    CVplJob kept = job;
    if (pages.empty())
        return kept;
    const auto named = [&](const _form_record& form) {
        return FindStringInArrayNoCase(pages, FileNamePart(form.name)) >= 0;
    };
    if (kept.jobSets.empty()) {
        std::erase_if(kept.formEntries, [&](const JobFormEntry& entry) {
            return FindStringInArrayNoCase(pages, FileNamePart(entry.name)) >= 0;
        });
        return kept;
    }
    const size_t sets = JobHasJobSets(kept) ? kept.jobSets.size() : 1;
    for (size_t set = 0; set < sets; ++set) {
        std::vector<_form_record> forms = kept.jobSets[set].forms;
        if (std::erase_if(forms, named) > 0)
            RebuildFormListForJobSet(kept, forms, static_cast<int>(set));
    }
    return kept;
}

bool WriteProjectJobFile(CDravikDoc& doc, const CVplJob& job, std::u16string_view newName, const PagePair& pair)
{
    const CString fileName = CString(newName) + u".hvj";
    if (!IsPlainPageFileName(fileName) || !IsPlainPageFileName(newName)) {
        ReportError(doc, kMsgJobNotWritten, fileName);
        return false;
    }
    const CString folder = GetFormsFolder(doc, false);
    if (!FolderExists(folder) && !CreateFolderPath(folder, true))
        return false;
    // A page of the project that has no file (a new page not saved) is not
    // named: the job would send every run looking for it.
    const Workspace* frame = GetWorkspace();
    const CVplJob written = frame ? JobWithoutPages(job, UnwrittenProjectPages(doc, *frame, pair)) : job;
    return RenamedProjectJob(written, newName, pair).WriteJobFile(&doc, JobFilePath(doc, newName));
}

ProjectPageOffer CollectProjectPages(const CDravikDoc& doc, const Workspace& frame)
{
    ProjectPageOffer offer;
    if (!doc.Job)
        return offer;
    offer.projectName = SplitFileExtension(FileNamePart(doc.Job->name)).name + u".hvj";
    int position = 0;
    for (const JobSet& set : doc.Job->jobSets) {
        for (const _form_record& form : set.forms) {
            const int here = position++;
            if (!IsNoneText(form.name, false)) {
                const CString fileName(FileNamePart(form.name));
                if (HasExtension3(fileName, u"DTD")) {
                    Offer(offer, fileName, here);
                    offer.stored.back() = form.name;
                } else {
                    offer.otherPages = true;
                    if (!frame.m_FormSourcePages)
                        continue;
                    Offer(offer, WithDesignExtension(fileName), here);
                }
            }
            CStringArray forms;
            CStringArray others;
            for (const JobConditionTree& tree : form.jobConditions)
                CollectFormNames(forms, others, &tree, false, nullptr);
            for (const CString& name : forms)
                Offer(offer, frame.m_FormSourcePages ? WithDesignExtension(FileNamePart(name)) : CString(FileNamePart(name)),
                      here);
        }
    }
    // The further forms of the job, when the pages are form-source files.
    if (frame.m_FormSourcePages) {
        for (const _form_record& page : doc.Job->additionalPages)
            if (!IsNoneText(page.name, false))
                Offer(offer, WithDesignExtension(FileNamePart(page.name)), position++);
    }
    return offer;
}

PagePair BuildProjectPagePair(const ProjectPageOffer& offer, const CStringArray& chosenNames, const Workspace& frame)
{
    PagePair pair;
    for (size_t i = 0; i < offer.offered.size() && i < chosenNames.size(); ++i) {
        const CString& stored = offer.stored[i];
        if (FindStringInArrayNoCase(pair.pages, stored) >= 0)
            continue;
        if (!platform::EqualsNoCase(chosenNames[i], offer.offered[i])) {
            pair.pages.push_back(stored);
            pair.savedAs.push_back(chosenNames[i]);
            continue;
        }
        bool modified = false;
        if (frame.FindOpenFormByName(FileNamePart(offer.originals[i]), modified) >= 0 && modified) {
            pair.pages.push_back(stored);
            pair.savedAs.push_back(chosenNames[i]);
        }
    }
    return pair;
}

void SaveProjectPages(CDravikDoc& doc)
{
    Workspace* frame = GetWorkspace();
    if (frame)
        frame->Windows().LeaveMultiUpPlacement(doc);
    if (!frame || !frame->m_ProjectOpen) {
        SaveForm(doc);
        return;
    }
    CString oldProjectName;
    if (frame->m_NewProjectNameSet && doc.Job && !doc.Job->name.empty())
        oldProjectName = doc.Job->name;

    PagePair pair;
    const bool everyPage = frame->m_AllFormsChanged || frame->m_NewProjectNameSet;
    const OCArray<OrvexDocument>& table = frame->OpenRecords();
    for (int i = 0; i < table.GetSize(); ++i) {
        const OrvexDoc_struct* record = table[i].record;
        if (!record)
            continue;
        const bool ownPage = platform::EqualsNoCase(FileNamePart(record->DocumentPath), FileNamePart(doc.DocumentPath));
        const bool modified = record->Modified != 0 || (ownPage && doc.IsModified());
        if (!modified && !everyPage)
            continue;
        const CString name(record->DocumentPath.empty() ? platform::FieldText(table[i].name)
                                                        : CString(FileNamePart(record->DocumentPath)));
        if (!IsNoneText(name, false) && !InPair(pair, name))
            AddPage(*frame, pair, name, oldProjectName);
    }
    if (AllocateVplJob(frame, doc.Job))
        return;
    if (doc.Job) {
        for (const JobSet& set : doc.Job->jobSets) {
            for (const _form_record& form : set.forms) {
                if (!IsNoneText(form.name, false)) {
                    const CString name(FileNamePart(form.name));
                    AddModifiedJobPage(*frame, pair, frame->m_FormSourcePages ? AppendFormFileExtension(name) : name,
                                       oldProjectName);
                }
                CStringArray forms;
                CStringArray others;
                for (const JobConditionTree& tree : form.jobConditions)
                    CollectFormNames(forms, others, &tree, false, nullptr);
                for (const CString& name : forms)
                    AddModifiedJobPage(*frame, pair, FileNamePart(name), oldProjectName);
            }
        }
    }
    if (!pair.pages.empty()) {
        frame->Windows().EndInPlaceEditing(doc);
        SaveAllFormsInJob(doc, nullptr, pair);
        DateProjectJob(doc);
    }
    // Under a new project name Save As writes the job file under that name.
    if (doc.Job && !doc.Job->name.empty() && !frame->m_NewProjectNameSet && JobChangedInOpenForms(doc, *frame)
        && WriteProjectJobFile(doc, *doc.Job, doc.Job->name, PagePair{})) {
        ClearJobChangedInOpenForms(doc, *frame);
        doc.Job->changed = false;
    }
}

void OnSaveProject(CDravikDoc& doc)
{
    Workspace* frame = GetWorkspace();
    if (frame)
        frame->Windows().LeaveMultiUpPlacement(doc);
    if (!frame || AllocateVplJob(frame, doc.Job) || !doc.Job)
        return;
    const ProjectPageOffer offer = CollectProjectPages(doc, *frame);
    CString projectName = offer.projectName;
    CStringArray pageNames = offer.offered;
    if (!frame->Windows().AskSaveProjectFiles(doc, offer, projectName, pageNames))
        return;

    CWaitCursor wait;
    const PagePair pair = BuildProjectPagePair(offer, pageNames, *frame);
    CVplJob& job = *doc.Job;
    const CString oldName = job.name;
    job.name = SplitFileExtension(FileNamePart(projectName)).name;
    const bool sameName = platform::EqualsNoCase(job.name, oldName);
    if (!pair.pages.empty()) {
        frame->Windows().EndInPlaceEditing(doc);
        PagePair written;
        SaveAllFormsInJob(doc, nullptr, pair, &written);
        // The job file after its pages: it names a page by its new name
        // only once the page is written under it.
        const bool jobWritten = WriteProjectJobFile(doc, job, job.name, written);
        doc.JobChanged = 0;
        if (sameName && jobWritten) {
            job.name = oldName;
            CDravikDoc& jobDoc = ProjectJobDocument(doc, *frame);
            // The other forms' tabs keep their pages, under the names written.
            RenameOpenProjectPages(doc, *frame, written);
            ReloadProject(jobDoc, *frame, JobFilePath(jobDoc, oldName));
            frame->Windows().FormFilesRenamed();
            return;
        }
        if (jobWritten) {
            MoveProjectToNewName(doc, *frame, job.name, written);
            return;
        }
    } else if (!sameName || doc.JobChanged) {
        if (WriteProjectJobFile(doc, job, job.name, pair)) {
            doc.JobChanged = 0;
            if (!sameName) {
                MoveProjectToNewName(doc, *frame, job.name, pair);
                return;
            }
        }
    } else {
        const CString text = platform::FormatRuntime(platform::LoadString(kMsgJobUnchanged), frame->m_ProjectName);
        if (platform::ShowMessageBox(text, u"", MB_YESNO | MB_ICONQUESTION) == IDYES)
            WriteProjectJobFile(doc, job, job.name, pair);
    }
    job.name = oldName;
}

void OnUpdateSaveProject(CCmdUI& cmdUI)
{
    const Workspace* frame = GetWorkspace();
    cmdUI.Enable(frame && frame->m_ProjectOpen && !frame->m_ProjectName.empty());
}
