#include "resources/PrinterLogoFile.h"

#include <algorithm>

#include "core/FileNames.h"
#include "fonts/FontInfoFile.h"
#include "model/font_record.h"
#include "fonts/HalvekLogoFileWriter.h"
#include "fonts/PrinterFontFileLoad.h"
#include "platform/text/CodePage.h"
#include "platform/text/CaseMapping.h"
#include "model/Dictionary_record.h"
#include "resources/LogoTextLayout.h"
#include "model/NameDictionary.h"
#include "resources/ResourceNameRecords.h"

namespace {

int PrinterLogoFileRoundUp8(int v) { return (v + 7) / 8 * 8; }

// Where the glyph's top row lies in its line: its placement by the text
// layout, kept as the file's glyph offset.
int PrinterLogoGlyphTop(const LogoFont& logo, const LogoGlyph& g) { return logo.lineHeight - g.height - g.verticalOffset; }

// Each glyph is kept sideways: a stored row per column, its bits the rows
// downwards (in landscape files the reader calls those sides the other way
// round). The padding to whole bytes lies below the glyph, or above it when
// the logo is inverted; the glyph's top in its line is the entry's offset.
HalvekGlyph LogoGlyphToHalvek(const LogoFont& logo, const LogoGlyph& g)
{
    HalvekGlyph h;
    const int padded = PrinterLogoFileRoundUp8(g.height);
    const int shift = logo.inverted ? padded - g.height : 0;
    const int top = PrinterLogoGlyphTop(logo, g) - shift;
    if (logo.upright) {
        h.cellWidth = static_cast<int16_t>(g.width);
        h.cellHeight = static_cast<int16_t>(padded);
        h.yOffset = static_cast<int16_t>(top);
    } else {
        h.cellWidth = static_cast<int16_t>(padded);
        h.cellHeight = static_cast<int16_t>(g.width);
        // Counted from the line's foot when inverted, as portrait entries are.
        h.xOffset = static_cast<int16_t>(logo.inverted ? logo.lineHeight - padded - top : top);
    }
    const int rowBytes = padded / 8;
    h.bits.assign(static_cast<size_t>(g.width * rowBytes), 0);
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y)
            if (g.Bit(x, y)) {
                const int bit = y + shift;
                h.bits[static_cast<size_t>(x * rowBytes + bit / 8)] |= static_cast<uint8_t>(0x80 >> (bit % 8));
            }
    return h;
}

