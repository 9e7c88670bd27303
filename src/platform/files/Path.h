#pragma once

// Splitting and joining of paths. Paths are UTF-16 inside the program and
// UTF-8 for the OS. Names read from files may use '\' as separator, so the
// splitting functions accept both '/' and '\'; paths the layer builds use '/'.

#include <string>
#include <string_view>

#include "platform/text/CString.h"

namespace platform {

inline constexpr char16_t kPathSeparator = u'/';

bool IsPathSeparator(char16_t c);

// Every '\' becomes '/'.
CString NormalizeSeparators(std::u16string_view path);

// The folder without its trailing separator ("a/b/c.txt" -> "a/b"); the root
// stays "/"; a bare name has an empty folder.
CString PathFolderPart(std::u16string_view path);

// The part after the last separator ("a/b/c.txt" -> "c.txt").
CString PathFileName(std::u16string_view path);

// The extension of the name with its dot ("c.tar.gz" -> ".gz"), from the
// last dot of the name as the program's files expect; empty without a dot.
CString PathExtension(std::u16string_view path);

// The path with the extension of its name cut ("a.b/c.txt" -> "a.b/c").
CString PathWithoutExtension(std::u16string_view path);

// folder + '/' + name, without doubling a separator the folder ends with;
// an empty folder gives the name.
CString JoinPath(std::u16string_view folder, std::u16string_view name);

// Starts at the root ('/' or '\').
bool PathIsAbsolute(std::u16string_view path);

// The path as the OS takes it (UTF-8), and back.
std::string ToOsPath(std::u16string_view path);
CString FromOsPath(std::string_view osPath);

}  // namespace platform
