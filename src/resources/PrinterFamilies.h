#pragma once

// The printer families a resource set names, and the micro-text font files.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

struct PrinterFamily {
    uint8_t code = 27;  // a family not in the table
    bool highlight = false;
    bool colour = false;
};

// The family of that exact name; code 27 without colour bits otherwise.
PrinterFamily PrinterFamilyOf(std::u16string_view name);
// The resource set takes the family's printer type and its highlight and
// colour options, and counts its printer as given.
void SetPrinterFamily(OrvexDoc_struct& doc, std::u16string_view name);
// The resource set's language becomes HV3, as a LANGUAGE statement would set it.
void SetDefaultPrinterCode(OrvexDoc_struct& doc);

// True for "micro_f6", "micro_f7" and "micro_f9" (any case).
bool IsMicroTextFontFile(std::u16string_view name);
// The file name without extension of size index 1-3 (6, 7, 9 points) and
// style 0-3; nothing outside the table.
std::optional<CString> GetMicroTextFontName(int sizeIndex, int style);
