#pragma once

// The palette and ink-catalogue names that ink references name: looked up
// in the document's tables, added when new, and made current.

#include <string_view>

struct OrvexDoc_struct;

// A name with a full stop is refused (7010); a 32nd new name too (7012).
void RegisterPaletteName(OrvexDoc_struct& doc, std::u16string_view name);
// Keeps ASCII letters (in capitals), digits and '$' (7017 for the first
// other character) and at most 6 of them (7018); a 32nd new name is refused
// (7013).
void RegisterInkCatalogueName(OrvexDoc_struct& doc, std::u16string_view name);
