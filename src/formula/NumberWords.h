#pragma once

// An amount in English words, as cheques write it: "one hundred twenty
// three thousand four hundred fifty six & 05/100".

#include <cstdint>

#include "platform/text/CString.h"

// `whole` is written in words ("negative " first when `negative`), and
// non-zero `cents` (0-99) follow as " & %02u/100".
CString NumberToWords(uint64_t whole, unsigned cents, bool negative);
