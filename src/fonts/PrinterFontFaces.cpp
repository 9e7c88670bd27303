/*
 * Picks the Windows face that shows a printer font on the screen, starting either from a font
 * record and a name or from a font number. Either way a printer name that can be decoded is
 * normally reduced to its base name first. After that GetDisplayFontName goes by the record's
 * flags and family, while MapPrinterFontToWindowsFont asks the font catalogue and then the
 * resource names, and also fills the style flags. Decoded names and substitute faces pass through
 * MatchSystemFontName, which may respell them.
 */
#include "fonts/PrinterFontFaces.h"

#include "workspace/Workspace.h"
#include "core/FindFontFamilyStyles.h"
#include "model/LookupResourceName.h"
#include "fonts/FrameFontTables.h"
#include "model/FontLookup.h"
#include "model/FontRecords.h"
#include "model/PrinterFontNames.h"
#include "fonts/SystemFontNames.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "model/Dictionary_record.h"
#include "model/alias_family_record.h"

namespace {

constexpr uint32_t kCourierFallback = 0x40;  // preference word 0

}  // namespace

CString GetSubstituteFaceName(const OrvexDoc_struct& doc, const font_record& record, std::u16string_view name,
                              int code)
{
    // A code outside 0 to 3, or an orientation the record lacks, leaves this null, and the choice
    // falls through to the family's face below.
    const font_variant* variant = code >= 0 && code <= 3 && record.HasVariant(VariantIndexOfCode(code))
                                      ? &record.variants[VariantIndexOfCode(code)]
                                      : nullptr;
    const Dictionary_record* nameRecord = variant ? variant->nameRecord : nullptr;
    // A family reference takes the name of the family's form.
    if (nameRecord != nullptr && nameRecord->Kind() == kDictFontAlias) {
        // The name asked for is tried before the alias's own name; a family without a form gives
        // the name back unchanged.
        const alias_family_record* family = FindFamilyByName(doc, name);
        if (family == nullptr)
            family = FindFamilyByName(doc, nameRecord->Name());
        return family && family->form ? CString(family->form->Name()) : CString(name);
    }
    if (nameRecord != nullptr && nameRecord->Kind() != kDictFont)
        return CString(name);
    // Courier keeps its name even when the family has a face, and an empty face also falls back to
    // the name.
    const CString face = record.family ? record.family->faceName : CString();
    return !face.empty() && name != u"Courier" ? face : CString(name);
}

CString GetDisplayFontName(const OrvexDoc_struct& doc, const font_record& record, std::u16string_view name, int code)
{
    CString out(name);
    bool keep = false;
    if (doc.Fonts.printerFamily == 2) {
        // Only the first orientation present in this order decides. File kinds 5 and 6 are the two
        // .CF places in kPrinterFontExtensions; for them the name is kept without decoding.
        for (int index : {VariantLandscape, VariantPortrait, VariantInverseLandscape, VariantInversePortrait}) {
            if (record.HasVariant(index)) {
                keep = record.variants[index].fileKind == 5 || record.variants[index].fileKind == 6;
                break;
            }
        }
    }
    if (!keep) {
        const DecodedFontName decoded = DecodePrinterFontName(doc, out);
        if (decoded.decoded)
            out = decoded.baseName;
    }
    if (record.Has(kFontTrueTypeSubstitute)) {
        // The face keeps its blanks: "Times New Roman" is a face, "TimesNewRoman" none.
        CString face = GetSubstituteFaceName(doc, record, out, code);
        MatchSystemFontName(face);
        return face;
    }
    // Without the substitute flag the family's face wins over the decoded name, and the
    // orientation code plays no part.
    if (record.family != nullptr && !record.family->faceName.empty())
        return record.family->faceName;
    if (out.empty())
        out = (GetWorkspace()->m_Preferences.OptionWords[0] & kCourierFallback) ? u"Courier" : u"Arial";
    return out;
}

bool MapPrinterFontToWindowsFont(OrvexDoc_struct& doc, int number, WindowsFontMapping& out)
{
    // Cleared first, so a false result leaves an empty face and both flags false.
    out = {};
    FontNameOfNumber named;
    if (!GetDrawnFontName(doc, number, named, number > kMaxFonts, false))
        return false;
    out.face = named.name;
    const font_record* record = SlotOrFontZero(doc.FontTable, number);
    const DecodedFontName decoded = DecodePrinterFontName(doc, named.name);
    if (decoded.decoded) {
        out.face = decoded.baseName;
        MatchSystemFontName(out.face);
        // A face the catalogue knows takes its family's styles; a resource
        // set's template or substitute may name another face.
        const Workspace* frame = GetWorkspace();
        // A missing workspace or a catalogue not yet built counts as an unknown face, which sends
        // the search to the resource names.
        const std::optional<int32_t> kind =
            frame && frame->m_FontTables.catalog.Built() ? frame->m_FontTables.catalog.LookupKind(out.face)
                                                         : std::nullopt;
        ResourceNameOrientation bits;
        if (kind)
            CheckFontStyles(out.face, static_cast<uint32_t>(*kind), out.noItalic, out.noBold);
        else if (const font_record* source = LookupResourceName(doc, decoded.baseName, bits, decoded.symbolSet, false)) {
            if ((source->Has(kFontPrinterTemplate) || source->Has(kFontTrueTypeSubstitute))
                && source->HasVariant(VariantPortrait))
                out.face = CString(VariantName(source->variants[VariantPortrait]));
        }
        return true;
    }
    // A name that does not decode takes the family's name, else the name of the portrait variant
    // of the resource found; with neither, the drawn name set above stays.
    if (record != nullptr && record->family != nullptr && !record->family->name.empty()) {
        out.face = record->family->name;
    } else {
        ResourceNameOrientation bits;
        if (const font_record* source = LookupResourceName(doc, named.name, bits, 0, false))
            if (source->HasVariant(VariantPortrait))
                out.face = CString(VariantName(source->variants[VariantPortrait]));
    }
    return true;
}
