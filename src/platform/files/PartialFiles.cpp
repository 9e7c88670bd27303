/*
 * Covers the steps around writing a file: naming the partial file, clearing abandoned ones and
 * publishing the finished one. The process id in the name links them: PartialFileName puts it in,
 * and the cleanup reads it back to see whether the writer still runs. All data must be handed to
 * the OS before the move, which flushes only what the OS already has.
 */
#include "platform/files/PartialFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string>

#include "platform/files/Path.h"
#include "platform/files/UniqueFd.h"
#include "platform/shell/Process.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

constexpr std::string_view kPartialSuffix = ".partial";

// The process id of a partial file's name "<base>.<pid>.partial"; 0 for the
// older "<base>.partial", -1 when the name is not a partial file of `base`.
pid_t PartialFileOwner(std::string_view name, std::string_view base)
{
    // The length test keeps the base and the suffix from overlapping in a short name.
    if (name.size() < base.size() + kPartialSuffix.size() || name.substr(0, base.size()) != base
        || name.substr(name.size() - kPartialSuffix.size()) != kPartialSuffix)
        return -1;
    std::string_view middle = name.substr(base.size(), name.size() - base.size() - kPartialSuffix.size());
    if (middle.empty())
        return 0;
    if (middle.front() != '.' || middle.size() < 2)
        return -1;
    middle.remove_prefix(1);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
    // The whole middle must be a positive number: with base "a.txt", "a.txt.123.partial" gives
    // 123, while "a.txt.12x.partial" and "a.txt.0.partial" give -1. Zero is kept for the older
    // form.
    return error == std::errc() && end == middle.data() + middle.size() && pid > 0 ? pid : -1;
}

OsResult SyncPath(const std::string& path, int flags)
{
    const UniqueFd fd(::open(path.c_str(), flags | O_CLOEXEC));
    if (!fd.IsOpen())
        return OsResult::FromErrno();
    if (::fsync(fd.Get()) != 0)
        return OsResult::FromErrno();
    return OsResult::Success();
}

}  // namespace

CString PartialFileName(std::u16string_view path)
{
    return CString(path) + u"." + Utf8ToUtf16(std::to_string(::getpid())) + u".partial";
}

void RemoveStalePartialFiles(std::u16string_view path)
{
    const std::filesystem::path target = ToOsPath(path);
    const std::string base = target.filename().string();
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    // An unreadable folder ends the loop quietly; cleaning up is best effort.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const pid_t owner = PartialFileOwner(entry->path().filename().string(), base);
        // The caller's own partial file stays, since its process is running.
        if (owner == 0 || (owner > 0 && !IsRunningProcess(owner))) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

OsResult MovePartialFileIntoPlace(std::u16string_view partial, std::u16string_view path)
{
    const std::string from = ToOsPath(partial);
    const std::filesystem::path to = ToOsPath(path);
    // The data must reach the disk before the rename; otherwise a crash could leave the real name
    // on an incomplete file.
    if (OsResult synced = SyncPath(from, O_RDONLY); !synced)
        return synced;
    // rename replaces an existing target in one step but cannot cross file systems;
    // PartialFileName keeps both names in one folder.
    if (::rename(from.c_str(), to.c_str()) != 0)
        return OsResult::FromErrno();
    // The rename is done; a file system that cannot flush a folder keeps it all the same.
    const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : ".";
    (void)SyncPath(folder.string(), O_RDONLY | O_DIRECTORY);
    return OsResult::Success();
}

}  // namespace platform
