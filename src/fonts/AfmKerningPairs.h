#pragma once

// The kerning pairs of an AFM file, read into the document's kerning pair
// table without defining a font.

#include <string_view>

struct OrvexDoc_struct;

// Replaces the document's pairs by the file's; false when the file cannot be
// read or is no AFM file.
bool ReadAfmKerningPairs(OrvexDoc_struct& doc, std::u16string_view path);
