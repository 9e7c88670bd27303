#pragma once

// The value transforms a field row applies: extraction of a part by
// position or separator, removal of characters, case, and the number tests
// the value code needs.

#include <string_view>

#include "platform/text/CString.h"

struct dataTable;

// Extraction mode 1 (position/length) or 2 (separator and part number);
// mode 0 leaves the value. With line data and trimFirst the value is trimmed
// first.
void ExtractFieldPart(const dataTable& row, CString& value, bool trimFirst, bool fieldsByColumn);

// 1 trim; 2 collapse blanks (references kept); 3 drop first and last;
// 4 drop matching quotes.
void StripFieldText(int mode, CString& value);

// ASCII letters only: 1 lower, 2 upper, 3 capitalised words (after blank,
// '-' or '/'); field references are left as they stand.
void ApplyCaseTransform(int mode, CString& value);

// Blanks, optional sign, digits with at most one decimal character, blanks.
// An empty text and a sign alone pass.
bool IsDecimalNumberText(std::u16string_view text, bool localeDecimal);
// False only when both are numbers.
bool AreNotBothNumbers(std::u16string_view a, std::u16string_view b);
CString RemoveThousandsSeparators(std::u16string_view text);

// The number at the start of a text, 0 when none (the C library's reading).
double LeadingNumber(std::u16string_view text);

// Barcode transform codes 1-12 of a row (flag bits 3-6): the value filled
// or cut to the symbology's data length. False for a code outside 1-12.
bool FillBarcodeValue(int code, CString& value);
