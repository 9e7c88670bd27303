#pragma once

// Cutting paths into folder, name and extension and joining them again.
// Both '/' and '\' separate (names read from files may use either); a ':'
// separates only at index 0 or 1 (a drive). An extension is 1 to 4
// characters after the last '.' of the name part.

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

// The part after the last separator, inside the same text.
std::u16string_view FileNamePart(std::u16string_view path);
// As FileNamePart for a path of any length: the part holds no separator.
std::u16string_view WholeFileNamePart(std::u16string_view path);

struct PathParts {
    CString folder;  // with its separator; empty when there is none
    CString name;
};
PathParts SplitPath(std::u16string_view path);

bool IsAbsolutePath(std::u16string_view path);

struct FileExtension {
    size_t dotIndex = 0;  // index of the '.' in the whole text
    CString extension;    // without the dot
};
std::optional<FileExtension> FindFileExtension(std::u16string_view name);

// Case flags of SplitFileExtension.
inline constexpr unsigned kUpperBoth = 1;
inline constexpr unsigned kLowerBoth = 2;
inline constexpr unsigned kUpperExtension = 4;
inline constexpr unsigned kLowerExtension = 8;

struct NameAndExtension {
    CString name;       // without the extension and its dot
    CString extension;  // empty when there is none
};
NameAndExtension SplitFileExtension(std::u16string_view name, unsigned caseFlags = 0);

void RemoveFileExtension(CString& name);
// The name without its extension, in capitals; nothing without an extension.
std::optional<CString> HasFileExtension(std::u16string_view name);
// The extension in capitals is exactly `threeCapitals`.
bool HasExtension3(std::u16string_view name, std::u16string_view threeCapitals);
bool IsDtdExtension(std::u16string_view extension);
// name "." extension, at most 260 characters.
CString JoinNameAndExtension(std::u16string_view name, std::u16string_view extension);

// Appends the separator to a path of 1 to 259 characters that lacks one.
void EnsureTrailingBackslash(CString& path);
void RemoveTrailingBackslash(CString& path);
bool EndsWithSeparator(std::u16string_view path);

// True when one of the first 261 characters is '*' or '?'.
bool HasWildcard(std::u16string_view path);
