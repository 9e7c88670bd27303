/*
 * Finds a font or logo by name in two stages: the document's dictionary gives the record, then
 * MatchFontStyle finds the variant that carries the name. Both stages use the same comparison form
 * of the name.
 */
#include "core/LookupResourceName.h"

#include "core/StringHelpers.h"
#include "fonts/FontRecords.h"
#include "model/OrvexDoc_struct.h"
#include "resources/NameDictionary.h"

namespace {

CString ComparisonForm(std::u16string_view name)
{
    return CopyWithoutBlanksAndCommas(name, kDictionaryNameChars - 1);
}

}  // namespace

bool MatchFontStyle(std::u16string_view name, const font_record& record, ResourceNameOrientation& out)
{
    // Portrait, landscape, inverse portrait, inverse landscape.
    constexpr ResourceNameOrientation kBits[4] = {{true, false}, {false, false}, {true, true}, {false, true}};
    // The first variant with the name decides, and `out` is left alone when none has it. bit0
    // marks the two portrait variants, bit1 the two inverse ones.
    for (int index = 0; index < 4; ++index) {
        if (record.HasVariant(index) && VariantHasName(record.variants[index], name)) {
            out = kBits[index];
            return true;
        }
    }
    return false;
}

font_record* LookupResourceName(OrvexDoc_struct& doc, std::u16string_view name, ResourceNameOrientation& orientation,
                                int symbolSet, bool logo)
{
    const CString key = ComparisonForm(name);
    const uint32_t wanted = logo ? kDictLogo : kDictFont;
    const uint32_t alias = DictionaryAliasKind(wanted);
    uint32_t kind = wanted;
    int bucket = 0;
    int index = FindDictionaryName(doc, key, kind, symbolSet != 0, true, static_cast<uint16_t>(symbolSet), alias, bucket);
    // With symbol set 0 a miss leads to a second search with the fourth argument true; another set
    // is searched for once.
    if (index < 0 && symbolSet == 0)
        index = FindDictionaryName(doc, key, kind, true, true, 0, alias, bucket);
    const Dictionary_record* entry = DictionaryRecordAt(doc, bucket, index);
    auto* record = entry ? static_cast<font_record*>(entry->resource) : nullptr;
    // A dictionary entry alone is not enough: without a variant of that name the result is null.
    if (record != nullptr && MatchFontStyle(key, *record, orientation))
        return record;
    return nullptr;
}
