/*
 * Maps a printer family's name to a type code and two colour flags, and supplies the micro-text
 * font file names, both from constant tables. The two setters write through doc.ResourceNames.set:
 * the value goes into its settings, which must be attached beforehand, and a bit in maskA marks
 * the matching statement as given. They touch different fields and bits, so either may run first.
 */
#include "resources/PrinterFamilies.h"

#include <array>

#include "model/OrvexDoc_struct.h"
#include "platform/text/StringCompare.h"
#include "resources/PrinterAndLanguage.h"
#include "model/ResourceSetHeader.h"
#include "model/ResourceSetState.h"

namespace {

struct PrinterFamilyRow {
    const char16_t* name;
    PrinterFamily family;
};

// Highlight and full colour share a code, 17 for PCL and 22 for PostScript, so only the flags tell
// them apart.
constexpr std::array<PrinterFamilyRow, 6> kPrinterFamilies{{
    {u"Hewlett Packard PCL (Monochrome)", {16, false, false}},
    {u"Hewlett Packard PCL (HighLight Color)", {17, true, false}},
    {u"Hewlett Packard PCL (Color)", {17, false, true}},
    {u"PostScript (Monochrome)", {21, false, false}},
    {u"PostScript (HighLight Color)", {22, true, false}},
    {u"PostScript (Color)", {22, false, true}},
}};

// Style rows, size columns 6, 7, 9.
constexpr const char16_t* kMicroTextFiles[4][3] = {
    {u"MICROTEXT6", u"MICROTEXT7", u"MICROTEXT9"},
    {u"MICROTEXT6B", u"MICROTEXT7B", u"MICROTEXT9B"},
    {u"micro_f6", u"micro_f7", u"micro_f9"},
    {u"micro_f6_b", u"micro_f7_b", u"micro_f9_b"},
};

}  // namespace

PrinterFamily PrinterFamilyOf(std::u16string_view name)
{
    for (const PrinterFamilyRow& row : kPrinterFamilies)
        if (name == row.name)
            return row.family;
    return {};
}

void SetPrinterFamily(OrvexDoc_struct& doc, std::u16string_view name)
{
    constexpr uint32_t kPrinterMark = 1u << 11;  // a PRINTER statement's mark
    constexpr uint32_t kHighlight = 1u << 1, kColour = 1u << 2;
    const PrinterFamily family = PrinterFamilyOf(name);
    ResourceSetState& set = doc.ResourceNames.set;
    ResourceSetHeader& s = *set.settings;
    set.marks.maskA |= kPrinterMark;
    s.printerType = family.code;
    // Both bits are cleared first, so a change from a colour family to a monochrome or unknown one
    // leaves neither behind; the other options stay.
    s.printerOptions &= ~(kHighlight | kColour);
    if (family.highlight)
        s.printerOptions |= kHighlight;
    if (family.colour)
        s.printerOptions |= kColour;
}

void SetDefaultPrinterCode(OrvexDoc_struct& doc)
{
    constexpr uint32_t kLanguageMark = 1u << 7;  // a LANGUAGE statement's mark
    ResourceSetState& set = doc.ResourceNames.set;
    set.settings->languageCode = kLanguageHv3;
    set.marks.maskA |= kLanguageMark;
}

bool IsMicroTextFontFile(std::u16string_view name)
{
    // Only the third row counts: micro_f6_b and the MICROTEXT names give false.
    for (const char16_t* file : kMicroTextFiles[2])
        if (platform::EqualsNoCase(name, file))
            return true;
    return false;
}

std::optional<CString> GetMicroTextFontName(int sizeIndex, int style)
{
    // Sizes count from 1 and styles from 0: size 2 with style 1 gives MICROTEXT7B.
    if (sizeIndex < 1 || sizeIndex > 3 || style < 0 || style > 3)
        return std::nullopt;
    return CString(kMicroTextFiles[style][sizeIndex - 1]);
}
