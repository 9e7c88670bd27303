#pragma once

// The font or logo record that a name denotes in the document's name
// dictionary, with the orientation bits of the variant that carries the name.
// TODO(core): alias records (FindAliasRecordByName) and their style bits,
// the printer-font test through LookupPrinterFont and message 5058 come with
// the resource-name records; until then an alias entry is followed only when
// it points at its font record directly.

#include <string_view>

struct OrvexDoc_struct;
struct font_record;

struct ResourceNameOrientation {
    bool bit0 = false;
    bool bit1 = false;
};

// Which variant of the record has the name (by name or alias); false when none.
bool MatchFontStyle(std::u16string_view name, const font_record& record, ResourceNameOrientation& out);

// The name is compared without blanks, tabs and commas (at most 67
// characters). symbolSet 0 accepts any entry of the name. Null when none.
font_record* LookupResourceName(OrvexDoc_struct& doc, std::u16string_view name, ResourceNameOrientation& orientation,
                                int symbolSet, bool logo);
