/*
 * Prepares the multiple-up names for a job setup file that stores bare file names. For writing,
 * files named by absolute paths are first copied into the project's folders, and then a copy of
 * the settings has its names cut down. The copying has to come first, because the cut removes the
 * path it needs.
 */
#include "job/JobMultiUpFiles.h"

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/FileCopy.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"

namespace {

// A copy that asks to be tried again (a folder made, a disk exchanged) is
// tried at most this often: the name comes from a file a user was handed.
constexpr int kMultiUpCopyAttempts = 3;

bool IsInFolder(std::u16string_view folder, std::u16string_view path)
{
    // Both sides go through SplitPath so that they are compared in the same form. The folders must
    // be equal, so a file in a subfolder does not count as inside.
    const CString pathFolder = SplitPath(path).folder;
    const CString wanted = SplitPath(CString(folder) + u"/x").folder;
    return !folder.empty() && platform::EqualsNoCase(pathFolder, wanted);
}

void CopyIntoProjectFolder(OrvexDoc_struct& doc, const CString& path)
{
    const bool form = HasExtension3(path, u"DTD");
    const CString local = form ? GetFormsFolder(doc, false) : GetImagesFolder(doc, false);
    const CString global = form ? GetFormsFolder(doc, true) : GetImagesFolder(doc, true);
    if (IsInFolder(local, path) || IsInFolder(global, path))
        return;
    const CString target = SplitPath(local + u"/x").folder + CString(WholeFileNamePart(path));
    bool retry = true;
    for (int attempt = 0; retry && attempt < kMultiUpCopyAttempts; ++attempt) {
        // Cleared before each attempt, so the loop goes on only if FileCopy asks for another one.
        retry = false;
        FileCopy(&doc, path, target, false, retry, CopyAskOverwrite);
    }
}

}  // namespace

void ConfineMultiUpNames(JobMultiUpSettings& multiUp)
{
    for (CString& name : multiUp.names) {
        name = platform::TrimLeft(WholeFileNamePart(name));
        // A name of dots alone, such as "..", refers to a folder and not a file, so it is emptied.
        if (!name.empty() && name.find_first_not_of(u'.') == CString::npos)
            name.clear();
    }
}

JobMultiUpSettings MultiUpSettingsForFile(OrvexDoc_struct* doc, const JobMultiUpSettings& multiUp)
{
    JobMultiUpSettings written = multiUp;
    // Without a document nothing is copied, but the names are still reduced below.
    for (const CString& name : multiUp.names)
        if (doc && !name.empty() && IsAbsolutePath(name))
            CopyIntoProjectFolder(*doc, name);
    ConfineMultiUpNames(written);
    return written;
}
