#pragma once

// The colour of the document's default ink, as the colour table packs RGB
// values (0x00BBGGRR): the ink the document names, else the resource set's,
// else "RED" when the catalogue has it, else the palette's highlight ink.
// Empty when the ink shows no colour.

#include <cstdint>
#include <optional>

struct OrvexDoc_struct;

std::optional<uint32_t> GetDocDefaultInkRgb(OrvexDoc_struct& doc);
