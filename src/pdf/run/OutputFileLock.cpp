/*
 * Names a lock after an output file's absolute path and tries once to take it. If it is held
 * elsewhere, a stop box tells the user; in either case the attempt goes back to the caller.
 */
#include "pdf/run/OutputFileLock.h"

#include <filesystem>

#include "core/MessageBoxes.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr uint32_t kOutputSharingViolation = 61201;

}  // namespace

CString OutputFileLockName(std::u16string_view outputName)
{
    std::error_code error;
    const std::filesystem::path path = platform::ToOsPath(outputName);
    // weakly_canonical accepts a file that does not exist yet and brings "./a.pdf" and "a.pdf" to
    // one lock name.
    const std::filesystem::path absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return u"Torvanis-output-" + platform::FromOsPath((error ? path : absolute).string());
}

platform::FileLockAttempt LockOutputFile(std::u16string_view outputName)
{
    platform::FileLockAttempt attempt = platform::FileLock::TryAcquire(OutputFileLockName(outputName));
    if (attempt.heldElsewhere)
        ShowOkBox(platform::FormatRuntime(platform::LoadString(kOutputSharingViolation), CString(outputName)),
                  CString(), platform::MessageIcon::Stop);
    return attempt;
}
