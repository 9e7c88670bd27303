#pragma once

// The resource set's font entries (alias families standing for a font of
// one orientation, size, weight and style) and its font families (the
// definitions whose variant slots hold the member names), as a missing font
// is made an alias of a substitute.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct alias_family_record;

// The entry for that font name, orientation code, size (hundredths),
// weight, italic flag and packed symbol set that no statement flag marks;
// null when none.
alias_family_record* FindFontEntry(OrvexDoc_struct& doc, std::u16string_view name, int orientation, uint16_t size,
                                   int weight, bool italic, uint16_t symbolSet);

// Takes the entry out of the document's list and frees it; its members
// stay in the dictionary for whoever lists them now.
void RemoveFontEntry(OrvexDoc_struct& doc, const alias_family_record* entry);

// Takes the name out of the member slots of the font families (and out of
// the dictionary, so that it can be entered again as an alias); true when
// one family held it.
bool RemoveNameFromFontFamilies(OrvexDoc_struct& doc, std::u16string_view name);
