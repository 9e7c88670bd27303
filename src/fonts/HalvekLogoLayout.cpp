/*
 * Decodes a logo header's row table into two ink texts and a placement for each character code,
 * and a separate block into ink names. LayoutLogoCharacters reads all rows before it changes `f`,
 * so a damaged row leaves `f` as it was. It then derives one line height from all rows, which
 * every glyph's row offset depends on, and fills texts and glyphs last. It reads `f.landscape` and
 * `f.inkBlock`, so both must be set before the call. ReadHalvekLogoInks works independently and
 * appends to `f.inks`.
 */
#include "fonts/HalvekLogoLayout.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "fonts/FontFileHeader.h"

namespace {

constexpr size_t kHalvekLogoHeaderBytes = 512;
// With the most rows allowed, the table ends at 84 + 32 * 8 = 340, inside the 512-byte header.
constexpr size_t kHalvekLogoRowTable = 84;
constexpr size_t kHalvekLogoMaxRows = 32;
constexpr size_t kHalvekLogoTextBytes = 224;
constexpr size_t kHalvekLogoInkBlockBytes = 2560;
constexpr size_t kHalvekLogoInkNameBytes = 75;
constexpr size_t kHalvekLogoNameLimit = 33;

// Low byte first. The casts to uint8_t keep a signed char of 0x80 or more from spreading its sign
// into the high byte. Nothing here checks the range: `at + 1` must lie inside `b`.
uint16_t HalvekLogoWord(std::string_view b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

struct HalvekLogoRow {
    int x = 0;
    int y = 0;
    int across = 0;                  // y in portrait, x in landscape
    int along = 0;
    std::vector<uint8_t> codes;      // the row's bytes up to its end
    int counting = 0;                // characters that are no control codes
};

bool IsHalvekControlClass(uint8_t c) { return c == 1 || c == 2 || c == 4 || c == 5 || c == 7; }

// A row's characters run from its offset to a code of class 2 (or code 1,
// which splits the logo text into lines); reaching byte 512 is damage.
bool ReadHalvekLogoRow(std::string_view header, size_t entry, const HalvekLogoCodes& codes, bool landscape,
                       HalvekLogoRow& row)
{
    row.x = static_cast<int16_t>(HalvekLogoWord(header, entry));
    row.y = static_cast<int16_t>(HalvekLogoWord(header, entry + 6));
    row.across = landscape ? row.x : row.y;
    row.along = landscape ? row.y : row.x;
    const int offset = static_cast<int16_t>(HalvekLogoWord(header, entry + 2));
    // Words of 0x8000 and above turn negative as int16_t and are refused here.
    if (offset < 0)
        return false;
    for (size_t at = static_cast<size_t>(offset);; ++at) {
        if (at >= kHalvekLogoHeaderBytes)
            return false;
        const uint8_t code = static_cast<uint8_t>(header[at]);
        if (code == 1 || codes.classes[code] == 2)
            return true;
        // Control codes stay in the list, because the layout acts on the ink switches among them,
        // but they are not counted. Rows that differ only in such codes therefore still compare as
        // equally long in HalvekLogoLineHeight.
        row.codes.push_back(code);
        if (!IsHalvekControlClass(codes.classes[code]))
            ++row.counting;
    }
}

// The largest distance across the lines between consecutive rows of equal
// length that lie further apart across than along, when enough pairs do.
int HalvekLogoLineHeight(const std::vector<HalvekLogoRow>& rows, int defaultHeight)
{
    size_t pairs = 0;
    int largest = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].counting != rows[i - 1].counting)
            continue;
        const int across = std::abs(rows[i].across - rows[i - 1].across);
        const int along = std::abs(rows[i].along - rows[i - 1].along);
        if (across > along) {
            ++pairs;
            largest = std::max(largest, across);
        }
    }
    // Two rows need one fitting pair, three rows need two. Equally long rows at 0, 40 and 90
    // across, with the same position along, give distances of 40 and 50, so the height is 50.
    const int height = rows.size() >= 2 && pairs * 2 >= rows.size() ? largest : defaultHeight;
    // The caller takes remainders by this height, so it must not be 0.
    return std::max(height, 1);
}

