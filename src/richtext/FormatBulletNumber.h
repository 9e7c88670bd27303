#pragma once

// The numbers that numbering styles write before paragraphs: "1. ", "A. ",
// "a. " and "i. " for styles 7 to 10.

#include <cstddef>
#include <string_view>

#include "platform/text/CString.h"

// Advances the counter n by one and gives the number of the paragraph:
// style 7 n + 1, styles 8 and 9 the letters of n (A..Z, then AA..ZZ, and
// further letters on), style 10 the lower-case roman numeral of n + 1 (a
// further "m" for every thousand from 4000 on). Empty for other styles.
CString FormatBulletNumber(int& counter, int style);

// The letters of a zero-based index: A..Z, AA..ZZ, AAA...
CString BulletLetters(int index, bool upperCase);
// Lower-case roman numerals of a number; its absolute value, nothing for 0.
CString RomanNumeral(int number);

struct OrvexDoc_struct;

// The bullet characters of symbol styles 0-6, in the "Wingdings" font.
inline constexpr char16_t kBulletSymbols[7] = {0x6C, 0x6E, 0x71, 0x75, 0x76, 0xE8, 0xFC};

// Whether a paragraph's first run (its text and font) is a bullet of the
// style: styles 0-6 a "Wingdings" font, 7 a digit, 8 'A'-'Z', 9 'a'-'z',
// 10 one of "mcdxliv". An empty text is no number.
bool IsBulletOfStyle(OrvexDoc_struct& doc, std::u16string_view text, int fontNumber, int style);

// Takes a number written before a paragraph off the text: the number, the
// character after it and a blank after that. Returns the new length.
size_t StripNumberPrefix(CString& text);
