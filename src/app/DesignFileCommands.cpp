/*
 * Gathers the files that belong to a job and copies design files together with the pages they use.
 * Pages come from two places, the job's form list and the replace or insert actions in its
 * condition trees, and both have to be followed for a complete result. Lists hold each name once,
 * regardless of case. Copying a job reads the new copy, duplicates its pages, points both places
 * at the duplicates and writes the copy back.
 */
#include "app/DesignFileCommands.h"

#include <algorithm>

#include "app/DesignFileListNames.h"
#include "model/FileOperations.h"
#include "model/ProjectFolders.h"
#include "model/SharingMarkers.h"
#include "core/StringHelpers.h"
#include "model/FileCopy.h"
#include "files/ProjectNames.h"
#include "data/CVplJob.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CWaitCursor.h"

namespace {

bool DesignFileListed(const CStringArray& list, std::u16string_view name)
{
    return std::any_of(list.begin(), list.end(), [&](const CString& n) { return platform::EqualsNoCase(n, name); });
}

void AppendOnce(CStringArray& list, const CString& name)
{
    if (!DesignFileListed(list, name))
        list.push_back(name);
}

bool IsJobName(std::u16string_view name)
{
    return platform::EqualsNoCase(platform::PathExtension(name), u".hvj");
}

// Lists a file of the job with its backup; an owned file only makes the result true.
bool DesignFileCollect(OrvexDoc_struct& doc, const CString& path, CStringArray& list, bool withBackups,
                       Workspace* owners)
{
    // A file open elsewhere is left out of the list along with its backup. Without `owners` the
    // test is skipped and the file is listed.
    if (owners && IsDesignFileOpenElsewhere(*owners, doc, path, nullptr, false))
        return true;
    // Just the file name is kept, so files of the same name in two folders make one entry.
    AppendOnce(list, platform::PathFileName(path));
    AddBackupName(path, list, withBackups);
    return false;
}

CString DesignFileQuoted(const CString& name, bool quote)
{
    return quote ? u"\"" + name + u"\"" : name;
}

// The forms that the replace and insert actions of the job's condition trees
// name, each once: pages of the job as much as the ones it lists.
CStringArray ConditionFormNames(const CVplJob& job)
{
    CStringArray forms;
    CStringArray others;
    for (const JobFormEntry& entry : job.formEntries)
        for (const JobConditionTree& tree : entry.conditions)
            CollectFormNames(forms, others, &tree, true, nullptr);
    return forms;
}

CString DesignFileInForms(std::u16string_view forms, const CString& name)
{
    return platform::PathIsAbsolute(name) ? name : platform::JoinPath(forms, name);
}

// Points every replace or insert action at the copied page of its form.
void RenameConditionForms(OCArray<job_condition>& nodes, const std::vector<std::pair<CString, CString>>& copies)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        job_condition& node = nodes.ElementAt(i);
        const int action = node.action.formAction;
        if (node.IsAction() && (action == kJobReplaceForm || action == kJobInsertForm)) {
            const CString name = platform::FieldText(node.action.formName);
            for (const auto& [from, to] : copies)
                if (platform::EqualsNoCase(from, name)) {
                    // The first matching pair wins; a form without a copied page keeps its name.
                    platform::CopyToField(node.action.formName, to);
                    break;
                }
        }
        // Children are visited below every node, whether or not the node is an action itself.
        if (node.children)
            RenameConditionForms(*node.children, copies);
    }
}

}  // namespace

void AddBackupName(std::u16string_view path, CStringArray& list, bool withBackups)
{
    if (!withBackups)
        return;
    if (const std::optional<CString> backup = ExistingBackupOf(path))
        AppendOnce(list, platform::PathFileName(*backup));
}

bool FindInFolder(std::u16string_view name, CString& path, std::u16string_view folder)
{
    // A path that already leads to a file is accepted as it is, and the name and folder are not
    // consulted. When nothing is found the path stays unchanged.
    if (platform::IsExistingFile(path))
        return true;
    const CString candidate = platform::JoinPath(folder, name);
    if (!platform::IsExistingFile(candidate))
        return false;
    path = candidate;
    return true;
}

bool FindFslForm(std::u16string_view name, std::u16string_view folder, std::u16string_view alternative,
                 CString& path)
{
    if (!platform::EqualsNoCase(platform::PathExtension(name), u".fsl"))
        return false;
    // The extension is added, not replaced: "a.fsl" is looked for as "a.fsl.dtd", first in the
    // folder and then in the alternative. If neither has it, the path is left at the first
    // candidate.
    const CString design = CString(name) + u".dtd";
    path = platform::JoinPath(folder, design);
    return FindInFolder(design, path, alternative);
}