std::string HalvekLogoPositionTag(const HalvekLogoRow& row)
{
    // The comma tells the axes apart: "[40]" is x alone, "[,40]" is y alone. A row at 0,0 gets no
    // tag.
    if (row.x != 0 && row.y != 0)
        return "[" + std::to_string(row.x) + "," + std::to_string(row.y) + "]";
    if (row.x != 0)
        return "[" + std::to_string(row.x) + "]";
    if (row.y != 0)
        return "[," + std::to_string(row.y) + "]";
    return {};
}

// Room is kept for the closing 0 byte.
void AppendHalvekLogoByte(std::string& text, char c)
{
    // Bytes beyond the 223rd are dropped without an error; the 0 pushed directly at the end of the
    // layout then makes 224.
    if (text.size() + 1 < kHalvekLogoTextBytes)
        text.push_back(c);
}
void AppendHalvekLogoBytes(std::string& text, std::string_view bytes)
{
    for (char c : bytes)
        AppendHalvekLogoByte(text, c);
}

// Removes trailing blanks of a decoded catalogue name.
std::string HalvekLogoCatalogue(std::string name)
{
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// A length byte (at most 33 used) and the text, when it lies in the block.
std::string HalvekLogoCountedName(std::string_view block, size_t at)
{
    if (at >= block.size())
        return {};
    const size_t length = std::min<size_t>(static_cast<uint8_t>(block[at]), kHalvekLogoNameLimit);
    // When the length byte is the block's last, substr starts exactly at the block's size, which
    // is allowed and gives an empty name.
    return std::string(block.substr(at + 1, std::min(length, block.size() - at - 1)));
}

std::string HalvekLogoInkName(const HalvekLogoInk& ink)
{
    std::string name;
    if (!ink.catalogue.empty())
        name = ink.catalogue + ".";
    if (!ink.palette.empty())
        name += ink.palette + ".";
    else if (!name.empty())
        name += ".";
    // An empty palette after a catalogue still gets its dot, so the colour stays the third part:
    // "CAT..RED". Without both, the name is just "RED".
    name += ink.colour;
    return name.substr(0, kHalvekLogoInkNameBytes);
}

}  // namespace

