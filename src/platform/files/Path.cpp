/*
 * Works on the text of paths alone and never asks the disk. The splitting functions all rest on
 * NameStart, which finds where the name begins, so they agree on what belongs to the folder and
 * what to the name.
 */
#include "platform/files/Path.h"

#include <algorithm>

#include "platform/text/Utf.h"

namespace platform {
namespace {

// Index of the first character of the name part.
size_t NameStart(std::u16string_view path)
{
    for (size_t i = path.size(); i > 0; --i) {
        if (IsPathSeparator(path[i - 1]))
            return i;
    }
    return 0;
}

// Index of the extension's dot within the path, or npos.
size_t ExtensionStart(std::u16string_view path)
{
    const size_t dot = path.rfind(u'.');
    // A dot before the name belongs to a folder: in "a.b/c" the dot is at 1 and the name starts at
    // 4.
    if (dot == std::u16string_view::npos || dot < NameStart(path))
        return std::u16string_view::npos;
    return dot;
}

}  // namespace

bool IsPathSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

CString NormalizeSeparators(std::u16string_view path)
{
    CString result(path);
    std::replace(result.begin(), result.end(), u'\\', kPathSeparator);
    return result;
}

CString PathFolderPart(std::u16string_view path)
{
    size_t end = NameStart(path);
    // Drops repeated separators but stops at one character, so "a//b" gives "a" and "//b" still
    // gives the root.
    while (end > 1 && IsPathSeparator(path[end - 1]))
        --end;
    if (end == 1 && IsPathSeparator(path[0]))
        return CString(1, kPathSeparator);
    return CString(path.substr(0, end));
}

CString PathFileName(std::u16string_view path)
{
    return CString(path.substr(NameStart(path)));
}

CString PathExtension(std::u16string_view path)
{
    const size_t dot = ExtensionStart(path);
    return dot == std::u16string_view::npos ? CString() : CString(path.substr(dot));
}

CString PathWithoutExtension(std::u16string_view path)
{
    // Without an extension the index is npos, and substr then keeps the whole path.
    return CString(path.substr(0, ExtensionStart(path)));
}

CString JoinPath(std::u16string_view folder, std::u16string_view name)
{
    CString result(folder);
    if (!result.empty() && !IsPathSeparator(result.back()))
        result += kPathSeparator;
    result += name;
    return result;
}

bool PathIsAbsolute(std::u16string_view path)
{
    return !path.empty() && IsPathSeparator(path.front());
}

// Only the encoding changes: a '\' is passed on as an ordinary character unless
// NormalizeSeparators ran first.
std::string ToOsPath(std::u16string_view path)
{
    return Utf16ToUtf8(path);
}

CString FromOsPath(std::string_view osPath)
{
    return Utf8ToUtf16(osPath);
}

}  // namespace platform
