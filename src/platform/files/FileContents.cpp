/*
 * Reads and replaces whole files through POSIX descriptors, starting a read or write again when a
 * signal interrupts it. WriteFileAtomically resolves links, fills a temporary file through
 * WriteAll, sets its mode, syncs and closes it, and only then renames it. Its `result` keeps the
 * first failure, which skips the later steps apart from closing and leads to the temporary file's
 * removal.
 */
#include "platform/files/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/Path.h"
#include "platform/files/UniqueFd.h"

namespace platform {

std::optional<std::string> ReadFileBytes(std::u16string_view path)
{
    const UniqueFd fd(::open(ToOsPath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen())
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    // Reading to the end without asking for a size also works for files that report a size of 0,
    // as those under /proc do.
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

OsResult WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return OsResult::FromErrno();
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return OsResult::Success();
}

namespace {

// The file a path names once its symbolic links are followed (a few, as the
// system does); the path itself when it is no link.
std::string FileBehindLinks(std::string path)
{
    // The limit is what ends the walk when links form a loop.
    for (int hops = 0; hops < 16; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error))
            return path;
        const std::filesystem::path linked = std::filesystem::read_symlink(path, error);
        if (error)
            return path;
        // A relative link counts from the folder that holds it: /a/b naming c/d leads to /a/c/d.
        path = linked.is_absolute() ? linked.string() : (std::filesystem::path(path).parent_path() / linked).string();
    }
    return path;
}

// The process's umask, read without changing it (other threads may be
// making files meanwhile).
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The value is octal, and strtoul skips the tab before it: "0022" gives 022.
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 022;
}

}  // namespace

OsResult WriteFileAtomically(std::u16string_view path, std::string_view bytes, NewFileAccess access)
{
    const std::string target = FileBehindLinks(ToOsPath(path));
    // Staying in the target's folder keeps both names on one file system, which rename needs.
    std::string pattern = target + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.IsOpen())
        return OsResult::FromErrno();
    const std::string temporary(name.data());

    OsResult result = WriteAll(fd.Get(), bytes);
    struct stat existing {};
    // mkostemp makes the file with mode 0600, so the final mode has to be set explicitly. A new
    // shared file under umask 022 gets 0666 & ~022 = 0644.
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777
                        : access == NewFileAccess::Private  ? mode_t{0600}
                                                            : static_cast<mode_t>(0666 & ~CurrentUmask());
    if (result && ::fchmod(fd.Get(), mode) != 0)
        result = OsResult::FromErrno();
    // Syncing before the rename keeps a crash from leaving the target's name on contents that
    // never reached the disk.
    if (result && ::fsync(fd.Get()) != 0)
        result = OsResult::FromErrno();
    // Some file systems report a delayed write error only at close; an earlier error takes
    // precedence.
    if (!fd.Close() && result)
        result = OsResult::FromErrno();
    if (result && ::rename(temporary.c_str(), target.c_str()) != 0)
        result = OsResult::FromErrno();
    if (!result)
        ::unlink(temporary.c_str());
    return result;
}

}  // namespace platform
