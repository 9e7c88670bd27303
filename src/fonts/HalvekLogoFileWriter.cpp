#include "fonts/HalvekLogoFileWriter.h"

#include <algorithm>

namespace {

constexpr size_t kHalvekWriterHeaderBytes = 512;
constexpr size_t kHalvekWriterEntryBytes = 10;
constexpr uint32_t kHalvekWriterMaxLocation = 0xFFFFFF;
constexpr uint32_t kHalvekWriterCellLimit = 65532;
constexpr int kHalvekWriterMaxSide = 1024;

void PutHalvekWord(std::string& b, size_t at, uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

char HalvekOrientationLetter(const HalvekFontFile& f)
{
    if (f.landscape)
        return f.inverse ? 'J' : 'L';
    return f.inverse ? 'I' : 'P';
}

std::string HalvekLogoHeader(const HalvekFontFile& f)
{
    std::string h(kHalvekWriterHeaderBytes, '\0');
    h[0] = HalvekOrientationLetter(f);
    h[1] = 'L';  // neither fixed nor proportional: a logo; its metrics stay 0
    PutHalvekWord(h, 4, static_cast<uint16_t>(f.cellHeight));
    PutHalvekWord(h, 6, static_cast<uint16_t>(f.nominalWidth));
    h[16] = static_cast<char>(f.lastCode);
    h[17] = static_cast<char>(f.defaultCode);
    std::string name = f.name.substr(0, 6);
    name.resize(6, ' ');
    h.replace(24, 6, name);
    h[32] = 1;  // the newer bit order
    std::string identifier = f.identifier.substr(0, 10);
    identifier.resize(10, ' ');
    h.replace(36, 10, identifier);
    h[46] = 8;  // 10-byte entries: bitmap locations beyond 128 KB
    return h;
}

// The entry's sizes as HalvekEntryBitmapSize decodes them.
bool PutHalvekEntrySize(std::string& e, int width, int height)
{
    if (width < 1 || width > kHalvekWriterMaxSide || height < 8 || height > kHalvekWriterMaxSide || height % 8 != 0)
        return false;
    // height = 2048 - (a >> 1) * 8 - 1024 with bit 7 of t;
    // width = 1024 - w - 256 (bit 0 of a) - 512 (bit 6 of t) when it fits.
    uint8_t t = 0x80;
    uint8_t a = static_cast<uint8_t>(((kHalvekWriterMaxSide - height) / 8) << 1);
    int w = kHalvekWriterMaxSide - width;
    if (w >= 512) {
        t |= 0x40;
        w -= 512;
    }
    if (w >= 256) {
        a |= 1;
        w -= 256;
    }
    e[5] = static_cast<char>(t);
    e[6] = static_cast<char>(w);
    e[7] = static_cast<char>(a);
    return true;
}

// The entry's offset word that the reader turns back into the glyph's
// offset (logos have no baseline or shifts).
int HalvekEntryOffset(const HalvekFontFile& f, const HalvekGlyph& g)
{
    if (f.landscape)
        return g.xOffset;
    return f.inverse ? f.cellHeight - g.cellHeight - g.yOffset : g.yOffset + 1;
}

}  // namespace

std::optional<std::string> WriteHalvekLogoBytes(const HalvekFontFile& font)
{
    std::string bytes = HalvekLogoHeader(font);
    const size_t tableBytes = (size_t{font.lastCode} * kHalvekWriterEntryBytes + 9) / 512 * 512 + 512;
    std::string table(tableBytes, '\0');
    // Codes without a glyph say so in their entry's top bit.
    for (size_t at = 0; at + kHalvekWriterEntryBytes <= tableBytes; at += kHalvekWriterEntryBytes)
        PutHalvekWord(table, at, 0x8000);
    std::string bitmaps;
    for (int code = 3; code <= font.lastCode; ++code) {
        const HalvekGlyph& g = font.glyphs[static_cast<size_t>(code)];
        if (g.bits.empty() || g.cellWidth <= 0 || g.cellHeight <= 0)
            continue;
        const uint32_t count = HalvekBitmapBytes(g.cellWidth, g.cellHeight, font.landscape);
        const uint32_t location = static_cast<uint32_t>(bitmaps.size() / 2);
        if (count >= kHalvekWriterCellLimit || location > kHalvekWriterMaxLocation || g.bits.size() > count)
            return std::nullopt;
        const int offset = HalvekEntryOffset(font, g);
        if (offset < 0)
            return std::nullopt;  // the entry's top bit would mean "no bitmap"
        std::string entry(kHalvekWriterEntryBytes, '\0');
        // The stored bitmap's own sides: sideways in portrait.
        const int storedWidth = font.landscape ? g.cellHeight : g.cellWidth;
        const int storedHeight = font.landscape ? g.cellWidth : g.cellHeight;
        if (!PutHalvekEntrySize(entry, storedWidth, storedHeight))
            return std::nullopt;
        PutHalvekWord(entry, 0, static_cast<uint16_t>(offset));
        PutHalvekWord(entry, 2, static_cast<uint16_t>(location & 0xFFFF));
        entry[4] = static_cast<char>(location >> 16);
        table.replace(static_cast<size_t>(code) * kHalvekWriterEntryBytes, kHalvekWriterEntryBytes, entry);
        std::vector<uint8_t> stored = g.bits;
        stored.resize(count, 0);
        ConvertHalvekBitOrder(stored, false);  // swapping the bytes of each word undoes itself
        bitmaps.append(stored.begin(), stored.end());
    }
    bytes += table;
    bytes += bitmaps;
    return bytes;
}
