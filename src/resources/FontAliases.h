#pragma once

// Alias names entered for a font, logo or graphic after the resource set was
// read (a missing resource given a substitute): counted lists of name
// dictionary entries, at most 32.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct Dictionary_record;
struct OrvexDoc_struct;
struct font_record;

// Bit 11 of an entry's flag word: the alias lasts for this run only and is
// never written to the resource set.
inline constexpr uint32_t kDictTemporaryAlias = 1u << 11;

enum class FontAliasResult { Added, DefinedBefore, TooMany, Listed };

// True when the name is defined in the dictionary (as font, logo, graphic or
// the alias kind) or names a graphic of the document.
bool IsResourceNameDefined(OrvexDoc_struct& doc, std::u16string_view name, uint32_t aliasKind);

// Adds the name (of list kind 8 font, 16 logo or 32 graphic) to the list and
// enters it in the dictionary for `resource`; the new entry is the list's
// last. A name defined before (5033) or one too many (5034) goes to the
// error listing; a name the list holds already is passed over.
FontAliasResult AddFontAlias(OrvexDoc_struct& doc, std::u16string_view name, bool portrait, bool inverse,
                             std::vector<Dictionary_record*>& aliases, uint32_t listKind, void* resource);

// Marks the list's last entry temporary, or clears the mark.
void MarkLastAliasTemporary(std::vector<Dictionary_record*>& aliases, bool temporary);

// What an alias family stands for besides its form.
struct FontFamilyStyle {
    int weight = 0;           // stroke weight, 0..15
    uint16_t styleBits = 0;   // bit 0 italic; 7 bits are kept
    uint16_t pointSize = 0;   // hundredths; 0 none
    CString symbolSet;        // empty: none
    bool logo = false;        // the statement's two flags
    bool graphic = false;
    bool callerFlag = false;
};
// The member names become one alias family of the document (its form the
// record's variant for portrait and inverted, a scaled font's portrait one;
// without a record, `aliasRecord`), and each member names it. The number of
// members; 0 and nothing made when there is no form.
int DefineFontFamily(OrvexDoc_struct& doc, font_record* record, Dictionary_record* aliasRecord,
                     const std::vector<Dictionary_record*>& members, bool portrait, bool inverted,
                     const FontFamilyStyle& style);
