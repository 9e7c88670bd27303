#include "app/DesignFileCommands.h"

#include <algorithm>

#include "app/DesignFileListNames.h"
#include "core/ProjectFolders.h"
#include "files/FileCopy.h"
#include "job/CVplJob.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CWaitCursor.h"

namespace {

void AppendOnce(CStringArray& list, const CString& name)
{
    if (std::none_of(list.begin(), list.end(), [&](const CString& n) { return platform::EqualsNoCase(n, name); }))
        list.push_back(name);
}

void AppendWithBackup(CStringArray& list, const CString& path, bool withBackups)
{
    AppendOnce(list, platform::PathFileName(path));
    if (withBackups)
        if (const std::optional<CString> backup = ExistingBackupOf(path))
            AppendOnce(list, platform::PathFileName(*backup));
}

bool IsJobName(std::u16string_view name)
{
    return platform::EqualsNoCase(platform::PathExtension(name), u".hvj");
}

}  // namespace

CStringArray CollectJobFiles(OrvexDoc_struct& doc, std::u16string_view jobPath, bool withBackups)
{
    CWaitCursor wait;
    CStringArray files;
    AppendWithBackup(files, CString(jobPath), withBackups);
    CVplJob job;
    if (!job.ReadJobFile(&doc, CString(jobPath), CVplJob::kReadQuiet))
        return files;
    const CString forms = GetFormsFolder(doc, false);
    for (const JobFormEntry& entry : job.formEntries) {
        for (const CString& name : {entry.name, entry.backName}) {
            if (name.empty())
                continue;
            const CString path = platform::PathIsAbsolute(name) ? name : platform::JoinPath(forms, name);
            if (platform::IsExistingFile(path))
                AppendWithBackup(files, path, withBackups);
        }
    }
    // TODO(job): the job record holds no form-array records yet, so the images CollectRecordFiles walks are not listed.
    return files;
}

std::optional<CString> CopyDesignFile(OrvexDoc_struct& doc, std::u16string_view name, unsigned& counter)
{
    const CString forms = GetFormsFolder(doc, false);
    const CString source = platform::PathIsAbsolute(name) ? CString(name) : platform::JoinPath(forms, name);
    const unsigned before = counter;
    const std::optional<CString> target = NextCopyPath(forms, platform::PathFileName(source), counter);
    if (!target)
        return std::nullopt;
    // The pages of a job take the number its copy needed.
    const unsigned number = counter != before ? counter - 1 : 0;
    bool retry = false;
    if (!FileCopy(&doc, source, *target, false, retry, CopyOverwrite, 0))
        return std::nullopt;
    if (!IsJobName(source))
        return target;
    CVplJob job;
    if (!job.ReadJobFile(&doc, *target, CVplJob::kReadQuiet))
        return target;
    for (JobFormEntry& entry : job.formEntries) {
        for (CString* page : {&entry.name, &entry.backName}) {
            if (page->empty())
                continue;
            const CString from = platform::PathIsAbsolute(*page) ? *page : platform::JoinPath(forms, *page);
            if (!platform::IsExistingFile(from))
                continue;
            const CString copy = CopyPathWithNumber(forms, platform::PathFileName(from), number);
            if (FileCopy(&doc, from, copy, false, retry, CopyOverwrite, 0))
                *page = platform::PathFileName(copy);
        }
    }
    job.WriteJobFile(&doc, *target);
    return target;
}
