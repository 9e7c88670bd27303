/*
 * Gives printer fonts further orientations and finds a fixed font for a requested style.
 * MakeOrientedFontName rewrites a name for another orientation by the naming scheme it follows,
 * and AddOrientedVariant then enters that name in the record. FindFontVariant ranks the document's
 * font definitions instead, and may add a variant to the best near match before a font slot is
 * defined. Names are passed by reference and can come back changed, so callers must go on with the
 * returned name.
 */
#include "fonts/PrinterFontVariants.h"

#include "workspace/Workspace.h"
#include "core/StringHelpers.h"
#include "fonts/FontInstantiation.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "model/FontTableBits.h"
#include "model/PrinterFontNames.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "model/NameDictionary.h"

namespace {

constexpr size_t kLastOrientedNameChars = 100;

// Pairs of upright and italic letters for three weight classes, indexed by italic + 2 * class.
constexpr std::u16string_view kWeightItalicLetters = u"LM152D";
constexpr int kMaxDefinedChars = 256;

bool IsVariantCapital(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsVariantDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool NameInDictionary(const OrvexDoc_struct& doc, std::u16string_view name, bool logo)
{
    uint32_t kind = logo ? kDictLogo : kDictFont;
    int bucket = 0;
    return FindDictionaryName(doc, name, kind, false, true, 0, DictionaryAliasKind(kind), bucket) >= 0;
}

// The next name in the sequence ...Z, 0..9, A..: a carry moves to the character before.
void IncrementLastCharacter(CString& name)
{
    // Examples: "AZ" becomes "A0", and "A9" becomes "BA" through a carry. A carry out of the first
    // character is dropped, so "99" becomes "AA".
    for (size_t i = name.size(); i-- > 0;) {
        char16_t& c = name[i];
        if (c == u'Z') {
            c = u'0';
            return;
        }
        if (c == u'9') {
            c = u'A';
            if (i == 0 || name.size() < 2)
                return;
            continue;  // carry
        }
        ++c;
        if (!IsVariantCapital(c) && !IsVariantDigit(c))
            c = u'A';
        return;
    }
}

// A last letter counts as an orientation mark only if the record has that orientation; otherwise
// an L or P may just be part of the name.
bool LetterOfPresentVariant(const font_record& r, char16_t c)
{
    return (c == u'L' && r.HasVariant(VariantLandscape)) || (c == u'P' && r.HasVariant(VariantPortrait))
        || (c == u'J' && r.HasVariant(VariantInverseLandscape)) || (c == u'I' && r.HasVariant(VariantInversePortrait));
}

}  // namespace

bool AddOrientedVariant(OrvexDoc_struct& doc, font_record& record, int code, bool /*logo*/, CString& name)
{
    if (code < 0 || code > 3)
        return false;
    const int index = VariantIndexOfCode(code);
    // A variant already present keeps its name, which replaces the one the caller passed in.
    if (record.HasVariant(index)) {
        name = CString(VariantName(record.variants[index]));
        return true;
    }
    // An instantiated record extends the family member that represents it.
    font_record* target = &record;
    if (record.Has(kFontInstantiated)) {
        const std::u16string_view family = record.family ? std::u16string_view(record.family->name) : u"";
        if (font_record* member = FindFamilyMemberRecord(doc, record, name, family))
            target = member;
    }
    if (target->HasVariant(index) && VariantName(target->variants[index]) == name)
        return true;
    AddFontVariant(doc, *target, code, name);
    // Success is judged by the variant being there after the call above.
    return target->HasVariant(index);
}

bool MakeOrientedFontName(OrvexDoc_struct& doc, font_record& record, int code, bool logo, CString& name)
{
    // For this printer family the name serves unchanged in every orientation, and no variant is
    // added.
    if (doc.Fonts.printerFamily == 2)
        return true;
    std::optional<CString> remembered;  // the base name of a sized identifier
    if (const std::optional<LetterFontName> first = DecodeLetterFontName(name)) {
        if (first->orientationCode == code)
            return true;
        const bool landscape = first->orientationCode == 0;
        name[0] = code == 3 ? u'I' : code == 2 ? u'J' : landscape ? u'P' : u'L';
        // The third character changes along with the first: a name of orientation 0 turned to code
        // 1 gets P in front and has a third character of 1 changed to 6.
        if (landscape && name[2] == u'1')
            name[2] = u'6';
        else if (!landscape && name[2] == u'6')
            name[2] = u'1';
    } else if (const std::optional<SixLetterName> six = DecodeSixLetterFontName(name)) {
        // The table holds two runs of four letters, each indexed by the code, and the name's group
        // selects the run. If the letter found is already in the name but stands for another
        // orientation, the second run is used.
        char16_t letter = kSixLetterOrientations[static_cast<size_t>(six->group ? code : code + 4)];
        if (letter == name[5]) {
            if (six->orientationCode == code)
                return true;
            letter = kSixLetterOrientations[static_cast<size_t>(code + 4)];
        }
        name[5] = letter;
    } else if (const DecodedFontName sized = DecodePrinterFontName(doc, name); sized.decoded) {
        // A sized name without an orientation letter serves every orientation, so there is nothing
        // to add.
        if (sized.orientationLetter == 0 || sized.orientationLetter == kOrientationLetters[code & 3])
            return true;
        name.back() = kOrientationLetters[code & 3];
        remembered = sized.baseName;
    } else {
        // A name of no known scheme cannot be turned by rule. The record's own name for the
        // orientation is used if there is one; otherwise a new name is made that the dictionary
        // does not hold yet.
        const int index = VariantIndexOfCode(code & 3);
        if (record.HasVariant(index) && !VariantName(record.variants[index]).empty()) {
            name = CString(VariantName(record.variants[index]));
            return false;
        }
        if (name.empty())
            return false;
        if (LetterOfPresentVariant(record, name.back()))
            name.back() = kOrientationLetters[code & 3];
        else
            IncrementLastCharacter(name);
        // A single character has only 36 values, A to Z and 0 to 9, so more tries would repeat
        // them; longer names get up to 46656 tries.
        const int tries = name.size() >= 2 ? 36 * 36 * 36 : 36;
        for (int k = 0; k < tries && NameInDictionary(doc, name, logo); ++k)
            IncrementLastCharacter(name);
    }
    if (!AddOrientedVariant(doc, record, code, logo, name))
        return false;
    // Remembered only after the variant is in place. A sized identifier is remembered by its base
    // name, without size and orientation.
    if (Workspace* frame = GetWorkspace())
        frame->m_LastOrientedFontName = CopyBounded(remembered ? *remembered : name, kLastOrientedNameChars);
    return true;
}

int FindFontVariant(OrvexDoc_struct& doc, const font_family_table* family, CString& baseName, int pointSize,
                    int weightRequest, bool italic, int code)
{
    const bool bold = weightRequest == 10;
    int bestRank = 3, bestCount = -1;
    int rememberedWeight = 7, rememberedItalic = 0;
    font_record* remembered = nullptr;
    CString chosen;
    for (const auto& owned : doc.Fonts.definitions) {
        font_record& c = *owned;
        // The cell height may differ by up to 50 either way: a request for 1200 accepts 1150 to
        // 1250.
        if (c.family != family || std::abs(GetFontCellHeight(c) - pointSize) > 50)
            continue;
        const bool sameItalic = (c.style & 1) == (italic ? 1 : 0);
        const int weight = static_cast<int>(c.Weight());
        int rank;
        // Weights 8 and 9 fit neither request: bold needs 10 or more, the rest 7 or less.
        const bool weightFits = bold ? weight >= 10 : weight <= 7;
        if (sameItalic) {
            // Lower ranks are better, and 0 means that both slant and weight fit. For upright
            // bold, a lighter upright font ranks 1, a bold italic 2 and a lighter italic 3.
            rank = weightFits ? 0 : (bold ? 1 : 2);
        } else {
            rank = weightFits ? (italic ? 1 : 2) : 3;
        }
        if (sameItalic && rank != 0) {
            rememberedWeight = weight;
            rememberedItalic = 0;
        } else if (!sameItalic && weightFits) {
            rememberedWeight = 7;
            rememberedItalic = c.style & 1;
        }
        if (rank > bestRank)
            continue;
        const int count = CountDefinedChars(c);
        const int index = VariantIndexOfCode(code & 3);
        if (c.HasVariant(index)) {
            // Among records that have the orientation, a better rank wins even with fewer defined
            // characters; at equal rank the fuller font wins, and a tie goes to the later one.
            if (count < bestCount && rank >= bestRank)
                continue;
            chosen = CString(VariantName(c.variants[index]));
            remembered = nullptr;
            bestCount = count;
            bestRank = rank;
            if (chosen == baseName)
                break;
        } else {
            if (count < bestCount)
                continue;
            // This record lacks the orientation, so it is only kept in mind; the variant is added
            // after the loop, once the choice is final.
            remembered = &c;
            bestCount = count;
            bestRank = rank;
        }
        // A full set of 256 characters ends the search, even if a later record would rank better.
        if (bestCount >= kMaxDefinedChars)
            break;
    }
    if (remembered != nullptr && baseName.size() >= 6) {
        // A font of at most 64 characters takes the letter at the same place in the other group: E
        // becomes B, H becomes G.
        if (bestCount <= 64) {
            const size_t k = std::u16string_view(u"DEFH").find(baseName[5]);
            if (k != std::u16string_view::npos)
                baseName[5] = u"ABCG"[k];
        }
        if (bestRank != 0) {
            // Weights up to 4 are class 0, 5 to 9 class 1 and the rest class 2. An upright weight
            // of 12 gives index 4, the letter 2; an italic one of 7 gives index 3, the digit 5.
            const int w = rememberedWeight <= 4 ? 0 : rememberedWeight <= 9 ? 1 : 2;
            baseName[2] = kWeightItalicLetters[static_cast<size_t>(rememberedItalic + 2 * w)];
        }
        chosen = baseName;
        AddFontVariant(doc, *remembered, code, chosen);
    }
    if (chosen.empty())
        return -1;
    const int number = DefineFontSlot(doc, chosen, true, false, false);
    if (number != -1)
        MarkFontUsed(doc, number);
    return number;
}

bool DefineFontByPrinterName(OrvexDoc_struct& doc, std::u16string_view name, int slot)
{
    const DecodedFontName decoded = DecodePrinterFontName(doc, name);
    if (!decoded.decoded)
        return false;
    const char16_t letter = decoded.orientationLetter;
    const int code = letter == u'P' ? 1 : letter == u'L' ? 0 : letter == u'I' ? 3 : 2;
    return LoadFontIntoSlot(doc, MakePrinterFontIdentifier(doc, u"Arial", RequestForDecodedName(decoded, code)), slot,
                            false, false);
}
