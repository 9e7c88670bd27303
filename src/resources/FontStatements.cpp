/*
 * Turns the document's current font statement into a font definition. ResetFontStatement puts the
 * statement into its empty state; once it has been filled, DefineResourceFont copies it into a new
 * record, enters each given form name in the dictionary and hands the record to the document. The
 * dictionary gets the record's address before the list takes ownership; moving the unique_ptr
 * leaves the record where it is, so that address stays good.
 */
#include "resources/FontStatements.h"

#include <algorithm>
#include <memory>

#include "fonts/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "resources/NameDictionary.h"

namespace {

constexpr uint16_t kMediumWeight = 7;

// Orientation code of each form slot (P, L, I, J) in the name dictionary.
constexpr int kFormOrientationCode[4] = {1, 0, 3, 2};
// The form arrays run in parallel by slot, so a change of order must be made in all of them.
constexpr uint32_t kFormBit[4] = {kFontPortrait, kFontLandscape, kFontInversePortrait, kFontInverseLandscape};
constexpr int kFormVariant[4] = {VariantPortrait, VariantLandscape, VariantInversePortrait, VariantInverseLandscape};

std::unique_ptr<font_record> RecordFromDefinition(const OrvexDoc_struct& doc)
{
    const font_definition& def = doc.FontDefinition;
    auto record = std::make_unique<font_record>();
    // The variant bits are left out here because DefineResourceFont sets them from the form names
    // that are present.
    record->flags = def.flags & ~kFontVariantFlags;
    record->cellHeight = def.lineHeight;
    record->ascent = def.ascent;
    record->charSet = def.charSet;
    record->style = def.italic ? 1 : 0;
    record->pointSize = def.size;
    record->firstCode = def.firstChar;
    // A last code below the first is raised to it: 65 and 0 become 65 to 65, a range of one
    // character.
    record->lastCode = std::max(def.firstChar, def.lastChar);
    // Other fonts copy one width per code with both ends included, hence the + 1: 32 to 126 gives
    // 95 widths.
    if (def.flags & kFontFixedPitch)
        record->fixedWidth = def.defaultWidth;
    else
        record->widths.assign(doc.FontWidths + record->firstCode, doc.FontWidths + record->lastCode + 1);
    return record;
}

}  // namespace

void ResetFontStatement(OrvexDoc_struct& doc)
{
    doc.FontDefinition = font_definition{};
    doc.FontDefinition.weight = kMediumWeight;
    doc.FontDefinition.baseline = -1;
    doc.FontDefinition.typeFace = -1;
    std::fill(std::begin(doc.FontWidths), std::end(doc.FontWidths), uint16_t{0});
    for (CString& name : doc.FontFormNames)
        name.clear();
}

font_record* DefineResourceFont(OrvexDoc_struct& doc, std::u16string_view familyName,
                                std::u16string_view familyAbbreviation, std::u16string_view familyAlias)
{
    (void)familyName;
    (void)familyAbbreviation;
    (void)familyAlias;
    const auto first = std::find_if(std::begin(doc.FontFormNames), std::end(doc.FontFormNames),
                                    [](const CString& name) { return !name.empty(); });
    if (first == std::end(doc.FontFormNames))
        return nullptr;
    uint32_t kind = kDictFont;
    int bucket = 0;
    if (FindDictionaryName(doc, *first, kind, false, false, 0, kDictFontAlias, bucket) >= 0)
        return nullptr;

    std::unique_ptr<font_record> record = RecordFromDefinition(doc);
    for (int form = 0; form < 4; ++form) {
        const CString& name = doc.FontFormNames[form];
        if (name.empty())
            continue;
        record->flags |= kFormBit[form];
        font_variant& variant = record->variants[static_cast<size_t>(kFormVariant[form])];
        variant.identifier = -1;
        variant.nameRecord = AddDictionaryName(doc, name, kDictFont, kFormOrientationCode[form], false, false,
                                               false, false, 0, record.get());
    }
    doc.Fonts.definitions.push_back(std::move(record));
    // The document's list owns the record; the caller only borrows the pointer.
    return doc.Fonts.definitions.back().get();
}
