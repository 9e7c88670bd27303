#pragma once

// A font family that the printer holds resident, as the resource set lists
// it: its name and the two-letter family codes of its six-letter font names.

#include "platform/text/CString.h"

struct resident_font_family {
    CString name;
    // The first pair, and the second used when the first is empty.
    CString familyLetters[2];

    // The pair that names the family's fonts.
    const CString& Letters() const { return familyLetters[0].empty() ? familyLetters[1] : familyLetters[0]; }
};
