#pragma once

// Font information files: the ".AUX" text file of keyword lines beside a
// converted printer font or logo file.

#include <string_view>

#include "fonts/font_info_record.h"

struct OrvexDoc_struct;

// Reads the ".AUX" file of the font file into `out` (cleared first). True
// when the file was read, also when lines were in error (each reported);
// false when it cannot be opened (reported unless it is missing).
bool ReadFontInfoFile(OrvexDoc_struct& doc, std::u16string_view fontFile, font_info_record& out);