bool LayoutLogoCharacters(std::string_view header, const HalvekLogoCodes& codes, uint16_t defaultLineHeight,
                          HalvekFontFile& f)
{
    // The low 13 bits give the table's length in bytes, at 8 bytes a row: 0x2018 leaves 24, so
    // three rows.
    const size_t rowCount = std::min<size_t>((HalvekLogoWord(header, 20) & 0x1FFF) / 8, kHalvekLogoMaxRows);
    std::vector<HalvekLogoRow> rows(rowCount);
    for (size_t i = 0; i < rowCount; ++i)
        if (!ReadHalvekLogoRow(header, kHalvekLogoRowTable + i * 8, codes, f.landscape, rows[i]))
            return false;
    f.logoRows = rowCount != 0;
    if (!f.logoRows)
        return true;
    const int lineHeight = HalvekLogoLineHeight(rows, defaultLineHeight);
    // A single class 1 code in any row makes every row start with a byte 2, the first row
    // included, so all rows are searched before any text is written.
    bool marked = false;
    for (const HalvekLogoRow& row : rows)
        for (uint8_t code : row.codes)
            marked = marked || codes.classes[code] == 1;

    // The characters stand by their row offsets; no grid columns place them.
    int widest = 0;
    std::array<std::string, 2>& texts = f.logoTexts;
    for (const HalvekLogoRow& row : rows) {
        const std::string tag = HalvekLogoPositionTag(row);
        AppendHalvekLogoBytes(texts[0], tag);
        if (f.inkBlock)
            AppendHalvekLogoBytes(texts[1], tag);
        if (f.inkBlock)
            AppendHalvekLogoByte(texts[0], 13);
        if (marked)
            AppendHalvekLogoByte(texts[0], 2);
        int ink = 0;
        for (uint8_t code : row.codes) {
            const uint8_t kind = codes.classes[code];
            // This must come before the control class test, which would skip class 4 altogether.
            // Without an ink block, code 12 also selects ink 0, so that all characters land in the
            // first text.
            if (kind == 4 && (code == 12 || code == 13)) {
                ink = code == 12 && f.inkBlock ? 1 : 0;
                continue;
            }
            if (IsHalvekControlClass(kind))
                continue;
            HalvekGlyph& g = f.glyphs[code];
            // The remainder keeps the sign of `across`, so the height is added and the remainder
            // taken again: -5 with a height of 40 gives 35. A code used in several rows keeps the
            // offset and ink of its last use.
            g.rowOffset = static_cast<int16_t>(((row.across % lineHeight) + lineHeight) % lineHeight);
            g.slot = static_cast<uint8_t>(ink);
            g.defined = true;
            AppendHalvekLogoByte(texts[static_cast<size_t>(ink)], static_cast<char>(code));
            f.logoCodes[static_cast<size_t>(ink)] = std::max(f.logoCodes[static_cast<size_t>(ink)], code);
            widest = std::max<int>(widest, codes.advances[code]);
        }
        if (f.inkBlock)
            AppendHalvekLogoByte(texts[1], 12);
    }
    texts[0].push_back('\0');
    if (f.inkBlock)
        texts[1].push_back('\0');
    // Two signed 16-bit positions can lie up to 65535 apart, so the height is capped before it is
    // narrowed.
    f.cellHeight = static_cast<int16_t>(std::min(lineHeight, 0x7FFF));
    f.lineSpacing = f.cellHeight;
    f.nominalWidth = static_cast<int16_t>(std::max(widest, 1));
    return true;
}

void ReadHalvekLogoInks(std::string_view block, HalvekFontFile& f)
{
    block = block.substr(0, std::min(block.size(), kHalvekLogoInkBlockBytes));
    if (block.empty())
        return;
    const size_t count = static_cast<uint8_t>(block[0]);
    size_t entry = 2;
    // The count byte may promise more than the block holds; reading ends at the first entry whose
    // three words do not fit.
    for (size_t i = 0; i < count && entry + 6 <= block.size(); ++i) {
        const size_t catalogue = HalvekLogoWord(block, entry);
        const size_t palette = HalvekLogoWord(block, entry + 2);
        const size_t colour = HalvekLogoWord(block, entry + 4);
        HalvekLogoInk ink;
        // Offsets count from the start of the entry, and 0 means that the part is absent. The
        // catalogue takes two words, hence the 4 bytes.
        if (catalogue != 0 && entry + catalogue + 4 <= block.size())
            ink.catalogue = HalvekLogoCatalogue(DecodeLabelName(HalvekLogoWord(block, entry + catalogue)) +
                                                DecodeLabelName(HalvekLogoWord(block, entry + catalogue + 2)));
        if (palette != 0)
            ink.palette = HalvekLogoCountedName(block, entry + palette);
        size_t colourLength = 0;
        if (colour != 0 && entry + colour + 3 <= block.size()) {
            ink.flag = (static_cast<uint8_t>(block[entry + colour]) & 2) != 0;
            colourLength = static_cast<uint8_t>(block[entry + colour + 2]);
            ink.colour = HalvekLogoCountedName(block, entry + colour + 2);
        }
        if (f.inks.size() < 2)
            f.inkNames[f.inks.size()] = HalvekLogoInkName(ink);
        f.inks.push_back(std::move(ink));
        // The next entry starts four bytes past the colour's text: from entry 2, an offset of 40
        // and a length of 5 lead to 54. The full length byte counts here, even where the name was
        // cut to 33.
        entry += colour + 7 + colourLength;
    }
}
