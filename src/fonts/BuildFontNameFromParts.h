#pragma once

// The document font name that a face, a style name, a size text and an
// orientation name describe, as the font exchange composes it.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// "Landscape" 0, "Portrait" 1, "Inv-Landscape" or "Inverse Landscape" 2,
// anything else 3.
int OrientationCodeOfName(std::u16string_view name);

// "Italic" 1, "Bold" 2, "Bold-Italic" 3, "Light" 4, "Light-Italic" 5, else 0.
int SixLetterStyleCode(std::u16string_view style);

// A known font of the document gives its point-size name (size 12 when the
// text is empty; no orientation suffix for printer family 2), a family of
// the document its six-letter name. None when the face is neither.
std::optional<CString> BuildFontNameFromParts(OrvexDoc_struct& doc, std::u16string_view face, std::u16string_view style,
                                              std::u16string_view size, std::u16string_view orientation);
