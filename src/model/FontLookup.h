#pragma once

// Finding fonts and logos of the document font table by name and number.

#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct font_record;
struct font_variant;
struct Dictionary_record;

// The variant that a position's orientation bits choose, and its code.
struct SelectedFontVariant {
    const font_variant* variant = nullptr;  // null when absent
    int code = 0;
    Dictionary_record* Name() const;
};
SelectedFontVariant SelectFontVariant(const font_record& record, const OrvexDoc_struct& doc, int position);

// The slot of number position + 1 selects a variant with this name or alias.
bool FontMatchesName(std::u16string_view name, const OrvexDoc_struct& doc, int position);
// First number 1..fontCount whose slot matches, else fontCount + 1.
int FindFontNumber(const OrvexDoc_struct& doc, std::u16string_view name);
// 257 without logos; the first matching logo number (marked used), else lastLogoNumber + 1.
int FindLogoNumber(OrvexDoc_struct& doc, std::u16string_view name);
// Number of a font (not a template or logo) with a variant of exactly this name, or -1.
int FindFontForRecord(const OrvexDoc_struct& doc, std::u16string_view name);
// The same, accepting aliases.
int FindFontByAnyName(const OrvexDoc_struct& doc, std::u16string_view name);
Dictionary_record* FindFontRecordById(const OrvexDoc_struct& doc, int number);

struct FontNameOfNumber {
    CString name;
    int identifier = -1;
};
// The name of a number's variant: 1..fontCount, or 257..384 with logoRange.
// resolvePrinterName gives a template's family or base name.
bool GetFontNameByIndex(OrvexDoc_struct& doc, int number, FontNameOfNumber& out, bool logoRange,
                        bool resolvePrinterName);
// The same for the font a text run of the number is measured and drawn in:
// an empty slot takes slot 0's record, in the number's own orientation.
bool GetDrawnFontName(OrvexDoc_struct& doc, int number, FontNameOfNumber& out, bool logoRange,
                      bool resolvePrinterName);

// A number outside 0..fontCount (11013) or a logo (11014) becomes 0; the
// resulting number is marked used and returned.
int CheckFontNumber(OrvexDoc_struct& doc, int number);
// Bits 26..27 of the page settings (bit 0 for a resource-set document).
int GetDefaultFontOrientation(const OrvexDoc_struct& doc);

// Record lookups by name (blanks, tabs and commas ignored).
font_record* LookupPrinterFont(OrvexDoc_struct& doc, std::u16string_view name);
font_record* LookupFontRecordNotLogo(OrvexDoc_struct& doc, std::u16string_view name);
bool FontRecordExists(OrvexDoc_struct& doc, std::u16string_view name);
// 2 device, 4 TrueType substitute, 16 em-unit outline with design units
// 0xFFFF, else 0 for a printer-font template; 0 for other records.
int GetFontKindByName(OrvexDoc_struct& doc, std::u16string_view name, font_record** record = nullptr);
