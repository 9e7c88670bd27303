#include "pdf/run/OutputFolders.h"

#include "core/FileNames.h"
#include "model/FolderCreation.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"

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
