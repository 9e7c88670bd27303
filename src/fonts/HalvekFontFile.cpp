/*
 * Parses Halvek printer font and logo files held in memory into a HalvekFontFile.
 * ReadHalvekFontFile finds the header and walks the character table, and its helpers fill one
 * shared font object step by step, so their order matters: the header settles the flags and
 * metrics that decode the entries, and the entries supply the references that locate the bitmaps.
 * A logo is laid out before its entries are read. The loaded flag is set only at the very end, so
 * an early return hands back a partly filled font marked as not loaded.
 */
#include "fonts/HalvekFontFile.h"

#include <algorithm>
#include <optional>

#include "fonts/FontFileHeader.h"
#include "fonts/HalvekLogoLayout.h"

namespace {

constexpr size_t kHalvekLabelBytes = 128;
constexpr size_t kHalvekHeaderBytes = 512;
constexpr size_t kHalvekLabelScanEnd = 1280;
// Bitmap sizes are multiples of 4 and the limit itself is refused, so the largest one accepted has
// 65528 bytes.
constexpr uint32_t kHalvekCellLimit = 65532;
constexpr uint32_t kMsgCorrupted = 10029;
constexpr uint32_t kMsgEncrypted = 14021;
constexpr uint32_t kMsgCellTooLarge = 14022;

bool IsOrientationLetter(char c) { return c == 'P' || c == 'L' || c == 'I' || c == 'J'; }

// Little-endian: bytes 0x34 0x12 give 0x1234. The casts prevent sign extension of bytes above
// 0x7F. There is no bounds check, so at + 1 must lie inside b.
uint16_t HalvekWord(std::string_view b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
int16_t HalvekShort(std::string_view b, size_t at) { return static_cast<int16_t>(HalvekWord(b, at)); }

uint8_t ReverseBits(uint8_t v)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (v & (1u << i))
            r = static_cast<uint8_t>(r | (0x80u >> i));
    return r;
}

// Where the header starts: after the label, the first 128-byte block that
// begins with an orientation letter (up to byte 1280).
std::optional<size_t> HalvekHeaderStart(std::string_view bytes, bool withLabel)
{
    if (!withLabel)
        return !bytes.empty() && IsOrientationLetter(bytes[0]) ? std::optional<size_t>(0) : std::nullopt;
    for (size_t at = kHalvekLabelBytes; at < kHalvekLabelScanEnd && at < bytes.size(); at += kHalvekLabelBytes)
        if (IsOrientationLetter(bytes[at]))
            return at;
    return std::nullopt;
}

size_t HalvekTableBytes(uint8_t lastCode, bool tenBytes)
{
    if (!tenBytes)
        return (size_t{lastCode} / 64 + 1) * 512;
    // Rounds up from the offset of the last byte used: code 50 ends at 509 and fits 512 bytes,
    // code 51 ends at 519 and needs 1024.
    return (size_t{lastCode} * 10 + 9) / 512 * 512 + 512;
}

void ReadHalvekHeader(std::string_view h, HalvekFontFile& f)
{
    const char orientation = h[0];
    f.landscape = orientation == 'L' || orientation == 'J';
    f.inverse = orientation == 'I' || orientation == 'J';
    const bool zeroMetrics = h.substr(8, 4) == std::string_view("\0\0\0\0", 4);
    // A logo flag from the label is kept; otherwise a second letter other than F or P, or zeros in
    // bytes 8 to 11, makes the file a logo.
    f.logo = f.logo || (h[1] != 'F' && h[1] != 'P') || zeroMetrics;
    f.fixedPitch = f.logo || h[1] == 'F';
    if (h[32] == 0)
        f.kind = 1;
    f.tenByteEntries = (static_cast<uint8_t>(h[46]) & 8) != 0;
    if (f.name.empty())
        f.name = std::string(h.substr(24, 6));
    f.identifier = std::string(h.substr(36, 10));
    f.cellHeight = std::max<int16_t>(HalvekShort(h, 4), 1);
    f.nominalWidth = std::max<int16_t>(HalvekShort(h, 6), 1);
    if (!f.logo) {
        f.baseline = HalvekShort(h, 8);
        f.lineSpacing = HalvekShort(h, 10);
        f.inverseShift = HalvekShort(h, 242);
        f.otherShift = HalvekShort(h, 244);
        // A size found from the name wins. Otherwise a header word of 12 gives 12 * 300 * 256 / 72
        // = 12800, or 50.0 in 24.8 fixed point. The product is 64 bits wide because a word of
        // 65535 would overflow 32.
        const int fromName = PointSizeFromFontName(f.name, f.cellHeight);
        f.size = fromName != 0 ? static_cast<uint32_t>(fromName * 256 / 6)
                               : static_cast<uint32_t>(uint64_t{HalvekWord(h, 2)} * 300 * 256 / 72);
        const bool bit7 = (static_cast<uint8_t>(h[255]) & 0x80) != 0;
        const bool bit6 = (static_cast<uint8_t>(h[254]) & 0x40) != 0;
        // Encrypted means that exactly one of the two bits is set.
        f.encrypted = bit7 != bit6;
    }
    f.lastCode = static_cast<uint8_t>(h[16]);
    f.defaultCode = static_cast<uint8_t>(h[17]);
    constexpr uint8_t kLayouts[4][2] = {{2, 0}, {6, 4}, {0, 6}, {4, 2}};
    // Indexes 0 to 3 stand for P, I, L and J; J sets both flags and takes {4, 2}.
    const int layout = (f.landscape ? 2 : 0) + (f.inverse ? 1 : 0);
    f.glyphLayout = {kLayouts[layout][0], kLayouts[layout][1]};
}

// Needs the header fields first. Codes must come in ascending order, because the first one with an
// advance or a reference fixes firstCode.
void ReadHalvekEntry(std::string_view entry, int code, HalvekFontFile& f)
{
    HalvekGlyph& g = f.glyphs[static_cast<size_t>(code)];
    const uint16_t v = HalvekWord(entry, 0);
    if (!f.logo)
        g.advance = HalvekShort(entry, f.tenByteEntries ? 8 : 6);
    // Bit 15 marks an entry without a bitmap, so its reference stays 0. In a font, a code other
    // than 32 whose advance equals the nominal width and whose low 15 bits are 4 loses its advance
    // too, and EnterHalvekCodes then skips it.
    if (v & 0x8000) {
        if (!f.logo && !(code == 32 || g.advance != f.nominalWidth || (v & 0x7FFF) != 4))
            g.advance = 0;
    } else {
        const HalvekBitmapSize size = HalvekEntryBitmapSize(entry, f.tenByteEntries);
        g.cellWidth = static_cast<int16_t>(f.landscape ? size.height : size.width);
        g.cellHeight = static_cast<int16_t>(f.landscape ? size.width : size.height);
        const int offset = static_cast<int16_t>(v);
        const int h = f.cellHeight;
        const int b = f.baseline;
        const int r = g.rowOffset;
        if (!f.landscape) {
            g.xOffset = 1;
            // With offset 10, row offset 0, baseline 3, cell height 24 and font height 40, the
            // result is 6, or 3 when inverse.
            g.yOffset = static_cast<int16_t>(f.inverse ? (h - b) - g.cellHeight - r - offset : r + offset - b - 1);
        } else {
            g.xOffset = static_cast<int16_t>(offset - (f.inverse ? f.inverseShift : f.otherShift));
            g.yOffset = static_cast<int16_t>(f.inverse ? r - b + 1 : f.lineSpacing - r - g.cellHeight);
        }
        uint32_t location = HalvekWord(entry, 2);
        if (f.tenByteEntries)
            location |= uint32_t{static_cast<uint8_t>(entry[4])} << 16;
        // Location 0 is valid, so 1 is added to let 0 mean no bitmap.
        g.reference = location + 1;
    }
    if (f.firstCode == 256 && (g.advance != 0 || g.reference != 0))
        f.firstCode = static_cast<int16_t>(code);
}

// Codes sharing the last code's bitmap are dropped and the last code
// becomes the default; a varying advance makes the font proportional.
void EnterHalvekCodes(HalvekFontFile& f)
{
    if (f.logo && f.logoRows)
        return;  // the layout entered the characters of the logo text
    if (f.logo) {
        for (HalvekGlyph& g : f.glyphs)
            g.defined = g.advance != 0 || g.reference != 0;
        return;
    }
    // The header's pitch letter is overridden here: the advances decide, leaving out that of the
    // last code.
    f.fixedPitch = true;
    const uint32_t lastReference = f.glyphs[f.lastCode].reference;
    for (int code = std::max<int>(f.firstCode, 1); code <= f.lastCode; ++code) {
        HalvekGlyph& g = f.glyphs[static_cast<size_t>(code)];
        if (g.advance == 0 && g.reference == 0)
            continue;
        if (code != f.lastCode && lastReference != 0 && g.reference == lastReference) {
            g.advance = 0;
            g.reference = 0;
            f.defaultCode = f.lastCode;
            continue;
        }
        g.defined = true;
        if (code != f.lastCode && g.advance != f.nominalWidth)
            f.fixedPitch = false;
    }
}

// The bitmaps after the table; false (with the message) on a bad one.
bool ReadHalvekBitmaps(std::string_view bytes, size_t bitmapsStart, HalvekFontFile& f, uint32_t& message)
{
    for (int code = std::max<int>(f.firstCode, 0); code <= f.lastCode; ++code) {
        HalvekGlyph& g = f.glyphs[static_cast<size_t>(code)];
        if (g.reference == 0 || g.cellWidth <= 0 || g.cellHeight <= 0)
            continue;
        const uint32_t count = HalvekBitmapBytes(g.cellWidth, g.cellHeight, f.landscape);
        if (count >= kHalvekCellLimit) {
            message = kMsgCellTooLarge;
            return false;
        }
        // Locations count 16-bit words from the end of the table: reference 4 lies 6 bytes in.
        const uint64_t at = uint64_t{bitmapsStart} + uint64_t{g.reference - 1} * 2;
        if (at > bytes.size() || bytes.size() - at < count) {
            message = kMsgCorrupted;
            return false;
        }
        const std::string_view raw = bytes.substr(static_cast<size_t>(at), count);
        g.bits.assign(raw.begin(), raw.end());
        ConvertHalvekBitOrder(g.bits, f.kind == 1);
        // Landscape glyphs had their shift applied in ReadHalvekEntry; the others get it here, on
        // top of the starting 1. An otherShift of 3 gives 1 - 3 = -2.
        if (!f.landscape)
            g.xOffset = static_cast<int16_t>(g.xOffset + (f.inverse ? f.inverseShift : -f.otherShift));
    }
    return true;
}

// Control classes, advances and cell widths of the table, which lay a
// logo's rows out before the glyphs are read.
HalvekLogoCodes HalvekTableCodes(std::string_view table, size_t entryBytes, const HalvekFontFile& f)
{
    HalvekLogoCodes codes;
    // The table must hold lastCode + 1 whole entries, which HalvekTableBytes allows for.
    for (int code = 0; code <= f.lastCode; ++code) {
        const std::string_view entry = table.substr(static_cast<size_t>(code) * entryBytes, entryBytes);
        const uint16_t v = HalvekWord(entry, 0);
        if (v & 0x8000)
            codes.classes[static_cast<size_t>(code)] = static_cast<uint8_t>(entry[0]);
        codes.advances[static_cast<size_t>(code)] = HalvekShort(entry, f.tenByteEntries ? 8 : 6);
        const HalvekBitmapSize size = HalvekEntryBitmapSize(entry, f.tenByteEntries);
        codes.widths[static_cast<size_t>(code)] = static_cast<int16_t>(f.landscape ? size.height : size.width);
    }
    return codes;
}

// Code 32 becomes a blank of the logo and the codes end at the highest one
// its text uses.
void FinishHalvekLogoCodes(HalvekFontFile& f, const HalvekLogoCodes& codes)
{
    if (f.firstCode == 0)
        f.firstCode = 32;
    const uint8_t highest = std::max(f.logoCodes[0], f.logoCodes[1]);
    if (highest != 0)
        f.lastCode = highest;
    HalvekGlyph& blank = f.glyphs[32];
    blank.reference = 0;
    blank.cellWidth = blank.cellHeight = 0;
    blank.defined = true;
    blank.advance = codes.advances[32] != 0 ? codes.advances[32] : f.nominalWidth;
}

}  // namespace

