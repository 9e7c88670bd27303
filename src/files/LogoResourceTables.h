#pragma once

// The small decision tables of the logo code: logo file extensions, the
// resource kind of a loaded font or logo file's format, and the bold and
// synthetic style a logo font is drawn with.

#include <cstdint>
#include <string_view>

// "lgo" 0, "lgh" 2, "lgp" 3 (any case); anything else 5.
int LogoExtensionCode(std::u16string_view extension);

// Format codes 1-2 give 1; 3, 4 and 7 give 2; 8-9 give 3; 10 gives 4; 11
// gives 5; others 0 (not a format the logo code knows).
int LogoFormatKind(int formatCode);

struct LogoFontStyle {
    bool bold = false;
    bool synthetic = false;
};
// The style of a logo font from the document's font mode (0-3) and the
// object's flag bits 1, 2, 4 and 8.
LogoFontStyle ResolveLogoFontStyle(int fontMode, uint32_t objectFlags);
