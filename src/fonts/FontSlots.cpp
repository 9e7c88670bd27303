/*
 * Hands out font and logo numbers by name and fills the matching slots of the document's font
 * table. DefineFontSlot sends a name down the logo or the font path; both take the next number,
 * let LoadFontIntoSlot fill that slot and answer with the number or -1. Fonts and logos share one
 * slot array, and a font name whose record turns out to be a logo changes range on the way.
 * Orientation bits lie in the same table one position below the slot number, so a record and its
 * bits have to move together.
 */
#include "fonts/FontSlots.h"

#include <algorithm>

#include "model/NumberedMessages.h"
#include "model/MissingResources.h"
#include "fonts/FontInstantiation.h"
#include "model/FontLookup.h"
#include "model/FontTableBits.h"
#include "fonts/PrinterFontFiles.h"
#include "fonts/PrinterFontVariants.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"

namespace {

// Compared as whole names with case ignored: microtext6b matches, while MICROTEXT8 does not and
// would be noted as missing.
constexpr std::u16string_view kMicroTextFonts[] = {u"MICROTEXT6", u"MICROTEXT6B", u"MICROTEXT7",
                                                   u"MICROTEXT7B", u"MICROTEXT9", u"MICROTEXT9B"};

bool IsMicroTextFont(std::u16string_view name)
{
    return std::any_of(std::begin(kMicroTextFonts), std::end(kMicroTextFonts),
                       [name](std::u16string_view micro) { return platform::EqualsNoCase(micro, name); });
}

// The position is the slot number less one, so slot 257 has its bits at 256.
void ClearOrientation(OrvexDoc_struct& doc, int position)
{
    SetFontInformation(doc, position, false, false);
}

int DefineLogo(OrvexDoc_struct& doc, std::u16string_view name, bool formDeclared, bool report)
{
    doc_font_table& t = doc.FontTable;
    // A table cleared to zero has no logos either.
    if (t.lastLogoNumber < kNoLogoNumber)
        t.lastLogoNumber = kNoLogoNumber;
    const int d = t.lastLogoNumber + 1;
    // With the documented logo range of 257 to 384, number 384 still passes (384 - 256 = 128) and
    // 385 is refused before a slot is touched.
    if (d - kNoLogoNumber > kMaxLogos) {
        if (report)
            ReportError(doc, 11015, kMaxLogos);
        return -1;
    }
    t.lastLogoNumber = static_cast<uint16_t>(d);
    if (!LoadFontIntoSlot(doc, name, d, true, false)) {
        if (report)
            NoteMissingFontResource(doc, name, 2);
        // The number goes back only while it is still the last one; the next logo then takes it
        // again.
        if (t.lastLogoNumber == d)
            t.lastLogoNumber = static_cast<uint16_t>(d - 1);
        ClearOrientation(doc, d - 1);
        return -1;
    }
    if (formDeclared)
        ++t.formLogoCount;
    MarkFontUsed(doc, d);
    return EnsureFontFile(doc, t.fontSlots[t.lastLogoNumber], name, 2, report) ? d : -1;
}

// A logo record found by a font name takes the next logo number; the font
// number it was loaded at is given back.
int MoveFontToLogoRange(OrvexDoc_struct& doc, int d, bool formDeclared, bool report)
{
    doc_font_table& t = doc.FontTable;
    font_record* record = t.fontSlots[static_cast<size_t>(d)];
    // The font number is released before the limit check, so a refused logo keeps neither a font
    // number nor a logo number.
    t.fontSlots[static_cast<size_t>(d)] = nullptr;
    t.fontCount = static_cast<uint16_t>(d - 1);
    if (formDeclared)
        --t.formFontCount;
    if (t.lastLogoNumber - kNoLogoNumber >= kMaxLogos) {
        if (report)
            ReportError(doc, 11015, kMaxLogos);
        ClearOrientation(doc, d - 1);
        return -1;
    }
    // The bits are copied before the old position is cleared and before the logo number grows. For
    // font 5 with last logo 257 they go from position 4 to 257, and the record then lands in slot
    // 258.
    const FontOrientationBits bits = ReadFontOrientation(t, d - 1);
    SetFontInformation(doc, t.lastLogoNumber, bits.bit0, bits.bit1);
    ClearOrientation(doc, d - 1);
    ++t.lastLogoNumber;
    t.fontSlots[t.lastLogoNumber] = record;
    if (formDeclared)
        ++t.formLogoCount;
    return t.lastLogoNumber;
}

int DefineFont(OrvexDoc_struct& doc, std::u16string_view name, bool formDeclared, bool report)
{
    doc_font_table& t = doc.FontTable;
    const int d = t.fontCount + 1;
    if (d > kMaxFonts) {
        if (report)
            ReportError(doc, 11017, kMaxFonts);
        return -1;
    }
    // The number counts as taken while the font loads; the record is afterwards read back through
    // this count.
    t.fontCount = static_cast<uint16_t>(d);
    if (formDeclared)
        ++t.formFontCount;
    if (!LoadFontIntoSlot(doc, name, d, false, false)) {
        // A form read again after missing fonts shows a sized printer
        // identifier the set lacks in Arial.
        const Workspace* frame = GetWorkspace();
        if (!frame || !frame->m_MissingResourcesChecked || !DefineFontByPrinterName(doc, name, d)) {
            if (report)
                NoteMissingFontResource(doc, name, 1);
            return -1;
        }
    }
    font_record* record = t.fontSlots[t.fontCount];
    if (record == nullptr)
        return -1;
    if (record->Has(kFontLogo))
        return MoveFontToLogoRange(doc, d, formDeclared, report);
    // Zero design units stand for the default. A record with em units or another unit count is
    // accepted here without the font file check.
    const int units = record->designUnits ? record->designUnits : kDefaultDesignUnits;
    if (record->Has(kFontEmUnits) || units != kDefaultDesignUnits)
        return d;
    return EnsureFontFile(doc, record, name, 1, report) ? d : -1;
}

}  // namespace

int DefineFontSlot(OrvexDoc_struct& doc, std::u16string_view name, bool formDeclared, bool logo, bool report)
{
    // Only the first 67 characters are used, so names that differ later than that are the same
    // name from here on.
    const CString copied(name.substr(0, std::min<size_t>(name.size(), 67)));
    doc.Fonts.newRecordMarker = false;
    return logo ? DefineLogo(doc, copied, formDeclared, report) : DefineFont(doc, copied, formDeclared, report);
}

void NoteMissingFontResource(OrvexDoc_struct& doc, std::u16string_view name, int kind)
{
    if (IsMicroTextFont(name))
        return;
    // The list the missing-resources pass offers after the load.
    s_MissingResources entry;
    platform::CopyToField(entry.name, name.substr(0, std::size(entry.name) - 1));
    entry.kind = kind;
    AddMissingResource(doc, GetWorkspace(), entry);
}

void EnsureCurrentFont(OrvexDoc_struct& doc)
{
    DocumentFonts& fonts = doc.Fonts;
    if (fonts.currentFontNumber != 0)
        return;
    fonts.currentFontNumber = 1;
    if (doc.FontTable.fontCount == 0 && doc.FontTable.fontSlots[0] == nullptr)
        LoadFontIntoSlot(doc, (doc.PageSetup.flags & 1) ? u"Titan10iso-P" : u"XCP14iso-L", 0, false, true);
    // The checked number is stored first because fontMode has to describe the number finally kept,
    // which need not be 1.
    fonts.currentFontNumber = CheckFontNumber(doc, fonts.currentFontNumber);
    fonts.fontMode = FontNumberOrientation(doc.FontTable, fonts.currentFontNumber);
}
