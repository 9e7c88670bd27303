#pragma once

// The device fonts of the screen: listed once by the first document that
// loads a resource set, then entered into every document's font tables.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text/CString.h"
#include "model/font_definition.h"
#include "model/resource_font_record.h"

class CDC;
struct OrvexDoc_struct;
namespace platform {
struct InstalledFontFamily;
}

// Entry kinds: the font type of a listed font (1 raster, 2 device, 4
// TrueType), 16 a PostScript name standing for its Windows family, 18 a
// PostScript name found installed, 2 one not found.
inline constexpr int32_t kDeviceFontAlias = 16;
inline constexpr int32_t kDeviceFontInstalled = 18;
inline constexpr int32_t kDeviceFontNotFound = 2;
inline constexpr uint32_t kDeviceFontRecordKind = 0x11FFFF;

struct device_font_entry {
    font_definition definition;
    resource_font_record record;
    uint16_t widths[256] = {};
    int32_t kind = 0;
    uint8_t reserved[144] = {};
};
static_assert(sizeof(device_font_entry) == 1520);

// The application's list, and the document whose current font it fills.
struct DeviceFontList {
    std::vector<device_font_entry> entries;
    OrvexDoc_struct* fillingDocument = nullptr;
    // Where the measured families are kept for the next run (the program's
    // list: DeviceFontCachePath()); empty: measured every time.
    CString cacheFile;
};

// Fills the list once (when device fonts are in use) and enters it into the
// document, once per document. `dc` may be null (the screen).
void EnumerateDeviceFonts(CDC* dc, DeviceFontList& list, OrvexDoc_struct& doc);
// One listed family measured on a device context of its own (any thread may
// call it); nullopt when its face cannot be measured.
std::optional<device_font_entry> MeasureDeviceFont(const platform::InstalledFontFamily& font, int fontType);
// One listed family of the given font type; skipped fonts leave the list
// unchanged. Always 1 (go on).
int DeviceFontCallback(const platform::InstalledFontFamily& font, int fontType, DeviceFontList& list);
// The standard PostScript families under their Windows families' metrics.
void AddStandardFontAliases(DeviceFontList& list, int aliasMode);
// The barcode faces the output run draws as bars, where their fonts are not
// installed, under the default face's metrics: a text can take one and the
// form keeps it.
void AddBarcodeFaceAliases(DeviceFontList& list);
void AddDeviceFontsToDocument(OrvexDoc_struct& doc, const std::vector<device_font_entry>& entries);

// Clears the current font definition, its widths and the font statement.
void ResetFontDefinition(OrvexDoc_struct& doc);
// The current font definition and widths become the font statement, under
// the name of its portrait form.
void TakeFontDefinition(OrvexDoc_struct& doc, const CString& name);
