/*
 * Joins file names to folders as plain text and tests the result on disk, once the name has passed
 * a check of its own parts. The check never touches the disk, so a name that fails it is turned
 * away before a path is built. The two lookups share that check and the length limit.
 */
#include "data/ConfinedFileNames.h"

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "platform/text/CaseMapping.h"

namespace {

constexpr size_t kLongestJoinedName = 260;

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    // Only the text is lowered, so the prefix must be given in lower case.
    return text.size() >= prefix.size() && platform::ToLower(text.substr(0, prefix.size())) == prefix;
}

}  // namespace

bool StaysInsideFolder(std::u16string_view name)
{
    if (name.empty() || IsAbsolutePath(name))
        return false;
    size_t start = 0;
    // Running while start equals the size also tests the part after a last separator. Only a whole
    // ".." part refuses: "a/.." fails, "a..b" passes.
    while (start <= name.size()) {
        size_t end = name.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == u"..")
            return false;
        start = end + 1;
    }
    return true;
}

LocalFileState CheckLocalDataFile(std::u16string_view dataFolder, std::u16string_view name)
{
    if (name.empty() || StartsWithNoCase(name, u"http:") || StartsWithNoCase(name, u"https:"))
        return LocalFileState::Missing;
    if (name.size() > kLongestJoinedName || !StaysInsideFolder(name))
        return LocalFileState::Refused;
    const CString path = CString(dataFolder) + CString(name);
    return FileExistsState(path) != NoSuchFile ? LocalFileState::Exists : LocalFileState::Missing;
}

std::optional<CString> FindImageInFolders(std::u16string_view name, std::u16string_view imagesFolder,
                                          std::u16string_view globalImagesFolder, bool* refused)
{
    const bool inside = StaysInsideFolder(name);
    if (refused)
        *refused = !name.empty() && !inside;
    if (!inside)
        return std::nullopt;
    for (const std::u16string_view folder : {imagesFolder, globalImagesFolder}) {
        if (folder.empty())
            continue;
        // No separator is added, so the folder must end with its own.
        const CString path = CString(folder) + CString(name);
        if (path.size() <= kLongestJoinedName && FileExistsState(path) != NoSuchFile)
            return path;
    }
    return std::nullopt;
}
