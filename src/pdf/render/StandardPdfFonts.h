#pragma once
// The fonts the PDF library provides by number (the standard PDF fonts), the
// style codes of printer fonts, and what a TrueType table row asks of the
// PDF font of a face.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct TrueTypeTableRow;

// The library's standard font id of a name (exact, case-sensitive).
std::optional<int> IsStandardPdfFont(std::u16string_view name);
// True for the family heads whose styled ids follow them.
bool StandardFontHasStyles(int id);

struct PrinterFontStyle {
    bool italic = false;
    int weight = 0;
};
// Codes 1-5, 9-13, 17-21 and 33-37 by their low three bits; others plain.
PrinterFontStyle MapPrinterFontStyle(int code);

struct TrueTypeRowUse {
    uint32_t codePage = 0;
    bool subsettable = false;
    bool ansi = false;
    bool embed = false;
};
// Hands out the row's flags and, unless either no-suffix flag is set,
// appends " {code page}" to the face name (at most 132 characters).
TrueTypeRowUse ApplyTrueTypeTableRow(CString& faceName, const TrueTypeTableRow& row, bool noSuffix1, bool noSuffix2);

// A face installed as a Type 1 font and its outline file name.
struct InstalledType1Font {
    CString faceName;
    CString outlineFile;
};
