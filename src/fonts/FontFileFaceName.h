#pragma once

// The face name a font file gives itself.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

// For TrueType, OpenType, Type 1 (".PFM" through its ".PFB") and bitmap
// ".FON" files; nothing for other extensions or an unreadable file.
std::optional<CString> ReadFontFileFaceName(std::u16string_view path);

// The face name without a final " (TrueType)" or " (OpenType)".
CString StripFontTypeSuffix(std::u16string_view face);