uint32_t HalvekBitmapBytes(int cellWidth, int cellHeight, bool landscape)
{
    const uint32_t w = static_cast<uint32_t>(std::max(cellWidth, 0));
    const uint32_t h = static_cast<uint32_t>(std::max(cellHeight, 0));
    // Stored rows run across the cell in landscape and down it otherwise: 20 by 30 takes 30 * 3 =
    // 90 bytes, rounded to 92, in landscape and 20 * 4 = 80 otherwise.
    const uint32_t raw = landscape ? h * ((w + 7) / 8) : w * ((h + 7) / 8);
    return (raw + 3) / 4 * 4;
}

HalvekBitmapSize HalvekEntryBitmapSize(std::string_view entry, bool tenBytes)
{
    const auto byte = [&](size_t at) { return static_cast<int>(static_cast<uint8_t>(entry[at])); };
    HalvekBitmapSize size;
    if (!tenBytes) {
        const int w = byte(4);
        const int t = byte(5);
        // Sizes are stored as the amount to take off a maximum: bytes 224 and 249 give 256 - 224 =
        // 32 wide and 1024 - 124 * 8 = 32 high.
        size.width = ((t & 1) ? 256 : 512) - w;
        size.height = 1024 - (t >> 1) * 8;
    } else {
        const int t = byte(5);
        const int w = byte(6);
        const int a = byte(7);
        // Bytes 0xC0, 240 and 0xFF give 2048 - 1016 - 1024 = 8 high and 1024 - 240 - 256 - 512 =
        // 16 wide.
        size.height = 2048 - (a >> 1) * 8 - ((t & 0x80) ? 1024 : 0);
        size.width = 1024 - w - ((a & 1) ? 256 : 0) - ((t & 0x40) ? 512 : 0);
    }
    return size;
}

