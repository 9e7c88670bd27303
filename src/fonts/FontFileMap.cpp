/*
 * Maps font face names to the files that hold them. Load turns each installed .TTF or .OTF font
 * into a normalised key made of family, style and type, and Insert keeps the entries sorted for
 * binary search. FindWindowsFontFile normalises the asked face the same way and tries it with one
 * style and type suffix after another.
 */
#include "fonts/FontFileMap.h"

#include <algorithm>

#include "platform/files/Path.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Utf.h"

namespace {

// The order is the order of preference: OpenType before TrueType, and plain before bold, italic
// and bold italic. The suffixes must be written as NormalizeKey leaves them, in lower case without
// blanks or hyphens.
constexpr std::u16string_view kFontFileKeySuffixes[] = {
    u"(opentype)", u"bold(opentype)", u"italic(opentype)", u"bolditalic(opentype)",
    u"(truetype)", u"bold(truetype)", u"italic(truetype)", u"bolditalic(truetype)"};
// Index of the first TrueType suffix above; it must follow changes to that list.
constexpr size_t kFirstTrueTypeSuffix = 4;
constexpr size_t kFontFileNameLimit = 260;

}  // namespace

// "Arial Bold-Italic (TrueType)" becomes "arialbolditalic(truetype)".
CString FontFileMap::NormalizeKey(std::u16string_view name)
{
    CString key;
    for (char16_t c : name)
        if (c != u' ' && c != u'-')
            key += c;
    return platform::ToLower(key);
}

void FontFileMap::Insert(CString key, CString file)
{
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const auto& entry, const CString& k) { return entry.first < k; });
    // A key already present keeps its first file, so the order of the list given to Load matters.
    if (at != entries_.end() && at->first == key)
        return;
    entries_.insert(at, {std::move(key), std::move(file)});
}

void FontFileMap::Load(const std::vector<platform::FontFile>& files)
{
    if (Loaded())
        return;
    for (const platform::FontFile& file : files) {
        const CString path = platform::FromOsPath(file.path);
        const CString extension = platform::ToUpper(platform::PathExtension(path));
        if (extension != u".TTF" && extension != u".OTF")
            continue;
        CString name = platform::Utf8ToUtf16(file.family);
        // "Regular" is left out so that a regular font matches the suffixes that name no style.
        if (!file.style.empty() && file.style != "Regular")
            name += u" " + platform::Utf8ToUtf16(file.style);
        name += file.format == platform::FontFormat::OpenTypeCff ? u" (OpenType)" : u" (TrueType)";
        Insert(NormalizeKey(name), path.substr(0, kFontFileNameLimit));
    }
}

std::optional<CString> FontFileMap::FindWindowsFontFile(std::u16string_view face, bool openTypeAllowed) const
{
    const CString base = NormalizeKey(face);
    // Without OpenType the search starts at index 4 and tries only the TrueType suffixes.
    for (size_t i = openTypeAllowed ? 0 : kFirstTrueTypeSuffix; i < std::size(kFontFileKeySuffixes); ++i) {
        const CString key = base + CString(kFontFileKeySuffixes[i]);
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                         [](const auto& entry, const CString& k) { return entry.first < k; });
        if (at != entries_.end() && at->first == key)
            return at->second;
    }
    return std::nullopt;
}
