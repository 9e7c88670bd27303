#pragma once

// The font families the Options pages offer in their font lists.

#include "platform/text/CString.h"

namespace platform {
class FontResolver;
}

// The installed families in enumeration order: TrueType ones unless
// `noTrueType`, and device fonts that are not TrueType; the printer's own
// SI_ families are left out, and each name is listed once. With
// `fixedPitchOnly`, only fixed-pitch families.
CStringArray OptionsFontNames(const platform::FontResolver& resolver, bool noTrueType, bool fixedPitchOnly);
