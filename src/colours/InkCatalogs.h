#pragma once

// Ink catalogue services the colour table calls.
// TODO(colours): the catalogue reader (".ICF" files, palettes, ink
// definitions) comes with the ink catalogue work; until then no catalogue is
// read and no black ink is known.

#include <optional>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// The name of the black ink of the current palette, when a catalogue gives one.
std::optional<CString> FindBlackInkName(OrvexDoc_struct& doc);
