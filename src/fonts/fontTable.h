#pragma once

// A row of the font catalogue and of the font dialogs' lists: a font or
// family name and where it comes from.

#include <cstdint>

// Kind codes of catalogue rows.
inline constexpr int32_t kCatalogDeviceFont = 2;
inline constexpr int32_t kCatalogTrueType = 4;
inline constexpr int32_t kCatalogPostScriptBit = 16;
inline constexpr int32_t kCatalogPostScriptDisplay = 18;   // display font of the PostScript font map
inline constexpr int32_t kCatalogRegisteredDevice = 32;    // device font with a TrueType or OpenType file
inline constexpr int32_t kCatalogDocumentFamily = 64;
inline constexpr int32_t kCatalogDocumentFont = 128;

struct fontTable {
    char16_t name[100] = {};
    int32_t kind = 0;
};
static_assert(sizeof(fontTable) == 204);