bool CollectJobFiles(CVplJob& job, OrvexDoc_struct& doc, std::u16string_view jobPath, CStringArray& list,
                     bool withBackups, Workspace* owners)
{
    CWaitCursor wait;
    // Reading the job is handed the document, so the data file name is saved here and put back at
    // the end; listing files must not change the document's data source.
    const CString dataFile = doc.DataSettings.dataFileName;
    // The job file is collected before it is read, so a job that cannot be read is still listed.
    bool owned = DesignFileCollect(doc, CString(jobPath), list, withBackups, owners);
    if (job.ReadJobFile(&doc, CString(jobPath), CVplJob::kReadQuiet)) {
        const CString forms = GetFormsFolder(doc, false);
        for (const JobFormEntry& entry : job.formEntries) {
            for (const CString& name : {entry.name, entry.backName}) {
                if (name.empty())
                    continue;
                const CString path = platform::PathIsAbsolute(name) ? name : platform::JoinPath(forms, name);
                // The call stands to the left of the `||` on purpose: with `owned` first, one
                // owned file would stop all later ones from being listed.
                if (platform::IsExistingFile(path))
                    owned = DesignFileCollect(doc, path, list, withBackups, owners) || owned;
            }
        }
        for (const CString& name : ConditionFormNames(job)) {
            const CString path = DesignFileInForms(forms, name);
            // Forms already listed by the loop above are passed over; names of files that do not
            // exist are left out.
            if (!DesignFileListed(list, platform::PathFileName(path)) && platform::IsExistingFile(path))
                owned = DesignFileCollect(doc, path, list, withBackups, owners) || owned;
        }
    }
    // The job keeps no form-array records, so no image files are listed with its forms.
    doc.DataSettings.dataFileName = dataFile;
    return owned;
}

void CollectFormFiles(const OrvexDoc_struct& doc, const CVplJob& job, CStringArray& forms, CStringArray& backgrounds,
                      bool withBackgrounds, bool quoteNames)
{
    (void)doc;
    for (const JobFormEntry& entry : job.formEntries) {
        // The name is quoted before the duplicate test, so the list compares quoted names with
        // quoted names. Files are not looked up, so missing forms are listed too.
        if (!entry.name.empty() && !IsNoneText(entry.name, false))
            AppendOnce(forms, DesignFileQuoted(entry.name, quoteNames));
        if (withBackgrounds && !entry.backName.empty() && !IsNoneText(entry.backName, false))
            AppendOnce(backgrounds, DesignFileQuoted(entry.backName, quoteNames));
    }
    for (const CString& name : ConditionFormNames(job))
        AppendOnce(forms, DesignFileQuoted(name, quoteNames));
}

std::optional<CString> CopyDesignFile(OrvexDoc_struct& doc, std::u16string_view name, unsigned& counter)
{
    const CString forms = GetFormsFolder(doc, false);
    const CString source = platform::PathIsAbsolute(name) ? CString(name) : platform::JoinPath(forms, name);
    const unsigned before = counter;
    // The copy goes to the forms folder even when the source was given by an absolute path
    // elsewhere.
    const std::optional<CString> target = NextCopyPath(forms, platform::PathFileName(source), counter);
    if (!target) {
        CheckFileNameLength(static_cast<uint32_t>(CopyPathWithNumber(forms, platform::PathFileName(source), counter).size()),
                            KindForms);
        return std::nullopt;
    }
    // The pages of a job take the number its copy needed.
    const unsigned number = counter != before ? counter - 1 : 0;
    bool retry = false;
    if (!FileCopy(&doc, source, *target, false, retry, CopyOverwrite, 0))
        return std::nullopt;
    if (!IsJobName(source))
        return target;
    CVplJob job;
    // The copy is read, not the source, so the original job keeps its own pages. If it cannot be
    // read, the plain file copy is still returned.
    if (!job.ReadJobFile(&doc, *target, CVplJob::kReadQuiet))
        return target;
    // Each page is copied once, whether the form list or a condition names it.
    std::vector<std::pair<CString, CString>> copies;
    // Returns the file name of the page's copy, reusing an earlier one. A page that is missing or
    // fails to copy gives nothing, and the job goes on naming the original.
    const auto copyPage = [&](const CString& page) -> std::optional<CString> {
        for (const auto& [from, to] : copies)
            if (platform::EqualsNoCase(from, page))
                return to;
        const CString from = DesignFileInForms(forms, page);
        if (!platform::IsExistingFile(from))
            return std::nullopt;
        const CString copy = CopyPathWithNumber(forms, platform::PathFileName(from), number);
        if (!FileCopy(&doc, from, copy, false, retry, CopyOverwrite, 0))
            return std::nullopt;
        copies.emplace_back(page, platform::PathFileName(copy));
        return copies.back().second;
    };
    for (JobFormEntry& entry : job.formEntries)
        for (CString* page : {&entry.name, &entry.backName})
            if (!page->empty())
                if (const std::optional<CString> copy = copyPage(*page))
                    *page = *copy;
    // Run for its effect on `copies`: pages named just by conditions must be in that list before
    // the trees are renamed below.
    for (const CString& name : ConditionFormNames(job))
        copyPage(name);
    for (JobFormEntry& entry : job.formEntries)
        for (JobConditionTree& tree : entry.conditions)
            RenameConditionForms(tree, copies);
    // Until this write the new names exist in memory alone, and the copied job on disk still names
    // the original pages.
    job.WriteJobFile(&doc, *target);
    return target;
}
