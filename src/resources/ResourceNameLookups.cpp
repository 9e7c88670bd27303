/*
 * Finds graphics, aliases and fonts of a document by walking its record lists in order and taking
 * the first record that fits. The graphic search tests names with MatchesGraphicName, which falls
 * back on AliasNameIndex, and settles the type with GraphicFileType. Pointers returned are to the
 * document's own records, so a change through them changes the document, while the `out`
 * parameters receive copies.
 */
#include "resources/ResourceNameLookups.h"

#include "model/LookupResourceName.h"
#include "model/FontRecords.h"
#include "media/ImageKinds.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/StringCompare.h"
#include "model/Dictionary_record.h"
#include "model/alias_family_record.h"

namespace {

// The type a graphic's file has: its own type word, else its extension.
int GraphicFileType(const graphic_name_record& record)
{
    if (const int type = record.FileType(); type != 0)
        return type;
    const std::u16string_view file = record.fileName;
    const size_t dot = file.rfind(u'.');
    const size_t separator = file.find_last_of(u"/\\");
    // A point before the last separator belongs to a folder: "forms.v2/logo" has no extension and
    // gives 0, while "img/logo.png" passes on "png".
    if (dot == std::u16string_view::npos || (separator != std::u16string_view::npos && separator > dot))
        return 0;
    return ImageKindFromExtensionPlain(file.substr(dot + 1));
}

graphic_name_record* Take(graphic_name_record& record, graphic_name_record* out)
{
    // `out` may be the record itself, in which case there is nothing to copy. The result is the
    // listed record, not the copy.
    if (out != nullptr && out != &record)
        *out = record;
    return &record;
}

}  // namespace

bool NameEntryEquals(std::u16string_view name, const Dictionary_record* entry)
{
    return entry != nullptr && entry->Name() == name;
}

int AliasNameIndex(const std::vector<Dictionary_record*>& aliasNames, std::u16string_view name)
{
    // Null entries match nothing but still count as places: in a list of null and "A", the name
    // "A" gives 2.
    for (size_t i = 0; i < aliasNames.size(); ++i)
        if (NameEntryEquals(name, aliasNames[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

bool FindAliasRecordByName(const OrvexDoc_struct& doc, std::u16string_view name, alias_family_record& out)
{
    const alias_family_record* found = FindFamilyByName(doc, name);
    if (found == nullptr)
        return false;
    out = *found;
    return true;
}

bool MatchesGraphicName(std::u16string_view name, const graphic_name_record& record)
{
    // The record's own name matches in any case, but its aliases must match exactly.
    if (record.entry != nullptr && platform::EqualsNoCase(record.entry->Name(), name))
        return true;
    return AliasNameIndex(record.aliases, name) != 0;
}

graphic_name_record* FindImageNameRecord(OrvexDoc_struct& doc, graphic_name_record* out, std::u16string_view name,
                                         int imageType)
{
    for (const auto& record : doc.ResourceNames.graphics) {
        if (!MatchesGraphicName(name, *record))
            continue;
        // Without `out` the type is not looked at, and the first name that fits ends the search.
        if (out == nullptr)
            return record.get();
        // A record of another type is passed over and the search goes on, so several graphics can
        // share a name and differ by type. A record whose type cannot be told counts as 0 and fits
        // no particular type asked for.
        if (imageType == 0 || GraphicFileType(*record) == imageType)
            return Take(*record, out);
    }
    for (const auto& record : doc.ResourceNames.moreGraphics)
        if (MatchesGraphicName(name, *record))
            return Take(*record, out);
    return nullptr;
}

bool IsChartOrShadeRecord(const font_record& record)
{
    const std::u16string_view landscape = VariantName(record.variants[VariantLandscape]);
    const std::u16string_view portrait = VariantName(record.variants[VariantPortrait]);
    // Each spelling counts in its own slot alone: "Shade-P" as the landscape form is no match.
    return landscape == u"Chart10-L" || landscape == u"Shade-L" || portrait == u"Chart10-P" || portrait == u"Shade-P";
}

alias_family_record* FindFormatRecord(OrvexDoc_struct& doc, std::u16string_view name, int orientationCode,
                                      uint16_t symbolSet, int weight, int styleBits, uint16_t pointSize)
{
    constexpr uint16_t kStatementFlags = 0xC;
    for (const auto& record : doc.Fonts.aliasFamilies) {
        const uint16_t word = record->styleWord;
        // The style bits are the top seven of the word, so 0x0200 gives 1. The same word with bit
        // 2 set, 0x0204, is refused, and that bit is the one WriteFontAliasStatement writes as
        // LOGO.
        if (record->OrientationCode() == orientationCode && record->symbolSet == symbolSet
            && record->Weight() == weight && ((word >> 9) & 0x7F) == styleBits && (word & kStatementFlags) == 0
            && record->pointSize == pointSize && NameEntryEquals(name, record->form))
            return record.get();
    }
    return nullptr;
}
