#pragma once

// The resource set's shared family entries (font_family_table), kept in
// order of their names; font records point at them.

#include <cstdint>
#include <string_view>

struct OrvexDoc_struct;
struct font_family_table;

// The entry of that name, updated with the numbers and face name, or a new
// entry in its place in the list. Null only when memory runs out.
font_family_table* AddCodePageEntry(OrvexDoc_struct& doc, std::u16string_view name, int32_t number1,
                                    int32_t number2, std::u16string_view faceName);