LogoGlyph HalvekToLogoGlyph(const HalvekFontFile& file, const HalvekGlyph& h, int lineHeight)
{
    LogoGlyph g;
    g.width = file.landscape ? h.cellHeight : h.cellWidth;
    g.height = file.landscape ? h.cellWidth : h.cellHeight;
    g.advance = g.width;
    const int top = !file.landscape ? h.yOffset : file.inverse ? lineHeight - g.height - h.xOffset : h.xOffset;
    g.verticalOffset = lineHeight - g.height - top;
    g.bits.assign(static_cast<size_t>(g.BytesPerRow() * g.height), 0);
    const int rowBytes = (g.height + 7) / 8;
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            const size_t at = static_cast<size_t>(x * rowBytes + y / 8);
            if (at < h.bits.size() && ((h.bits[at] >> (7 - y % 8)) & 1))
                g.bits[static_cast<size_t>(y * g.BytesPerRow() + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    return g;
}

// Columns and rows of the cell grid from the logo text's lines.
void CountLogoTextGrid(LogoFont& logo)
{
    logo.columns = logo.rows = 0;
    int inLine = 0;
    for (const char c : logo.text) {
        if (c == '\0' || c == '\n') {
            if (inLine > 0)
                ++logo.rows;
            logo.columns = std::max(logo.columns, inLine);
            inLine = 0;
        } else {
            ++inLine;
        }
    }
}

// The information file of an inverted logo holds each line read upside
// down, last code first; the logo keeps its lines in reading order.
void PrinterLogoFileTurnLines(std::string& text)
{
    for (auto start = text.begin(); start != text.end();) {
        const auto end = std::find(start, text.end(), '\0');
        std::reverse(start, end);
        start = end == text.end() ? end : end + 1;
    }
}

}  // namespace

std::optional<std::string> PrinterLogoFileBytes(const LogoFont& logo)
{
    HalvekFontFile file;
    file.landscape = !logo.upright;
    file.inverse = logo.inverted;
    file.logo = true;
    file.name = platform::Utf16ToAnsi(platform::ToUpper(platform::AnsiToUtf16(logo.name.substr(0, 6))));
    file.identifier = logo.name.substr(0, 10);
    file.cellHeight = static_cast<int16_t>(logo.lineHeight);
    file.nominalWidth = static_cast<int16_t>(logo.cellWidth);
    file.lastCode = static_cast<uint8_t>(std::clamp(logo.lastCode, 0, 255));
    for (int code = 3; code <= file.lastCode; ++code) {
        const LogoGlyph& g = logo.glyphs[static_cast<size_t>(code)];
        if (!logo.defined[static_cast<size_t>(code)] || g.width <= 0 || g.height <= 0)
            continue;
        if (PrinterLogoGlyphTop(logo, g) < 0)
            return std::nullopt;
        file.glyphs[static_cast<size_t>(code)] = LogoGlyphToHalvek(logo, g);
    }
    return WriteHalvekLogoBytes(file);
}

std::optional<LogoFont> ReadPrinterLogoFile(OrvexDoc_struct& doc, std::u16string_view path)
{
    const std::optional<LoadedFontFile> loaded = LoadPrinterFontFile(doc, path);
    if (!loaded || !loaded->halvek.logo || (loaded->kind != kLoadedHalvek && loaded->kind != kLoadedHalvekOlderOrder))
        return std::nullopt;
    const HalvekFontFile& file = loaded->halvek;
    LogoFont logo;
    logo.name = platform::Utf16ToAnsi(SplitFileExtension(FileNamePart(path)).name).substr(0, 50);
    logo.cellWidth = file.nominalWidth;
    logo.lineHeight = file.cellHeight;
    logo.descent = file.cellHeight - file.cellHeight * 3 / 4;
    logo.upright = !file.landscape;
    logo.inverted = file.inverse;
    logo.lastCode = file.lastCode;
    logo.firstCode = file.firstCode < 256 ? file.firstCode : 32;
    for (size_t code = 0; code < 256; ++code) {
        const HalvekGlyph& h = file.glyphs[code];
        if (!h.defined || h.bits.empty())
            continue;
        logo.defined[code] = true;
        logo.glyphs[code] = HalvekToLogoGlyph(file, h, logo.lineHeight);
    }
    font_info_record info;
    if (ReadFontInfoFile(doc, path, info)) {
        const size_t length = std::min<size_t>(info.logoTextLength, sizeof info.logoText);
        logo.text.assign(reinterpret_cast<const char*>(info.logoText), length);
        if (file.inverse)
            PrinterLogoFileTurnLines(logo.text);
    }
    // Without an information file the file's own rows lay the logo out,
    // with the second ink's codes apart.
    if (logo.text.empty() && file.logoRows) {
        logo.text = file.logoTexts[0];
        if (file.inkBlock && file.logoCodes[1] != 0)
            logo.secondText = file.logoTexts[1];
    }
    if (file.inkBlock)
        logo.inkNames = file.inkNames;
    // A logo text ends its last line and then itself.
    if (logo.text.empty() || logo.text.back() != '\0')
        logo.text.push_back('\0');
    logo.text.push_back('\0');
    CountLogoTextGrid(logo);
    return logo;
}

font_record* DefineLogoFromFile(OrvexDoc_struct& doc, std::u16string_view name, const LogoFont& logo,
                                std::u16string_view path, int orientationCode)
{
    uint32_t kind = kDictLogo;
    int bucket = 0;
    if (name.empty() || FindDictionaryName(doc, name, kind, false, true, 0, kDictLogoAlias, bucket) >= 0)
        return nullptr;
    font_record* record = AppendNewFontRecord(doc);
    if (record == nullptr)
        return nullptr;
    font_record& r = *record;
    const int index = VariantIndexOfCode(orientationCode & 3);
    r.flags = kFontLogo | kFontFixedPitch | (1u << index);
    r.cellHeight = static_cast<uint16_t>(std::clamp(logo.lineHeight, 0, 0xFFFF));
    r.ascent = static_cast<uint16_t>(std::clamp(logo.lineHeight - logo.descent, 0, 0xFFFF));
    r.fixedWidth = static_cast<uint32_t>(std::max(0, logo.cellWidth)) * 100;
    r.firstCode = static_cast<uint8_t>(std::clamp(logo.firstCode, 0, 255));
    r.lastCode = static_cast<uint8_t>(std::clamp(logo.lastCode, 0, 255));
    // The logo text as the statement keeps it: 'T', its length, the
    // attributes (no ink) and the codes, their lines ended by 0.
    std::string text = logo.text.substr(0, kLogoTextBytes - 1);
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    r.logoText.assign(2 + kLogoAttributeBytes, 0);
    r.logoText[0] = 'T';
    r.logoText[1] = static_cast<uint8_t>(text.size());
    r.logoText.insert(r.logoText.end(), text.begin(), text.end());
    r.logoText.push_back(0);
    font_variant& form = r.variants[static_cast<size_t>(index)];
    form.identifier = -1;
    form.fileName = CString(path);
    form.nameRecord = AddDictionaryName(doc, name, kDictLogo, orientationCode & 3, false, false, true, false, 0, &r);
    return record;
}
