/*
 * Finds the document font number for a family, size and style, and carries a font change over to
 * further text runs. RemapRunFont reads a run's present style through StyleOfFont, overlays the
 * flagged attributes and passes the result to ResolveStyledFont. That works through ever looser
 * matches, with -1 as the sign that a step found nothing. Resolving is not a mere query: it can
 * define a new font slot in the document.
 */
#include "commands/ResolveStyledFont.h"

#include "workspace/Workspace.h"
#include "commands/FontChangeFlags.h"
#include "model/FontLookup.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "fonts/PrinterFontFaces.h"
#include "model/PrinterFontNames.h"
#include "fonts/PrinterFontVariants.h"
#include "model/LookupResourceName.h"
#include "core/StringHelpers.h"
#include "model/font_family_table.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "model/text_data_record.h"

namespace {

// StyleOfFont reads bold with this value and the variant search asks for it, so a font picked as
// bold also reads back as bold.
constexpr uint32_t kBoldWeight = 10;

CString StyledIdentifier(OrvexDoc_struct& doc, std::u16string_view family, const FontStyleRequest& style,
                        int symbolSet, int fontMode)
{
    SizedIdentifierRequest request;
    request.pointSize = style.pointSize;
    request.bold = style.bold;
    request.italic = style.italic;
    request.underscore = style.underscore;
    request.plus = style.plus;
    request.symbolSet = symbolSet;
    // The low two bits of the font mode are the orientation; a mode of 6 gives 2.
    request.orientationCode = fontMode & 3;
    return MakePrinterFontIdentifier(doc, family, request);
}

// Sets known when a font matched or the family has a record. It stays true if the definition then
// fails, so known with -1 is a possible result.
int FoundOrDefined(OrvexDoc_struct& doc, std::u16string_view family, const FontStyleRequest& style, int symbolSet,
                   int fontMode, bool& known)
{
    const CString identifier = StyledIdentifier(doc, family, style, symbolSet, fontMode);
    const int found = FindFontForRecord(doc, identifier);
    known = found != -1 || FontRecordExists(doc, family);
    if (found != -1)
        return found;
    // An unknown family defines nothing here, which leaves the looser steps of ResolveStyledFont
    // their turn.
    return known ? DefineFontSlot(doc, identifier, false, false, true) : -1;
}

// The resource set's family entry of that name (blanks, tabs and commas
// ignored), or null.
const font_family_table* FamilyEntryNamed(const OrvexDoc_struct& doc, std::u16string_view family)
{
    constexpr size_t kFamilyNameChars = 68;
    const CString wanted = CopyWithoutBlanksAndCommas(family, kFamilyNameChars);
    for (const auto& entry : doc.Fonts.families)
        if (CopyWithoutBlanksAndCommas(entry->name, kFamilyNameChars) == wanted)
            return entry.get();
    return nullptr;
}

// Before falling back: a fixed font of the family that serves the style, or
// the font the name dictionary knows by the name, turned to the font mode.
int FamilyVariantOrNamedFont(OrvexDoc_struct& doc, std::u16string_view family, const FontStyleRequest& style,
                             int symbolSet, int fontMode)
{
    if (const font_family_table* entry = FamilyEntryNamed(doc, family)) {
        CString baseName = StyledIdentifier(doc, family, style, symbolSet, fontMode);
        // Text that is not bold asks for weight 7.
        const int number =
            FindFontVariant(doc, entry, baseName, style.pointSize, style.bold ? kBoldWeight : 7, style.italic, fontMode & 3);
        if (number != -1)
            return number;
    }
    ResourceNameOrientation bits;
    font_record* record = LookupResourceName(doc, family, bits, symbolSet, false);
    if (!record)
        return -1;
    CString name(family);
    const int code = fontMode & 3;
    // The two bits form a code from 0 to 3, bit1 alone giving 2. The name is changed only when the
    // record stands in another orientation than the one wanted.
    if ((bits.bit0 ? 1 : 0) + (bits.bit1 ? 2 : 0) != code)
        MakeOrientedFontName(doc, *record, code, false, name);
    return DefineFontSlot(doc, name, false, false, true);
}

const font_record* FontOfNumber(const OrvexDoc_struct& doc, int number)
{
    // Valid numbers run from 1 to kFontPositions - 1; 0 counts as no font.
    if (number <= 0 || number >= kFontPositions)
        return nullptr;
    return SlotOrFontZero(doc.FontTable, number);
}

}  // namespace

ResolvedFont ResolveStyledFont(OrvexDoc_struct& doc, std::u16string_view family, const FontStyleRequest& style,
                               int symbolSet, int fontMode)
{
    ResolvedFont result;
    result.family = CString(family);
    bool known = false;
    result.number = FoundOrDefined(doc, family, style, symbolSet, fontMode, known);
    // A known family ends the search even with -1, so the fallback only serves families the
    // document has no record of.
    if (known)
        return result;
    result.number = FamilyVariantOrNamedFont(doc, family, style, symbolSet, fontMode);
    if (result.number != -1)
        return result;
    result.fallback = true;
    result.family = (GetWorkspace()->m_Preferences.OptionWords[1] & Preferences::kNoTrueType) ? u"Courier" : u"Arial";
    result.number = FoundOrDefined(doc, result.family, style, 0, fontMode, known);
    return result;
}

// A number without a font gives the default request: size 0 and every style off.
FontStyleRequest StyleOfFont(const OrvexDoc_struct& doc, int number)
{
    FontStyleRequest style;
    if (const font_record* record = FontOfNumber(doc, number)) {
        style.pointSize = GetFontCellHeight(*record);
        style.bold = record->Weight() >= kBoldWeight;
        style.italic = (record->style & 1) != 0;
        style.underscore = record->Has(kFontUnderscoreName);
        style.plus = (record->flags2 & kFlags2PlusName) != 0;
    }
    return style;
}

int RemapRunFont(OrvexDoc_struct& doc, const text_data_record& run, const RunFontChange& change)
{
    const int number = run.fontNumber;
    if (!FontOfNumber(doc, number))
        return change.referenceNumber;
    WindowsFontMapping own;
    // A run whose font has no Windows counterpart takes the new face even when the face is not
    // flagged, as there is no other family name to resolve.
    const bool mapped = MapPrinterFontToWindowsFont(doc, number, own);
    CString family;
    if (change.changeFlags & kFontChangeFace)
        family = change.face;
    else
        family = mapped ? own.face : change.face;
    // Starting from the run's own style keeps what is not flagged: a bold run of 1200 given only a
    // size of 1400 becomes bold 1400.
    FontStyleRequest style = StyleOfFont(doc, number);
    if (change.changeFlags & kFontChangeSize)
        style.pointSize = change.current.pointSize;
    if (change.changeFlags & kFontChangeStyle) {
        style.bold = change.current.bold;
        style.italic = change.current.italic;
        style.underscore = change.current.underscore;
        style.plus = change.current.plus;
    }
    const ResolvedFont resolved = ResolveStyledFont(doc, family, style, change.symbolSet, change.fontMode);
    return resolved.number != -1 ? resolved.number : change.referenceNumber;
}
