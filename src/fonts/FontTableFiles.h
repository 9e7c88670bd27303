#pragma once

// Small helpers shared by the readers of the font tables of the user folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// A name without a folder is taken from the user folder; others unchanged.
CString ResolveUserFolderFile(std::u16string_view fileName);

// The lines of a text, without their line ends.
std::vector<std::string_view> SplitFontTableLines(std::string_view text);

// The bytes of a table file; nothing when it is missing (`missing` set) or
// cannot be read (reported with 10002).
std::optional<std::string> ReadFontTableFile(OrvexDoc_struct& doc, std::u16string_view path, bool& missing);
// Writes the bytes; false after a reported failure (10003).
bool WriteFontTableFile(OrvexDoc_struct& doc, std::u16string_view path, std::string_view bytes);
