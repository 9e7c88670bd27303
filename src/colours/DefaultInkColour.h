#pragma once

// The colour of the document's default ink, as the colour table packs RGB
// values (0x00BBGGRR).
// TODO(colours): the ink is named by the document's default ink, else the
// resource set's, else "RED" (or the highlight ink the palette offers) and
// its colour is read from the ink catalogue; until the catalogue reader is
// built no ink colour is known and the result is empty.

#include <cstdint>
#include <optional>

struct OrvexDoc_struct;

std::optional<uint32_t> GetDocDefaultInkRgb(OrvexDoc_struct& doc);
