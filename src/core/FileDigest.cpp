/*
 * Hands on the platform's digest in the program's text type; a missing digest stays a missing
 * value.
 */
#include "core/FileDigest.h"

#include "platform/crypto/Digest.h"
#include "platform/files/Path.h"

std::optional<CString> FileSha1Hex(std::u16string_view path)
{
    const auto digest = platform::FileSha1Hex(platform::ToOsPath(path));
    if (!digest)
        return std::nullopt;
    return CString(digest->begin(), digest->end());
}
