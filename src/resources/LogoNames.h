#pragma once

// Taking a logo or font name out of the resource set's records, so that a
// logo imported again under that name replaces the old entry.

#include <string_view>

struct OrvexDoc_struct;
struct font_record;

// The record's form of that name goes, with its name-dictionary entry unless
// another record still uses it; true when the record had the name.
bool RemoveLogoName(OrvexDoc_struct& doc, font_record& record, std::u16string_view name);
// Over the logo records: a logo left without any form goes from the resource
// set. True when one had the name.
bool RemoveLogoNameFromChain(OrvexDoc_struct& doc, std::u16string_view name);
// Over the forms of the families' font records, landscape, portrait, inverse
// landscape then inverse portrait. Always false: callers read no result.
bool RemoveLogoNameFromFamilies(OrvexDoc_struct& doc, std::u16string_view name);
