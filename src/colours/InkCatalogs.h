#pragma once

// Named spot inks of highlight-colour documents: the ink catalogue files
// ("<name>.ICF" in the program folder) that define them, the colour names
// that stand for a value without a file, and the colour an ink shows on
// the screen.

#include <cstdint>
#include <optional>
#include <string_view>

#include "colours/ink_definition.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

struct InkLookup {
    uint32_t value = 0;  // packed RGB or CMYK; 0 when the ink is not defined
    uint16_t flags = 0;  // the forms found (kInk...)
    ink_definition definition;
};

// Looks the ink up in the palette of the catalogue (each name, when empty,
// taken from the resource set, else the document's defaults). Unless
// quiet, an ink that is not there is reported (7023).
InkLookup LoadInkCatalog(OrvexDoc_struct& doc, std::u16string_view catalog, std::u16string_view palette,
                         std::u16string_view ink, bool quiet);

// A colour name such as "R255G000B000C050" or "C000M064Y064K000".
struct ColourName {
    int red = 0, green = 0, blue = 0;
    int cyan = 0, magenta = 0, yellow = 0, black = 0;
    int tint = 0;
    bool cmyk = false;
};
std::optional<ColourName> ParseColorDefinition(const OrvexDoc_struct& doc, std::u16string_view name);
bool LooksLikeColorName(std::u16string_view name);

// The packed value of the ink (looked up quietly); the value of a colour name.
uint32_t InkValueByName(OrvexDoc_struct& doc, std::u16string_view catalog, std::u16string_view palette,
                        std::u16string_view ink);
// The ink's colour on the screen; 0x80000000 when it has no form that shows.
uint32_t InkColorToRgb(OrvexDoc_struct& doc, std::u16string_view catalog, std::u16string_view palette,
                       std::u16string_view ink);

struct InkClass {
    bool basic = false;  // one pure colour, black or white
    bool full = false;   // solid black
    bool empty = false;  // white
};
InkClass ClassifyInkDefinition(const ink_definition& definition);

// The name of the first full-coverage ink of the document's palette.
std::optional<CString> FindBlackInkName(OrvexDoc_struct& doc);
// The palette's first basic ink that is not black; "RED" when none.
CString PickHighlightInkName(OrvexDoc_struct& doc, std::u16string_view catalog, std::u16string_view palette);
