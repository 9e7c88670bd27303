#pragma once

// Removes the '0's after the program-wide decimal character, and the
// decimal character itself when nothing remains after it.

#include "platform/text/CString.h"

void StripTrailingZeros(CString& number);
