#pragma once

// The colour of the document's default ink, as the colour table packs RGB
// values (0x00BBGGRR): the ink the document names, else the resource set's,
// else "RED" when the catalogue has it, else the palette's highlight ink.
// Empty when the ink shows no colour.
// Looked up in the ink catalogues (colours/); declared here because objects
// take the ink when they are set up.

#include <cstdint>
#include <optional>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

std::optional<uint32_t> GetDocDefaultInkRgb(OrvexDoc_struct& doc);

// The catalogue, palette and default ink of a highlight-colour document: its
// own defaults, else the resource set's, else "DFAULT" (the ink, failing
// both, the palette's highlight ink). All three empty in other documents.
struct InkCatalogNames {
    CString catalog;
    CString palette;
    CString ink;
};
InkCatalogNames GetInkCatalogNames(OrvexDoc_struct& doc);
