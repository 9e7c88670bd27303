/*
 * Turns the FONT statement held in doc.Fonts.statement into a font record owned by the definition
 * list. The statement is shared state: it has to be filled before DefineResourceFont runs and
 * reset before the next one, or values of the previous font carry over. Defining a font does not
 * reset it.
 */
#include "model/FontStatement.h"

#include <algorithm>
#include <memory>

#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "model/NameDictionary.h"

void ResetFontStatement(OrvexDoc_struct& doc)
{
    doc.Fonts.statement = FontStatement{};
}

font_record* DefineResourceFont(OrvexDoc_struct& doc)
{
    const FontStatement& s = doc.Fonts.statement;
    if (s.fontName.empty())
        return nullptr;
    uint32_t kind = kDictFont;
    int bucket = 0;
    if (FindDictionaryName(doc, s.fontName, kind, false, true, 0, kDictFontAlias, bucket) >= 0)
        return nullptr;
    // The dictionary entries below receive this record's address, so it lives on the heap: moving
    // its owner into the list leaves the address unchanged.
    auto owned = std::make_unique<font_record>();
    font_record& r = *owned;
    r.flags = (s.flags & ~kStatementFileGiven) | kFontPortrait;
    r.designUnits = static_cast<uint16_t>(s.scaledNumber);
    r.cellHeight = s.cellHeight;
    r.ascent = s.ascent;
    r.style = s.italic ? 1 : 0;
    r.firstCode = s.firstCode;
    r.lastCode = s.lastCode;
    if (r.Has(kFontFixedPitch)) {
        r.fixedWidth = s.fixedWidth;
    } else if (s.lastCode >= s.firstCode) {
        // Entry 0 belongs to firstCode: codes 32 to 255 copy 224 widths, ending exactly at the
        // array's end. A reversed range leaves the table empty.
        r.widths.assign(s.widths.begin() + s.firstCode, s.widths.begin() + s.lastCode + 1);
        if (std::any_of(r.widths.begin(), r.widths.end(), [](uint16_t w) { return w > 255; }))
            r.flags |= kFontWideWidths;
    }
    font_variant& portrait = r.variants[VariantPortrait];
    portrait.identifier = -1;
    portrait.fileName = s.fontFile;
    portrait.nameRecord = AddDictionaryName(doc, s.fontName, kDictFont, 1, true, false, true, false, 0, &r);
    // Orientation codes of the L, I and J forms in the name dictionary.
    constexpr int kOtherCodes[3] = {0, 3, 2};
    for (size_t i = 0; i < s.otherForms.size(); ++i) {
        if (s.otherForms[i].empty())
            continue;
        // Only the portrait variant carries the font file; these forms get a name and a flag bit.
        const int index = VariantIndexOfCode(kOtherCodes[i]);
        r.flags |= 1u << index;
        font_variant& variant = r.variants[static_cast<size_t>(index)];
        variant.identifier = -1;
        variant.nameRecord = AddDictionaryName(doc, s.otherForms[i], kDictFont, kOtherCodes[i], true, false, true,
                                               false, 0, &r);
    }
    doc.Fonts.definitions.push_back(std::move(owned));
    return doc.Fonts.definitions.back().get();
}
