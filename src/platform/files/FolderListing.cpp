/*
 * Reads a folder once into a sorted snapshot of names and folder flags, then answers from that
 * snapshot. A listing filters it by hidden state, kind and wildcard. A path lookup walks down from
 * the root or the current folder, testing each component exactly and reading the folder only when
 * that test fails. Both depend on the sort: it fixes the order of a listing and decides which of
 * several names differing only in case is found.
 */
#include "platform/files/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/files/Wildcard.h"
#include "platform/text/StringCompare.h"

namespace platform {
namespace {

struct FolderEntry {
    CString name;
    bool isFolder = false;
};

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Links and entries of unknown type need a stat, which follows the link, so a link to a folder
// counts as a folder. A dangling link fails the stat and counts as a file.
bool EntryIsFolder(DIR* dir, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info {};
    // The name is resolved against the open folder, so no full path has to be built.
    return ::fstatat(::dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

bool FoldedLess(const CString& a, const CString& b)
{
    // The exact comparison breaks ties: "README" comes before "readme", because 'R' (0x52) is
    // below 'r' (0x72).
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
    // readdir returns null both at the end and on failure; only errno tells them apart. It is
    // cleared again after each entry because EntryIsFolder may have set it.
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            entries.push_back({FromOsPath(name), EntryIsFolder(dir.get(), *entry)});
        errno = 0;
    }
    // A failure part way drops the names read so far, so callers never take a partial list for a
    // complete one.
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

// Empty parts are dropped: "/a//b/" gives "a" and "b". The views point into `path`, which must
// outlive them.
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
    // The path comes back as given here, with any '\' unchanged.
    if (PathExists(path))
        return CString(path);
    const CString normal = NormalizeSeparators(path);
    const auto parts = SplitComponents(normal);
    CString found = PathIsAbsolute(normal) ? CString(1, kPathSeparator) : CString();
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const CString exact = JoinPath(found, parts[i]);
        // "." and ".." pass here as existing folders; MatchComponent could not find them, since
        // ReadFolder leaves them out.
        if (last ? PathExists(exact) : IsExistingFolder(exact)) {
            found = exact;
            continue;
        }
        const auto match = MatchComponent(found, parts[i], !last);
        if (!match)
            return std::nullopt;
        found = JoinPath(found, *match);
    }
    // Only separators were given, so the loop never tested anything and the root itself is
    // checked.
    if (parts.empty())
        return PathExists(found) ? std::optional<CString>(found) : std::nullopt;
    return found;
}

}  // namespace platform
