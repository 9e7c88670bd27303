#pragma once

// The font or logo record that a name denotes in the document's name
// dictionary, with the orientation bits of the variant that carries the name.
// Alias names of an alias family lead to the family's form; a chain of more
// than 16 aliases is reported once per run (5058).
// The "known printer font" output and the style bits of alias records are
// not given: no caller reads them.

#include <string_view>

struct OrvexDoc_struct;
struct alias_family_record;
struct font_record;

struct ResourceNameOrientation {
    bool bit0 = false;
    bool bit1 = false;
};

// Which variant of the record has the name (by name or alias); false when none.
bool MatchFontStyle(std::u16string_view name, const font_record& record, ResourceNameOrientation& out);

// The alias family of the document that lists the name among its members
// (exact comparison), or null.
const alias_family_record* FindFamilyByName(const OrvexDoc_struct& doc, std::u16string_view name);

// The name is compared without blanks, tabs and commas (at most 67
// characters). symbolSet 0 accepts any entry of the name. Null when none.
// `family`, when given, receives the last alias family followed (or null).
font_record* LookupResourceName(OrvexDoc_struct& doc, std::u16string_view name, ResourceNameOrientation& orientation,
                                int symbolSet, bool logo, const alias_family_record** family = nullptr);
