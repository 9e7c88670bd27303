#pragma once

// Where a logo's file lies, and the logos known only by a printer logo file
// (".LGP") that the resource set does not define.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
struct LogoFont;

// The file in the images folders, else the user's; the path unchanged when
// neither holds it.
CString FindPlacedLogoFile(CDravikDoc& doc, const CString& path);
// An existing ".LGP" file with data.
bool IsPrinterLogoFile(const CString& path);
// The orientation a logo file gives: 0 landscape, 1 portrait, 2 inverse
// landscape, 3 inverse portrait, as its header's letter says.
uint32_t LogoFileOrientation(const LogoFont& logo);
// A logo name the resource set does not know is entered from the ".LGP" file
// of that name in the images folders, as attaching that file does; true when
// it was.
bool DefineLogoFromSavedFile(CDravikDoc& doc, std::u16string_view name);
