#pragma once

// The small text conversions of imposition template files: numbers in
// thousandths, orientation and mode letters, quoted names and the encoded
// selection text.

#include <cstdint>
#include <optional>
#include <string_view>

#include "job/JobNumberForms.h"  // FormatThousandths: value / 1000, always '.'
#include "platform/text/CString.h"


// 0 L, 1 P, 2 J, 3 I; anything else P.
char16_t OrientationLetter(uint32_t code);
// L 0, P 1, J 2, I 3 (either case); any other letter 1.
uint32_t OrientationCodeFromLetter(char16_t letter);
// R 1, C 2, D 3, other 0.
uint32_t MultiUpModeFromLetter(char16_t letter);
// D 1, T 2, other 0.
int32_t DuplexModeFromLetter(char16_t letter);

// The name as it stands when it reads back as itself, else between single
// quotes with '\' before each quote; at most 254 characters before the
// closing quote.
CString QuoteTemplateName(std::u16string_view name);

// Characters above 255 as "0x%04x"; so that no other text is taken for a
// code, the '0' of a literal "0x" and a '\' are written as codes too.
CString EncodeSelectionText(std::u16string_view text);
// Every "0x" with one to four hexadecimal digits becomes that character.
CString DecodeSelectionText(std::u16string_view text);
std::optional<uint32_t> HexDigitValue(char16_t c);

// A quoted text with '\' before each single quote (SELECTION, SPLITPDF).
CString QuoteFileText(std::u16string_view text);

// The number collected with `decimals` (0 none, 1 after the point, 2-4 one
// more per digit) in thousandths: x1000, x1000, x100, x10, x1.
int64_t ScaleToThousandths(int64_t number, int decimals);

// A name of a FORMNAME, IMAGES, PRINTIMAGES or MULTIUP list: as it stands
// when it is a plain word (a letter, then letters, digits and '_'), else
// quoted, so that it reads back as the same text wherever it stands.
CString QuoteTemplateListName(std::u16string_view name);
