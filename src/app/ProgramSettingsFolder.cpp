/*
 * Points the store at the product's settings file and, when nothing is there yet, seeds it with
 * the company-named file. The store ends on the product key on every path.
 */
#include "app/ProgramSettingsFolder.h"

#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/profile/ProfileStore.h"
#include "workspace/SettingsSection.h"

void UseProgramSettingsFolder(platform::ProfileStore& store)
{
    store.SetRegistryKey(kCompanyName);
    const CString earlier = store.FilePath();
    store.SetRegistryKey(kProductName);
    const CString current = store.FilePath();
    if (platform::PathExists(current) || !platform::IsExistingFile(earlier))
        return;
    const auto bytes = platform::ReadFileBytes(earlier);
    if (!bytes)
        return;
    // The earlier file stays, for an older program that still reads it.
    static_cast<void>(platform::CreateFolders(platform::PathFolderPart(current)));
    static_cast<void>(platform::WriteFileAtomically(current, *bytes, platform::NewFileAccess::Private));
    // The store was pointed at this path before the copy existed, so it has to read again.
    store.Reload();
}
