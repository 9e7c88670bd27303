#pragma once

// Translate map files: per character position (0..255) the code of the
// font file that supplies it, with an optional title, code set and glyph
// names. 8-bit text, read by lines.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
class FontConversion;

inline constexpr size_t kTranslateTitleLimit = 70;
inline constexpr size_t kTranslateNameLimit = 8;
inline constexpr size_t kTranslateNameCount = 256;

struct TranslateMap {
    std::array<uint8_t, 256> codes{};  // position -> source code; unwritten positions 0
    CString title;
    std::optional<uint8_t> codeSet;    // 0 ASCII, 1 EBCDIC, when the file says
    std::vector<CString> names;        // after "NAMES", upper case
};

// The map of the text; `badDigit` (when given) receives the first value that
// does not start with a digit of its base: the message number (9044 hex,
// 9045 decimal, 9046 octal) and the character.
struct TranslateMapDigitError {
    uint32_t id = 0;
    char character = 0;
};
TranslateMap ParseTranslateMap(std::string_view text, TranslateMapDigitError* badDigit = nullptr);

// Reads the file (a name without a folder is taken from the program
// folder). A missing file reports 10045 and another failure 10002, both
// giving nothing; a bad digit is reported once.
std::optional<TranslateMap> ReadTranslateMap(OrvexDoc_struct& doc, std::u16string_view fileName);

// Reads the map and remaps the slots' codes: each position takes the code
// of the file the map names, with its slot. The map's title, code set and
// names go to the conversion; the snapshot's code range follows. An empty
// name does nothing; false when the map could not be read (nothing changed).
bool ApplyTranslateMap(FontConversion& conversion, OrvexDoc_struct& doc, std::u16string_view fileName);
// Before a load into slot 0 (other slots do nothing): every position
// defined, the map of the conversion options applied, and the positions the
// map leaves without a glyph undefined again.
void ApplyFontTranslateMap(FontConversion& conversion, OrvexDoc_struct& doc, int slot);
