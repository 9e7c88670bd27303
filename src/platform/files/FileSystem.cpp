/*
 * Queries and changes files and folders, taking UTF-16 paths and converting them for the POSIX
 * calls. Most queries rest on StatPath, which follows symbolic links, so they describe what a link
 * names. RenameFile and CopyFileTo share CopyPath, which opens the source, and CopyOpenFile, which
 * checks the target, copies and tidies up after a failure. Changes report an OsResult, while
 * queries give nullopt or false when the path cannot be looked up.
 */
#include "platform/files/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/FileContents.h"
#include "platform/files/Path.h"
#include "platform/files/UniqueFd.h"

namespace platform {
namespace {

std::optional<struct stat> StatPath(std::u16string_view path)
{
    struct stat info {};
    if (path.empty() || ::stat(ToOsPath(path).c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    // Inode numbers are unique only within one device. Comparing both also recognizes a hard link
    // or another spelling of the path.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// --- copying ---------------------------------------------------------------

OsResult CopyBytes(int from, int to)
{
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got == 0)
            return OsResult::Success();
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return OsResult::FromErrno();
        }
        if (const OsResult written = WriteAll(to, std::string_view(buffer.data(), static_cast<size_t>(got))); !written)
            return written;
    }
}

// Refuses the targets Windows refuses: the source itself, an existing file
// unless overwriting, a folder, a read-only file.
OsResult CheckCopyTarget(const struct stat& source, const std::string& target, bool overwrite)
{
    struct stat existing {};
    // Only ENOENT shows that the name is free; after another error, such as a folder that may not
    // be searched, nothing is known about the target.
    if (::stat(target.c_str(), &existing) != 0)
        return errno == ENOENT ? OsResult::Success() : OsResult::FromErrno();
    // Opening the source as its own target would truncate it before a byte was read.
    if (SameFile(source, existing))
        return OsResult::Failure(EINVAL);
    if (S_ISDIR(existing.st_mode))
        return OsResult::Failure(EISDIR);
    if (!overwrite)
        return OsResult::Failure(EEXIST);
    // The bit is tested here because open lets a privileged process write despite it.
    if ((existing.st_mode & S_IWUSR) == 0)
        return OsResult::Failure(EACCES);
    return OsResult::Success();
}

OsResult CopyOpenFile(int sourceFd, const struct stat& source, const std::string& target, CopyOptions options)
{
    if (S_ISDIR(source.st_mode))
        return OsResult::Failure(EISDIR);
    if (const OsResult checked = CheckCopyTarget(source, target, options.overwrite); !checked)
        return checked;
    // Without overwriting, O_EXCL covers the time since the check: a file made meanwhile fails the
    // open instead of being truncated.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (options.overwrite ? 0 : O_EXCL);
    // The source's permission bits, less the umask, apply only to a file created here; an existing
    // target keeps its mode.
    UniqueFd targetFd(::open(target.c_str(), flags, source.st_mode & 07777));
    if (!targetFd.IsOpen())
        return OsResult::FromErrno();

    OsResult result = CopyBytes(sourceFd, targetFd.Get());
    // The times come after the last write, because writing sets the modification time anew.
    if (result && options.keepModificationTime) {
        const struct timespec times[2] = {source.st_atim, source.st_mtim};
        if (::futimens(targetFd.Get(), times) != 0)
            result = OsResult::FromErrno();
    }
    if (!targetFd.Close() && result)
        result = OsResult::FromErrno();
    // A failure after the open removes the target, even one that existed before, as O_TRUNC has
    // already dropped its contents.
    if (!result)
        ::unlink(target.c_str());
    return result;
}

OsResult CopyPath(const std::string& source, const std::string& target, CopyOptions options)
{
    const UniqueFd sourceFd(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!sourceFd.IsOpen())
        return OsResult::FromErrno();
    struct stat info {};
    // Asking the descriptor rather than the path describes the very file being read, even if the
    // name is replaced meanwhile. A folder opens without error here and is turned away in
    // CopyOpenFile.
    if (::fstat(sourceFd.Get(), &info) != 0)
        return OsResult::FromErrno();
    return CopyOpenFile(sourceFd.Get(), info, target, options);
}

}  // namespace

bool PathExists(std::u16string_view path)
{
    return StatPath(path).has_value();
}

bool IsExistingFile(std::u16string_view path)
{
    const auto info = StatPath(path);
    // Anything but a folder counts, so a device or a pipe passes too.
    return info && !S_ISDIR(info->st_mode);
}

bool IsExistingFolder(std::u16string_view path)
{
    const auto info = StatPath(path);
    return info && S_ISDIR(info->st_mode);
}

std::optional<int64_t> FileSize(std::u16string_view path)
{
    const auto info = StatPath(path);
    if (!info || S_ISDIR(info->st_mode))
        return std::nullopt;
    return static_cast<int64_t>(info->st_size);
}

bool IsReadOnly(std::u16string_view path)
{
    const auto info = StatPath(path);
    return info && (info->st_mode & S_IWUSR) == 0;
}

OsResult SetReadOnly(std::u16string_view path, bool readOnly)
{
    const auto info = StatPath(path);
    if (!info)
        return OsResult::FromErrno();
    const mode_t writeBits = S_IWUSR | S_IWGRP | S_IWOTH;
    // Setting clears all three write bits, while clearing gives back only the owner's: 0664
    // becomes 0444 and then 0644.
    const mode_t mode = readOnly ? (info->st_mode & ~writeBits) : (info->st_mode | S_IWUSR);
    if (::chmod(ToOsPath(path).c_str(), mode & 07777) != 0)
        return OsResult::FromErrno();
    return OsResult::Success();
}

OsResult RemoveFile(std::u16string_view path)
{
    // unlink removes a symbolic link itself, not the file it names, and refuses folders.
    if (::unlink(ToOsPath(path).c_str()) != 0)
        return OsResult::FromErrno();
    return OsResult::Success();
}

OsResult RenameFile(std::u16string_view from, std::u16string_view to)
{
    const std::string source = ToOsPath(from);
    const std::string target = ToOsPath(to);
    struct stat sourceInfo {};
    // lstat does not follow links: a link is moved as itself, and a dangling link at the target
    // still counts as existing.
    if (::lstat(source.c_str(), &sourceInfo) != 0)
        return OsResult::FromErrno();
    struct stat targetInfo {};
    // rename would replace an existing file without notice.
    if (::lstat(target.c_str(), &targetInfo) == 0)
        return OsResult::Failure(EEXIST);
    if (::rename(source.c_str(), target.c_str()) == 0)
        return OsResult::Success();
    // EXDEV means that the paths lie on different file systems, where rename cannot work. Only
    // regular files are then copied and removed; for a folder or a link the error goes back to the
    // caller.
    if (errno != EXDEV || !S_ISREG(sourceInfo.st_mode))
        return OsResult::FromErrno();
    if (const OsResult copied = CopyPath(source, target, {.overwrite = false, .keepModificationTime = true}); !copied)
        return copied;
    // The source goes only once its copy is complete. If it cannot be removed, the copy is taken
    // back so that the file does not exist twice, and the error is saved before that unlink can
    // change errno.
    if (::unlink(source.c_str()) != 0) {
        const OsResult failed = OsResult::FromErrno();
        ::unlink(target.c_str());
        return failed;
    }
    return OsResult::Success();
}

OsResult CopyFileTo(std::u16string_view source, std::u16string_view target, CopyOptions options)
{
    return CopyPath(ToOsPath(source), ToOsPath(target), options);
}

OsResult CreateFolders(std::u16string_view path)
{
    const CString normal = NormalizeSeparators(path);
    if (normal.empty())
        return OsResult::Failure(ENOENT);
    std::string osPath = ToOsPath(normal);
    // Each prefix ending before a separator, then the whole path.
    for (size_t i = 1; i <= osPath.size(); ++i) {
        // "/a/b" gives "/a" at i = 2 and "/a/b" at i = 4; starting at 1 avoids an empty prefix
        // before the leading slash.
        if (i < osPath.size() && osPath[i] != '/')
            continue;
        const std::string prefix = osPath.substr(0, i);
        // EEXIST may also stand for a plain file of that name, which makes the next mkdir fail or
        // is caught by the final folder check.
        if (::mkdir(prefix.c_str(), 0777) == 0 || errno == EEXIST)
            continue;
        // An existing folder can give another error, such as EROFS on a read-only mount, so the
        // error counts only if no folder is there. It is saved before stat can overwrite errno.
        const OsResult failed = OsResult::FromErrno();
        struct stat info {};
        if (::stat(prefix.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return failed;
    }
    return IsExistingFolder(normal) ? OsResult::Success() : OsResult::Failure(ENOTDIR);
}

OsResult ProbeFileCreation(std::u16string_view folder)
{
    std::string pattern = ToOsPath(NormalizeSeparators(folder));
    if (pattern.empty())
        return OsResult::Failure(ENOENT);
    if (pattern.back() != '/')
        pattern.push_back('/');
    pattern += ".torvanis-probe-XXXXXX";
    // Making a real file also detects what permission bits do not show, such as a read-only mount.
    // mkostemp writes the chosen name into the pattern, which is the name unlinked afterwards.
    const UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd.IsOpen())
        return OsResult::FromErrno();
    ::unlink(pattern.c_str());
    return OsResult::Success();
}

std::optional<FileTimes> GetFileTimes(std::u16string_view path)
{
    struct statx info {};
    if (path.empty() || ::statx(AT_FDCWD, ToOsPath(path).c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return std::nullopt;
    FileTimes times;
    times.modified = info.stx_mtime.tv_sec;
    times.accessed = info.stx_atime.tv_sec;
    times.changed = info.stx_ctime.tv_sec;
    // Not every file system records a creation time; the mask tells whether the field was filled.
    if (info.stx_mask & STATX_BTIME)
        times.created = info.stx_btime.tv_sec;
    return times;
}

OsResult SetModificationTime(std::u16string_view path, int64_t seconds)
{
    // UTIME_OMIT leaves the access time as it is.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    if (::utimensat(AT_FDCWD, ToOsPath(path).c_str(), times, 0) != 0)
        return OsResult::FromErrno();
    return OsResult::Success();
}

std::optional<std::tm> ToLocalTime(int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local {};
    // The conversion fails when the year does not fit the int in std::tm.
    if (!::localtime_r(&time, &local))
        return std::nullopt;
    return local;
}

std::optional<CString> CurrentFolder()
{
    // With a null buffer and size 0, glibc allocates as much as the path needs, and the caller has
    // to free it.
    std::unique_ptr<char, decltype(&::free)> folder(::getcwd(nullptr, 0), &::free);
    if (!folder)
        return std::nullopt;
    return FromOsPath(folder.get());
}

OsResult SetCurrentFolder(std::u16string_view path)
{
    if (::chdir(ToOsPath(path).c_str()) != 0)
        return OsResult::FromErrno();
    return OsResult::Success();
}

}  // namespace platform
