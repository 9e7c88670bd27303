#pragma once

// The colour wells of the underline and tab dialogs: a press on the well's
// button picks a colour in the program's colour selection dialog, which
// the well then hands to its dialog as the well's colour message would.

#include <cstdint>
#include <optional>

class CWnd;

// The colour chosen (RGB), or nothing after Cancel. In the CMYK colour
// selector mode ("CMYK Color Selector" of the preferences) the dialog opens
// on its CMYK page.
std::optional<uint32_t> PickWellColour(CWnd* parent, uint32_t colour);