void ConvertHalvekBitOrder(std::vector<uint8_t>& bits, bool olderOrder)
{
    if (!olderOrder) {
        for (size_t i = 0; i + 1 < bits.size(); i += 2)
            std::swap(bits[i], bits[i + 1]);
        return;
    }
    for (size_t i = 0; i + 3 < bits.size(); i += 4) {
        // Copied first because the group is rewritten in place: 01 02 03 04 becomes C0 20 80 40.
        // HalvekBitmapBytes rounds up to 4, so a glyph's bitmap leaves no bytes over.
        const uint8_t b0 = bits[i], b1 = bits[i + 1], b2 = bits[i + 2], b3 = bits[i + 3];
        bits[i] = ReverseBits(b2);
        bits[i + 1] = ReverseBits(b3);
        bits[i + 2] = ReverseBits(b0);
        bits[i + 3] = ReverseBits(b1);
    }
}

HalvekReadResult ReadHalvekFontFile(std::string_view bytes, bool withLabel, std::string_view labelName, bool labelLogo)
{
    HalvekReadResult result;
    HalvekFontFile& f = result.font;
    if (withLabel) {
        if (labelName.empty() || labelName.front() == ' ')
            return result;
        f.name = std::string(labelName);
        f.logo = labelLogo;
    }
    const std::optional<size_t> start = HalvekHeaderStart(bytes, withLabel);
    if (!start || bytes.size() - *start < kHalvekHeaderBytes)
        return result;
    const std::string_view header = bytes.substr(*start, kHalvekHeaderBytes);
    ReadHalvekHeader(header, f);
    // Reading goes on, since an encrypted font can still load; a later error replaces this
    // message.
    if (f.encrypted)
        result.message = kMsgEncrypted;

    const size_t tableStart = *start + kHalvekHeaderBytes;
    const size_t tableBytes = HalvekTableBytes(f.lastCode, f.tenByteEntries);
    // The header check above puts tableStart within the file, so the subtraction cannot wrap.
    if (bytes.size() - tableStart < tableBytes)
        return result;
    const size_t entryBytes = f.tenByteEntries ? 10 : 8;
    const HalvekLogoCodes codes = HalvekTableCodes(bytes.substr(tableStart, tableBytes), entryBytes, f);
    if (f.logo) {
        f.inkBlock = header[47] != 0;
        if (!LayoutLogoCharacters(header, codes, HalvekWord(header, 2), f)) {
            result.message = kMsgCorrupted;
            return result;
        }
    }
    // A logo, or a font whose table ends below code 16, is read from code 3, other fonts from code
    // 16.
    const int firstRead = (f.logo || f.lastCode < 16) ? 3 : 16;
    for (int code = firstRead; code <= f.lastCode; ++code)
        ReadHalvekEntry(bytes.substr(tableStart + static_cast<size_t>(code) * entryBytes, entryBytes), code, f);
    EnterHalvekCodes(f);
    if (f.logo && f.logoRows)
        FinishHalvekLogoCodes(f, codes);
    // A separate variable keeps the encrypted message in place when the bitmaps load.
    uint32_t message = 0;
    if (!ReadHalvekBitmaps(bytes, tableStart + tableBytes, f, message)) {
        result.message = message;
        return result;
    }
    // Doubled only now, because ReadHalvekEntry and EnterHalvekCodes compare advances with the
    // plain width.
    if (!f.fixedPitch)
        f.nominalWidth = static_cast<int16_t>(f.nominalWidth * 2);
    if (f.logo && f.inkBlock) {
        // The block number does not count the label: 3 gives byte 1536, or 1664 with a label. A
        // position past the end skips the inks, and the logo still loads.
        const size_t at = size_t{HalvekWord(header, 50)} * 512 + (withLabel ? kHalvekLabelBytes : 0);
        if (at < bytes.size())
            ReadHalvekLogoInks(bytes.substr(at), f);
    }
    result.loaded = true;
    return result;
}
