#pragma once

// Halvek printer font and logo files: an optional 128-byte label block, a
// 512-byte header, a table of 8- or 10-byte character entries and the
// character bitmaps. Every offset and size the file gives is checked
// against the file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct HalvekGlyph {
    int16_t cellWidth = 0;
    int16_t cellHeight = 0;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    int16_t advance = 0;
    uint32_t reference = 0;       // bitmap location + 1; 0 none
    bool defined = false;         // entered as a character of the font
    uint8_t slot = 0;             // a logo's second ink: 1
    int16_t rowOffset = 0;        // a logo character's offset within its grid line
    std::vector<uint8_t> bits;    // rows of the stored bitmap, in the newer bit order
};

// One ink of a logo's ink block, for the frame's logo colour list.
struct HalvekLogoInk {
    std::string catalogue;        // at most 6 characters
    std::string palette;          // UTF-8, at most 33 bytes
    std::string colour;           // UTF-8, at most 33 bytes
    bool flag = false;
};

struct HalvekFontFile {
    uint8_t kind = 2;             // 1 when the glyph bits are in the older order
    std::string name;             // label name or header bytes 24-29
    std::string identifier;       // header bytes 36-45
    bool landscape = false;
    bool inverse = false;
    bool logo = false;
    bool fixedPitch = false;
    bool tenByteEntries = false;
    bool encrypted = false;       // shown as not displayable
    int16_t cellHeight = 1;
    int16_t nominalWidth = 1;
    int16_t baseline = 0;
    int16_t lineSpacing = 0;
    int16_t inverseShift = 0;     // baseline shift of the inverse orientations
    int16_t otherShift = 0;
    uint8_t lastCode = 0;
    uint8_t defaultCode = 0;
    int16_t firstCode = 256;      // 256: none
    uint32_t size = 0;            // 24.8 fixed point, 1/1200 inch
    std::array<uint8_t, 2> glyphLayout{};
    std::array<HalvekGlyph, 256> glyphs;
    // A logo laid out from its row table: the texts of the first and second
    // ink (each ending with a 0 byte) and the highest code each uses.
    bool logoRows = false;
    std::array<std::string, 2> logoTexts;
    std::array<uint8_t, 2> logoCodes{};
    bool inkBlock = false;
    std::vector<HalvekLogoInk> inks;
    std::array<std::string, 2> inkNames{"DFAULT.DFAULT.BLACK", ""};
};

struct HalvekReadResult {
    bool loaded = false;
    // 0; 10029 corrupted; 14021 encrypted (still loaded); 14022 a cell too large.
    uint32_t message = 0;
    HalvekFontFile font;
};

// Reads the file's bytes; `labelName` (six characters) is given when the
// loader found a label block.
HalvekReadResult ReadHalvekFontFile(std::string_view bytes, bool withLabel, std::string_view labelName = {},
                                    bool labelLogo = false);

// Bytes of a stored bitmap: rows of whole bytes, rounded up to 4.
uint32_t HalvekBitmapBytes(int cellWidth, int cellHeight, bool landscape);
// Bitmap width and height of an 8- or 10-byte entry.
struct HalvekBitmapSize {
    int width = 0;
    int height = 0;
};
HalvekBitmapSize HalvekEntryBitmapSize(std::string_view entry, bool tenBytes);
// Into the newer order: the bytes of every 16-bit word swapped; the older
// order takes four bytes as 2, 3, 0, 1 with every byte's bits reversed.
void ConvertHalvekBitOrder(std::vector<uint8_t>& bits, bool olderOrder);
