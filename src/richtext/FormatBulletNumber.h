#pragma once

// The numbers that numbering styles write before paragraphs: "1. ", "A. ",
// "a. " and "i. " for styles 7 to 10.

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
