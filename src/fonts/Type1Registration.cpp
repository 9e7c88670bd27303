/*
 * Makes the choices needed to register a Type 1 font and stores the resulting record. Style names
 * come from weight data or the internal name, the encoding from the scheme, and the display font
 * from a list searched by ever looser matches. The functions share no state; the map passed to the
 * last one is the one thing changed.
 */
#include "fonts/Type1Registration.h"

#include <algorithm>

#include "core/StringHelpers.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr size_t kDisplayComparisonChars = 67;

bool NameContains(std::u16string_view name, std::u16string_view word) { return name.find(word) != std::u16string_view::npos; }

// The first item equal to the text, case ignored.
std::optional<CString> FindType1Item(const CStringArray& items, std::u16string_view text)
{
    for (const CString& item : items)
        if (platform::EqualsNoCase(item, text))
            return item;
    return std::nullopt;
}

CString WithoutBlanksTabsAndCommas(std::u16string_view text)
{
    CString out;
    for (char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u',')
            out += c;
    return out.substr(0, kDisplayComparisonChars);
}

}  // namespace

CString Type1StyleFromFile(int weight, bool italic, std::u16string_view internalName)
{
    // A nonzero weight or the italic flag settles the style without a look at the name.
    if (weight > 0)
        return italic ? u"Bold-Italic" : u"Bold";
    if (weight < 0)
        return italic ? u"Light-Italic" : u"Light";
    if (italic)
        return u"Italic";
    // The combined forms go first, since Bold-Italic also contains Italic and Bold.
    if (NameContains(internalName, u"Bold-Italic") || NameContains(internalName, u"Bold-Oblique"))
        return u"Bold-Italic";
    if (NameContains(internalName, u"Italic") || NameContains(internalName, u"Oblique"))
        return u"Italic";
    if (NameContains(internalName, u"Bold"))
        return u"Bold";
    return u"Roman";
}

CString Type1StyleFromWeightClass(int weightClass, bool italic)
{
    // Class 7 alone gives Roman or Italic: 8 and above is bold, 6 and below is light.
    if (weightClass >= 8)
        return italic ? u"Bold-Italic" : u"Bold";
    if (weightClass < 7)
        return italic ? u"Light-Italic" : u"Light";
    return italic ? u"Italic" : u"Roman";
}

CString Type1EncodingFromScheme(std::u16string_view scheme)
{
    if (scheme == u"AdobeStandardEncoding")
        return u"StandardEncoding";
    // Case counts in this comparison, and a scheme not listed falls back to ISOLatin1Encoding.
    for (std::u16string_view kept : {u"ISOLatin1Encoding", u"StandardEncoding", u"null", u"ebcdic", u"pc8", u"pcsun"})
        if (scheme == kept)
            return CString(scheme);
    return u"ISOLatin1Encoding";
}

CString SelectType1DisplayFont(const CStringArray& items, std::u16string_view internalName,
                               std::u16string_view fileName)
{
    CString dashesAsBlanks(internalName);
    std::replace(dashesAsBlanks.begin(), dashesAsBlanks.end(), u'-', u' ');
    // Helvetica-Bold is tried as it stands, then as "Helvetica Bold", then as Helvetica. An
    // earlier form wins over a later one wherever the items stand in the list.
    std::vector<CString> tries{CString(internalName), dashesAsBlanks};
    if (const size_t dash = internalName.find(u'-'); dash != std::u16string_view::npos)
        tries.emplace_back(internalName.substr(0, dash));
    for (const CString& text : tries)
        if (std::optional<CString> item = FindType1Item(items, text))
            return *item;
    // Both sides are stripped and cut to 67 characters, so TimesNewRoman finds "Times New Roman".
    // Dashes stay in.
    const CString compact = WithoutBlanksTabsAndCommas(internalName);
    for (const CString& item : items)
        if (platform::EqualsNoCase(WithoutBlanksTabsAndCommas(item), compact))
            return item;
    if (std::optional<CString> item = FindType1Item(items, platform::PathWithoutExtension(platform::PathFileName(fileName))))
        return *item;
    // The last resort need not be one of the items.
    return CString(internalName);
}

PostScriptMapStore StorePostScriptMapRecord(PostScriptFontMap& map, const PostScript_map_record& record)
{
    const int found = FindPostScriptMapEntry(map, record);
    if (found >= 0) {
        // A protected record stays as it is, and the caller learns of it from the result.
        if (map[found].isProtected)
            return PostScriptMapStore::Protected;
        map[found] = record;
        return PostScriptMapStore::Replaced;
    }
    const CString display = platform::FieldText(record.displayName);
    for (int i = 0; i < map.GetSize(); ++i) {
        // Going in before the first greater display name keeps an ascending map ascending: B lands
        // between A and C, and a record with an equal name goes after those already there.
        if (platform::FieldText(map[i].displayName) > display) {
            map.InsertAt(i, record);
            return PostScriptMapStore::Inserted;
        }
    }
    map.Add(record);
    return PostScriptMapStore::Inserted;
}
