#pragma once

// The glyph file of a printer logo (".LGP"): its cells as a Halvek logo
// file, read back through the fonts' logo file loader with the logo text of
// the information file beside it.

#include <optional>
#include <string>
#include <string_view>

#include "resources/LogoFont.h"

struct OrvexDoc_struct;

// The file's bytes; none when a cell does not fit a logo file.
std::optional<std::string> PrinterLogoFileBytes(const LogoFont& logo);
// The logo of an ".LGP" file and its ".AUX" text; none after a reported
// failure, or when the file holds no logo.
std::optional<LogoFont> ReadPrinterLogoFile(OrvexDoc_struct& doc, std::u16string_view path);

struct font_record;

// Enters a logo read from a file into the resource set's definitions under
// that name (a one-form logo of the orientation code, its file the path), as
// a LOGO statement would; null when the name is defined already.
font_record* DefineLogoFromFile(OrvexDoc_struct& doc, std::u16string_view name, const LogoFont& logo,
                                std::u16string_view path, int orientationCode);
