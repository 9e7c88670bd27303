#pragma once

// Lookups by name in the document's resource-name records: graphic names
// (with their aliases), alias records, the chart and shade fonts and the
// alias records of a given format.

#include <cstdint>
#include <string_view>
#include <vector>

struct Dictionary_record;
struct OrvexDoc_struct;
struct alias_family_record;
struct font_record;
struct graphic_name_record;

// True when the entry (null: none) has exactly that name.
bool NameEntryEquals(std::u16string_view name, const Dictionary_record* entry);
// 1-based position of the name in the alias names, 0 when absent.
int AliasNameIndex(const std::vector<Dictionary_record*>& aliasNames, std::u16string_view name);
// Copies the first alias record that lists the name among its alias names
// into `out`; false (and `out` untouched) when none does.
bool FindAliasRecordByName(const OrvexDoc_struct& doc, std::u16string_view name, alias_family_record& out);
// The record's own name without regard to case, or one of its alias names.
bool MatchesGraphicName(std::u16string_view name, const graphic_name_record& record);
// The graphic of that name. Without `out` the first record of the name is
// taken. With `out` a record of the first list must also be of `imageType`
// (0 takes any; the record's file type, else its file name's extension,
// tells); the second list is searched by name alone. The record found is
// copied into `out`. Null when none.
graphic_name_record* FindImageNameRecord(OrvexDoc_struct& doc, graphic_name_record* out, std::u16string_view name,
                                         int imageType);
// A font printed as a pattern: its landscape form is "Chart10-L" or
// "Shade-L", or its portrait form "Chart10-P" or "Shade-P".
bool IsChartOrShadeRecord(const font_record& record);
// The first alias record with that orientation code, symbol set, weight,
// style bits and point size, without statement flags, that stands for the
// form of that name; null when none.
alias_family_record* FindFormatRecord(OrvexDoc_struct& doc, std::u16string_view name, int orientationCode,
                                      uint16_t symbolSet, int weight, int styleBits, uint16_t pointSize);
