/*
 * Asks the platform's font reader for the family name inside a font file, choosing by extension
 * which file to open. Bitmap .FON files go to GetFontFileFaceName instead, which reads their bytes
 * directly. StripFontTypeSuffix removes the type suffix that such face names may carry.
 */
#include "fonts/FontFileFaceName.h"

#include "fonts/FontFileFaceNames.h"
#include "platform/files/Path.h"
#include "platform/fonts/FontFace.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf.h"

std::optional<CString> ReadFontFileFaceName(std::u16string_view path)
{
    const CString extension = platform::ToUpper(platform::PathExtension(path));
    CString file(path);
    // A .PFM holds only metrics, so the outline file beside it is opened for the name.
    if (extension == u".PFM")
        file = platform::PathWithoutExtension(path) + u".pfb";
    else if (extension == u".FON") {
        const FontFileFace face = GetFontFileFaceName(path);
        return face.faceName.empty() ? std::nullopt : std::optional<CString>(face.faceName);
    } else if (extension != u".TTF" && extension != u".TTC" && extension != u".OTF" && extension != u".PFB")
        return std::nullopt;
    const auto face = platform::FontFace::Open(platform::ToOsPath(file));
    if (!face || face->Family().empty())
        return std::nullopt;
    return platform::Utf8ToUtf16(face->Family());
}

CString StripFontTypeSuffix(std::u16string_view face)
{
    // Only one suffix is removed, and the case must match. The strict size test leaves a face that
    // consists of nothing but the suffix unchanged.
    for (std::u16string_view suffix : {std::u16string_view(u" (TrueType)"), std::u16string_view(u" (OpenType)")})
        if (face.size() > suffix.size() && face.substr(face.size() - suffix.size()) == suffix)
            return CString(face.substr(0, face.size() - suffix.size()));
    return CString(face);
}
