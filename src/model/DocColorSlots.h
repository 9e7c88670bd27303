#pragma once

// The slots of the document colour table: creating, finding and reading
// them, the palette and catalogue name lists and the qualified ink names.
// Done in colours/, which knows the ink catalogues and colour forms.

#include <cstdint>
#include <span>

#include "model/doc_color_table.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// New slot number, or -1 (message 7011) when the table is full.
int CreateDocColorSlot(OrvexDoc_struct& doc, uint32_t value, int tint, bool cmyk);
// First slot of that form, value and tint (a tint below 1 matches only 0), or -1.
int FindDocColor(const OrvexDoc_struct& doc, uint32_t value, int tint, bool cmyk);
// Refers `ref` to the slot of the colour, adding it when needed; tint -1
// leaves the slot's tint alone. True when the colour is not black.
// With the table full the nearest existing slot of the form is used and
// left as it is.
bool FindOrAddDocColor(OrvexDoc_struct& doc, bool compactFirst, uint32_t value, ColorReference& ref, int tint,
                       bool cmyk);
// The slot's colour as RGB; raw keeps a CMYK slot's stored value.
uint32_t GetDocColorValue(const OrvexDoc_struct& doc, ColorReference ref, bool raw);
bool IsDocColorWhite(const OrvexDoc_struct& doc, int slot);
bool IsDocColorCmyk(const OrvexDoc_struct& doc, int slot);
int GetDocColorTint(const OrvexDoc_struct& doc, int slot);
int GetDocColorAttribute(const OrvexDoc_struct& doc, int slot);
int GetDocColorSlotValue(const OrvexDoc_struct& doc, int slot, int& tint, int& attribute);
inline bool ColorTableEnabled() { return true; }
inline bool ColorOutputEnabled(bool /*force*/) { return true; }

void AddCatalogName(OrvexDoc_struct& doc, std::u16string_view name, ColorReference& ref, int slot);
void AddPaletteName(OrvexDoc_struct& doc, std::u16string_view name, ColorReference& ref, int slot);

// Index of the first entry equal to the name (case-sensitive) among
// `count` fixed entries of `entryChars` characters, or -1.
int FindNameInList(const char16_t* list, int entryChars, int count, std::u16string_view name);
inline bool IsBlackOrWhiteRgb(uint32_t value) { return value == kRgbBlack || value == kRgbWhite; }

// catalogue.palette.ink, catalogue..ink, palette.ink or ink[Cnnn] (at most 74 characters).
CString FormatInkQualifiedName(const OrvexDoc_struct& doc, int slot, std::u16string_view defaultCatalog,
                               std::u16string_view defaultPalette);
CString ComposeInkQualifiedName(std::u16string_view catalog, std::u16string_view palette, std::u16string_view ink);
CString FormatTintSuffix(int tint);

// "R%03uG%03uB%03u" or "C%03uM%03uY%03uK%03u" of a value.
CString ColorSlotName(uint32_t value, bool cmyk);

// Black in slot 0 and white in slot 1 (CMYK when the preferences choose the
// CMYK model), once per document; the document's AddDefaultColors.
void AddDefaultDocColors(OrvexDoc_struct& doc);
