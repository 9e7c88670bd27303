#include "platform/files/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/FileContents.h"
#include "platform/files/Path.h"
#include "platform/files/UniqueFd.h"
#include "platform/files/Wildcard.h"
#include "platform/text/StringCompare.h"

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
    if (::stat(target.c_str(), &existing) != 0)
        return errno == ENOENT ? OsResult::Success() : OsResult::FromErrno();
    if (SameFile(source, existing))
        return OsResult::Failure(EINVAL);
    if (S_ISDIR(existing.st_mode))
        return OsResult::Failure(EISDIR);
    if (!overwrite)
        return OsResult::Failure(EEXIST);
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
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (options.overwrite ? 0 : O_EXCL);
    UniqueFd targetFd(::open(target.c_str(), flags, source.st_mode & 07777));
    if (!targetFd.IsOpen())
        return OsResult::FromErrno();

    OsResult result = CopyBytes(sourceFd, targetFd.Get());
    if (result && options.keepModificationTime) {
        const struct timespec times[2] = {source.st_atim, source.st_mtim};
        if (::futimens(targetFd.Get(), times) != 0)
            result = OsResult::FromErrno();
    }
    if (!targetFd.Close() && result)
        result = OsResult::FromErrno();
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
    if (::fstat(sourceFd.Get(), &info) != 0)
        return OsResult::FromErrno();
    return CopyOpenFile(sourceFd.Get(), info, target, options);
}

// --- listing ---------------------------------------------------------------

struct FolderEntry {
    CString name;
    bool isFolder = false;
};

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool EntryIsFolder(DIR* dir, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info {};
    return ::fstatat(::dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

bool FoldedLess(const CString& a, const CString& b)
{
    const int order = CompareNoCase(a, b);
    return order != 0 ? order < 0 : a < b;
}

// Every entry but "." and "..", sorted without regard to case (ties in exact
// order, so that the result never depends on the order the OS gives).
std::optional<std::vector<FolderEntry>> ReadFolder(std::u16string_view folder)
{
    const std::string osFolder = folder.empty() ? std::string(".") : ToOsPath(folder);
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(osFolder.c_str()));
    if (!dir)
        return std::nullopt;
    std::vector<FolderEntry> entries;
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            entries.push_back({FromOsPath(name), EntryIsFolder(dir.get(), *entry)});
        errno = 0;
    }
    if (errno != 0)
        return std::nullopt;
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return FoldedLess(a.name, b.name); });
    return entries;
}

bool KindWanted(ListKind kind, bool isFolder)
{
    switch (kind) {
    case ListKind::Files: return !isFolder;
    case ListKind::Folders: return isFolder;
    case ListKind::FilesAndFolders: return true;
    }
    return false;
}

// The first entry of `folder` equal to `name` without regard to case.
std::optional<CString> MatchComponent(std::u16string_view folder, std::u16string_view name, bool mustBeFolder)
{
    const auto entries = ReadFolder(folder);
    if (!entries)
        return std::nullopt;
    for (const FolderEntry& entry : *entries) {
        if ((entry.isFolder || !mustBeFolder) && EqualsNoCase(entry.name, name))
            return entry.name;
    }
    return std::nullopt;
}

std::vector<std::u16string_view> SplitComponents(std::u16string_view path)
{
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find(kPathSeparator, start), path.size());
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

bool PathExists(std::u16string_view path)
{
    return StatPath(path).has_value();
}

bool IsExistingFile(std::u16string_view path)
{
    const auto info = StatPath(path);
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
    const mode_t mode = readOnly ? (info->st_mode & ~writeBits) : (info->st_mode | S_IWUSR);
    if (::chmod(ToOsPath(path).c_str(), mode & 07777) != 0)
        return OsResult::FromErrno();
    return OsResult::Success();
}

OsResult RemoveFile(std::u16string_view path)
{
    if (::unlink(ToOsPath(path).c_str()) != 0)
        return OsResult::FromErrno();
    return OsResult::Success();
}

OsResult RenameFile(std::u16string_view from, std::u16string_view to)
{
    const std::string source = ToOsPath(from);
    const std::string target = ToOsPath(to);
    struct stat sourceInfo {};
    if (::lstat(source.c_str(), &sourceInfo) != 0)
        return OsResult::FromErrno();
    struct stat targetInfo {};
    if (::lstat(target.c_str(), &targetInfo) == 0)
        return OsResult::Failure(EEXIST);
    if (::rename(source.c_str(), target.c_str()) == 0)
        return OsResult::Success();
    if (errno != EXDEV || !S_ISREG(sourceInfo.st_mode))
        return OsResult::FromErrno();
    if (const OsResult copied = CopyPath(source, target, {.overwrite = false, .keepModificationTime = true}); !copied)
        return copied;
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
        if (i < osPath.size() && osPath[i] != '/')
            continue;
        const std::string prefix = osPath.substr(0, i);
        if (::mkdir(prefix.c_str(), 0777) == 0 || errno == EEXIST)
            continue;
        const OsResult failed = OsResult::FromErrno();
        struct stat info {};
        if (::stat(prefix.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return failed;
    }
    return IsExistingFolder(normal) ? OsResult::Success() : OsResult::Failure(ENOTDIR);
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
    if (info.stx_mask & STATX_BTIME)
        times.created = info.stx_btime.tv_sec;
    return times;
}

OsResult SetModificationTime(std::u16string_view path, int64_t seconds)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    if (::utimensat(AT_FDCWD, ToOsPath(path).c_str(), times, 0) != 0)
        return OsResult::FromErrno();
    return OsResult::Success();
}

std::optional<std::tm> ToLocalTime(int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local {};
    if (!::localtime_r(&time, &local))
        return std::nullopt;
    return local;
}

std::optional<CString> CurrentFolder()
{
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

std::optional<CStringArray> ListFolder(std::u16string_view folder, std::u16string_view pattern, ListOptions options)
{
    const auto entries = ReadFolder(folder);
    if (!entries)
        return std::nullopt;
    CStringArray names;
    for (const FolderEntry& entry : *entries) {
        if (!options.includeHidden && entry.name.front() == u'.')
            continue;
        if (KindWanted(options.kind, entry.isFolder) && MatchesWildcard(entry.name, pattern))
            names.push_back(entry.name);
    }
    return names;
}

std::optional<CString> FindExistingPathNoCase(std::u16string_view path)
{
    if (path.empty())
        return std::nullopt;
    if (PathExists(path))
        return CString(path);
    const CString normal = NormalizeSeparators(path);
    const auto parts = SplitComponents(normal);
    CString found = PathIsAbsolute(normal) ? CString(1, kPathSeparator) : CString();
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const CString exact = JoinPath(found, parts[i]);
        if (last ? PathExists(exact) : IsExistingFolder(exact)) {
            found = exact;
            continue;
        }
        const auto match = MatchComponent(found, parts[i], !last);
        if (!match)
            return std::nullopt;
        found = JoinPath(found, *match);
    }
    if (parts.empty())
        return PathExists(found) ? std::optional<CString>(found) : std::nullopt;
    return found;
}

}  // namespace platform
