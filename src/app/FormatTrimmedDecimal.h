#pragma once

// A number with three decimals, trailing zeros and a bare decimal character
// dropped, and leading zeros before the first other character removed:
// 10.5 "10.5", 12 "12", 0.25 ".25", 0 "0".

#include "platform/text/CString.h"

CString FormatTrimmedDecimal(double value);
