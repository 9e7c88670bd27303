#pragma once

// The system font-name list: the face names of the installed families and
// the five standard PostScript families, kept in the order of their
// blank-free forms, through which blank-free font names get their blanks back.

#include <cstdint>
#include <vector>

#include "platform/fonts/InstalledFonts.h"
#include "platform/text/CString.h"

struct SystemFontNames {
    char16_t faceName[32] = {};
    char16_t fullName[64] = {};
    uint16_t fontType = 0;        // 1 raster, 2 device, 4 TrueType
    uint16_t pitchAndFamily = 0;
};
static_assert(sizeof(SystemFontNames) == 196);

// The families in enumeration order, then the standard PostScript families;
// an entry whose blank-free face repeats an earlier one is dropped.
std::vector<SystemFontNames> BuildSystemFontNames(const std::vector<platform::InstalledFontFamily>& families);

// When the name equals the blank-free form of a listed face, the face as
// enumerated replaces it. At most 67 characters are kept.
void MatchSystemFontName(const std::vector<SystemFontNames>& list, CString& name);
// The same against the application object's list, built on first use.
void MatchSystemFontName(CString& name);
