#pragma once

// Upkeep of the document's resource-name records: font records (the
// resource set's definitions), graphic names and alias records. New records
// are appended; a copy into a new record appends it too. Each returns null
// when memory runs out, after the report.

#include <vector>

struct Dictionary_record;
struct OrvexDoc_struct;
struct alias_family_record;
struct font_record;
struct graphic_name_record;

font_record* AppendNewFontRecord(OrvexDoc_struct& doc);
// Into `target`, or into a new appended record when null.
font_record* CopyFontRecord(OrvexDoc_struct& doc, const font_record& source, font_record* target = nullptr);
// Takes the record out of the definitions and frees it. Default records and
// font slots that held it are cleared; its names leave the dictionary unless
// another record uses them, and aliases that stood for it stand for nothing.
// A record not in the list is left to its owner.
void RemoveFontRecord(OrvexDoc_struct& doc, const font_record* record);

// A cleared record appended to the first graphic list ("graphic" when memory runs out).
graphic_name_record* NewGraphicNameRecord(OrvexDoc_struct& doc);
graphic_name_record* CopyGraphicNameRecord(OrvexDoc_struct& doc, const graphic_name_record& source,
                                           graphic_name_record* target = nullptr);

// A cleared record appended to the alias list ("alias" when memory runs out).
alias_family_record* NewAliasRecord(OrvexDoc_struct& doc);
// The copy takes `aliasNames` as its own list of alias names.
alias_family_record* CopyAliasRecord(OrvexDoc_struct& doc, const alias_family_record& source,
                                     const std::vector<Dictionary_record*>& aliasNames,
                                     alias_family_record* target = nullptr);
