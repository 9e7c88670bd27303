/*
 * Makes the folder of an output path and reports failures through the caller's callback.
 * EnsureOutputFolder only creates the folder, while OutputFolderTakesFiles also tries whether a
 * file can be created in it. They answer a relative path in opposite ways: the first returns false
 * without a report, the second lets it pass.
 */
#include "pdf/run/OutputFolders.h"

#include "core/FileNames.h"
#include "model/FolderCreation.h"
#include "platform/files/FileSystem.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

#include <cstring>

namespace {

constexpr uint32_t kUnableToCreatePath = 10064;

}  // namespace

bool EnsureOutputFolder(std::u16string_view path, const std::function<void(const CString&)>& reportRunError)
{
    if (!IsAbsolutePath(path))
        return false;
    const CString folder = SplitPath(path).folder;
    if (CreateFolderPath(folder, false))
        return true;
    reportRunError(platform::FormatRuntime(platform::LoadString(kUnableToCreatePath), folder));
    return false;
}

bool OutputFolderTakesFiles(std::u16string_view path, const std::function<void(const CString&)>& reportRunError)
{
    if (!IsAbsolutePath(path))
        return true;
    const CString folder = SplitPath(path).folder;
    // Creating this folder now would make one with the literal "$$" in its name.
    if (folder.find(u"$$") != CString::npos)
        return true;
    const auto cause = [](const platform::OsResult& result) {
        return platform::Utf8ToUtf16(std::strerror(result.error));
    };
    if (const platform::OsResult made = platform::CreateFolders(folder); !made) {
        reportRunError(platform::FormatRuntime(platform::LoadString(kUnableToCreatePath), folder));
        reportRunError(platform::Format(u"PDF '%s' could not be written: %s", CString(path), cause(made)));
        return false;
    }
    // An existing folder may still refuse new files, for instance when it is read-only, so
    // creation is probed as well.
    if (const platform::OsResult probed = platform::ProbeFileCreation(folder); !probed) {
        reportRunError(platform::Format(u"PDF '%s' could not be written: %s", CString(path), cause(probed)));
        return false;
    }
    return true;
}
