#pragma once

// Strings in the framework's archive format. Writing always gives the wide
// form: the marker FF FE FF, the length in characters (one byte below 255;
// else FF and a u16 below 0xFFFE; else FF FF FF and a u32 below 0xFFFFFFFF;
// else FF FF FF FF FF FF FF and a u64), then the UTF-16LE code units.
// Reading also takes the 8-bit form (the same length without the marker,
// then bytes in the ANSI code page). Text cut short throws endOfFile.

#include <string_view>

#include "platform/archive/CArchive.h"
#include "platform/text/CString.h"

void WriteArchiveString(CArchive& archive, std::u16string_view text);
CString ReadArchiveString(CArchive& archive);
void ReadArchiveString(CArchive& archive, CString& text);
