#pragma once

// Listing a folder by wildcard pattern and finding a path without regard to
// case, as the Windows file system does. Nothing here throws.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

namespace platform {

enum class ListKind { Files, Folders, FilesAndFolders };
struct ListOptions {
    ListKind kind = ListKind::Files;
    bool includeHidden = false;  // names starting with '.'
};
// Names (not paths) in `folder` that match the wildcard `pattern`
// (MatchesWildcard), sorted without regard to case; "." and ".." never
// appear. nullopt when the folder cannot be read.
std::optional<CStringArray> ListFolder(std::u16string_view folder, std::u16string_view pattern,
                                       ListOptions options = {});

// The path of an existing file or folder found without regard to case, as
// Windows would find it. The exact path wins; else, with '\' read as a
// separator, each component is matched against its folder's entries (the
// first in sorted order when several differ only in case). nullopt when
// nothing matches.
std::optional<CString> FindExistingPathNoCase(std::u16string_view path);

}  // namespace platform
