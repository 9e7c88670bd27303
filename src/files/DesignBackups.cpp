/*
 * Keeps a .BAK copy beside a design file and can put it back in the design's place.
 * KeepDesignBackup makes the copy, LocateBackup finds it from a design name, and
 * OfferBackupRestore asks the user and swaps the files by renaming. The names all come from
 * BackupPathOf and CorruptCopyPathOf, so both sides agree on where a copy lies.
 */
#include "files/DesignBackups.h"

#include <cstring>

#include "model/FileOperations.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CArchive.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kFormsKind = 1;

bool IsAbsolute(std::u16string_view path)
{
    return !path.empty() && (path[0] == u'/' || path[0] == u'\\');
}

}  // namespace

// The extension is replaced, not added to: "menu.dtd" gives "menu.BAK".
CString BackupPathOf(std::u16string_view designPath)
{
    return platform::PathWithoutExtension(designPath) + u".BAK";
}

CString CorruptCopyPathOf(std::u16string_view designPath)
{
    return platform::PathWithoutExtension(designPath) + u"_corrupt.BAK";
}

std::optional<CString> LocateBackup(const OrvexDoc_struct& doc, std::u16string_view designName)
{
    if (!platform::EqualsNoCase(platform::PathExtension(designName), u".DTD"))
        return std::nullopt;
    CString path(designName);
    // A name without a leading slash is looked up among the forms first, so the backup is sought
    // beside the design actually found.
    if (!IsAbsolute(designName)) {
        const std::optional<CString> resolved = ResolveResourcePath(doc, designName, kFormsKind, false);
        if (!resolved)
            return std::nullopt;
        path = *resolved;
    }
    const CString backup = BackupPathOf(path);
    if (!platform::IsExistingFile(backup))
        return std::nullopt;
    return backup;
}

bool OfferBackupRestore(OrvexDoc_struct& doc, CArchive* archive, std::u16string_view designPath,
                        std::u16string_view backupPath)
{
    Workspace* workspace = GetWorkspace();
    if (!workspace || !workspace->Windows().AskRestoreBackup(designPath, backupPath))
        return false;

    const CString corrupt = CorruptCopyPathOf(designPath);
    CString message;
    // A nonzero result is a failure. An earlier corrupt copy has to go first, as the design is
    // about to take its name.
    if (RemoveFile(&doc, corrupt, 0, &message)) {
        ShowOkBox(message, u"Restore from backup", platform::MessageIcon::Stop);
        return false;
    }
    // The design is let go before it is renamed, so the caller cannot read on from this archive
    // after a restore.
    if (archive && archive->GetFile()) {
        CFile* file = archive->GetFile();
        archive->Abort();
        file->Abort();
    }
    // The order matters: the first rename frees the design's name for the backup, and the second
    // runs only if the first succeeded. Afterwards no .BAK is left.
    if (RenameFile(&doc, designPath, corrupt, &message) || RenameFile(&doc, backupPath, designPath, &message)) {
        ShowOkBox(message, u"Restore from backup", platform::MessageIcon::Stop);
        return false;
    }
    return true;
}

bool KeepDesignBackup(std::u16string_view designPath, CString* message)
{
    const std::optional<int64_t> size = platform::FileSize(designPath);
    // A missing or empty design has nothing worth keeping, and copying an empty one would replace
    // a good backup.
    if (!size || *size == 0)
        return true;
    const CString backup = BackupPathOf(designPath);
    platform::CopyOptions options;
    options.overwrite = true;
    options.keepModificationTime = true;
    const platform::OsResult result = platform::CopyFileTo(designPath, backup, options);
    if (result)
        return true;
    // `message` may be null and is written only on failure.
    if (message)
        *message = CString(u"Couldn't keep the backup '") + backup + u"': " + platform::Utf8ToUtf16(std::strerror(result.error));
    return false;
}
