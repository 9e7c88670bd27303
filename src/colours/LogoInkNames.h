#pragma once

// Ink names of logos ("catalogue.palette.ink", "palette.ink" or "ink"), the
// colour words that stand in for an ink no catalogue defines, and the
// reversal of the text runs of logos that read right to left.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct OrvexDoc_struct;

// Catalogue, palette and ink parts in split order; at most 74 bytes each.
using DottedNameParts = std::array<std::string, 3>;

// Every run of blanks becomes one blank.
std::string SqueezeBlanks(std::string_view text);
// Splits at periods, each part trimmed and squeezed; the number of periods
// (3 after 7004, which stops the split; 7005 stops it at a part too long).
int SplitDottedName(OrvexDoc_struct& doc, std::string_view name, DottedNameParts& parts);
struct InkNameParts {
    std::string catalogue;
    std::string palette;
    std::string ink;
};
// The parts of an ink name; empty where the name has fewer.
InkNameParts SplitInkName(OrvexDoc_struct& doc, std::string_view name);
// An ink name resolved against the document's ink catalogues.
struct InkReference {
    uint16_t catalogue = 0;  // indices in the document's tables
    uint16_t palette = 0;
    uint16_t ink = 0;
    bool catalogueGiven = false;
    bool paletteGiven = false;
    bool inkGiven = false;
    std::string inkText;  // the ink as messages name it ("palette.ink", ...)
    std::optional<uint32_t> colour;  // when a catalogue defines the ink
};
// Selects the named catalogue and palette (made current, added when new)
// and looks the ink up; an ink no catalogue defines is reported: 7025 when
// the set's printer is no highlight-colour printer, else 7006.
InkReference ResolveInkName(OrvexDoc_struct& doc, std::string_view name);
// The colour (0xRRGGBB) of the first colour word found in the upper-cased
// name: YELLOW, CYAN, MAGENTA, GREEN, BLUE, RED, GRAY, BLACK, WHITE; black
// when none is.
uint32_t LogoColourFromWords(std::u16string_view name);
// The text with every run of ordinary codes (3 to 127, not starting a tag)
// reversed in place; codes 0 to 2, codes of 128 and more and position tags
// ("[" and a digit, "," or "]", through "]") stay where they are.
std::string ReverseLogoTextRuns(std::string_view text);
