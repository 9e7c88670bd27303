/*
 * Copies a file into the project folder chosen by a numeric kind. The kind is turned into a path,
 * the folder is created, and FileCopy then runs in a bounded loop steered by its retry argument.
 * The caller's destination is set before the first attempt, so it has changed even when the copy
 * fails.
 */
#include "model/CopyFileToProjectFolder.h"

#include <optional>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/FileCopy.h"
#include "model/FolderCreation.h"
#include "platform/files/Path.h"

namespace {

// A failing copy that keeps asking for a retry is not tried for ever.
constexpr int kCopyFileToProjectFolderRetries = 16;

std::optional<CString> CopyFileToProjectFolderOf(const OrvexDoc_struct& doc, int kind)
{
    switch (kind) {
    case 1: return GetFormsFolder(doc, false);
    case 2: return GetFontsFolder(doc, false);
    case 3: return GetImagesFolder(doc, false);
    case 4: return GetDataFolder(doc, false);
    case 5: return GetOutputFolder(doc);
    case 10: return GetArchiveFolder(doc);
    default: return std::nullopt;
    }
}

}  // namespace

bool CopyFileToProjectFolder(OrvexDoc_struct& doc, const CString& source, CString& destination, int folderKind,
                             int copyMode)
{
    if (!IsAbsolutePath(source))
        return false;
    const std::optional<CString> folder = CopyFileToProjectFolderOf(doc, folderKind);
    if (!folder)
        return false;
    CreateFolderPath(*folder, false);
    destination = platform::JoinPath(*folder, FileNamePart(source));
    bool copied = false;
    bool retry = true;
    for (int i = 0; retry && i < kCopyFileToProjectFolderRetries; ++i) {
        // Cleared before each attempt, so the loop goes on only if FileCopy sets it again; the
        // result is that of the last attempt.
        retry = false;
        copied = FileCopy(&doc, source, destination, false, retry, copyMode);
    }
    return copied;
}
