/*
 * Builds the whole stream in one byte vector, section by section, with WriteRichNativeStream
 * driving and an Out collecting the bytes. Fixed-size records are first filled as zeroed vectors
 * through PutWord and then appended. Sections lean on each other: encoding the text also collects
 * the wide units written near the end, one font map supplies both the per-character indices and
 * the order of the font records, and line entries number the formats, which in turn number the tab
 * tables. The order of the writes is therefore the format itself and must not change.
 */
#include "platform/richedit/RichNativeStreamWriter.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/richedit/RichNativeLayout.h"
#include "platform/text/CodePage.h"

namespace platform {

namespace {

constexpr RichStreamLayout kLayout = RichLayoutForVersion(kRichStreamVersion);
// Stops the build if a change of stream version moves the record sizes that the field offsets used
// below were matched to.
static_assert(kLayout.fontRecord == 255 && kLayout.lineRecord == 12 && kLayout.paragraphRecord == 72);

class Out {
public:
    void Byte(uint8_t b) { bytes_.push_back(b); }
    // Low byte first: 0x1234 at width 2 goes out as 34 12. The width must not exceed 4, because
    // shifting a 32-bit value by 32 or more is undefined.
    void Number(uint32_t v, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
            bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void Text(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    void Record(const std::vector<uint8_t>& r) { bytes_.insert(bytes_.end(), r.begin(), r.end()); }
    // Moves the buffer out, so this is the last call to make on an Out.
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// Same byte order as Out::Number, but over bytes that already exist: offset + 4 must lie within
// the record, and nothing checks it. Writing single bytes lets it serve unaligned offsets such as
// 3 in the page record.
void PutWord(std::vector<uint8_t>& record, size_t offset, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        record[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

struct PendingWideUnit {
    uint32_t line;
    uint32_t column;
    char16_t unit;
};

// The 8-bit bytes of a line; characters that do not come back the same are
// listed as wide units.
std::string EncodeLine(const RichParagraph& p, uint32_t line, std::vector<PendingWideUnit>& wide)
{
    std::u16string text;
    for (const RichChar& ch : p.chars)
        text += ch.c;
    const std::string whole = Utf16ToAnsi(text);
    // The size test turns away lines with double-byte characters. Both paths must give one byte
    // per UTF-16 unit, since the wide columns and the per-character font indices count units.
    if (whole.size() == text.size() && AnsiToUtf16(whole) == text)
        return whole;
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string one = Utf16ToAnsi(std::u16string_view(&text[i], 1));
        if (one.size() == 1 && AnsiToUtf16(one) == std::u16string_view(&text[i], 1)) {
            bytes += one;
        } else {
            // With code page 1252, the units 'a', U+4E2D, 'b' become 'a', the substitute, 'b',
            // plus a wide unit at column 1. A surrogate pair takes two substitutes and two
            // entries.
            bytes += kDefaultCharacter;
            wide.push_back(PendingWideUnit{line, static_cast<uint32_t>(i), text[i]});
        }
    }
    return bytes;
}

// Model font id to stream index, for the fonts in use.
std::map<uint16_t, uint16_t> UsedFonts(const RichDocument& d)
{
    std::map<uint16_t, uint16_t> used;
    for (const RichParagraph& p : d.paragraphs)
        for (const RichChar& ch : p.chars)
            used[ch.font] = 0;
    // WriteCharacterFonts reads used.begin(), so a document without characters still needs one
    // entry.
    if (used.empty())
        used[0] = 0;
    uint16_t next = 0;
    // The map runs in id order, so ids 2, 5 and 9 become 0, 1 and 2.
    for (auto& [id, index] : used)
        index = next++;
    return used;
}

void WriteCharacterFonts(Out& out, const RichDocument& d, const std::map<uint16_t, uint16_t>& used)
{
    uint16_t last = used.begin()->second;
    for (const RichParagraph& p : d.paragraphs) {
        // An empty paragraph counts as uniform: all_of is true for an empty range and never calls
        // the lambda, so front() is not touched.
        const bool uniform = std::all_of(p.chars.begin(), p.chars.end(), [&](const RichChar& ch) { return ch.font == p.chars.front().font; });
        if (uniform) {
            if (!p.chars.empty())
                last = used.at(p.chars.front().font);
            // A count of 1 stands for the whole line, whatever its length. An empty line repeats
            // the font that ended the last line with text, or index 0 before there is one.
            out.Number(1, kLayout.countBytes);
            out.Number(last, kLayout.indexBytes);
            continue;
        }
        out.Number(static_cast<uint32_t>(p.chars.size()), kLayout.countBytes);
        for (const RichChar& ch : p.chars)
            out.Number(used.at(ch.font), kLayout.indexBytes);
        last = used.at(p.chars.back().font);
    }
}

std::vector<uint8_t> FontRecord(const RichFont& f)
{
    std::vector<uint8_t> r(kLayout.fontRecord, 0);
    PutWord(r, kRichFontStyle, f.styles & ~kRichPicture);
    PutWord(r, kRichFontTwips, static_cast<uint32_t>(f.twips));
    PutWord(r, kRichFontColour, f.rgb);
    PutWord(r, kRichFontBackground, f.background);
    PutWord(r, kRichFontOne, 1);
    // Cut after conversion, because the limit is in bytes; the one byte held back stays zero and
    // ends the name.
    const std::string face = Utf16ToAnsi(f.face).substr(0, kRichFontFaceSize - 1);
    std::copy(face.begin(), face.end(), r.begin() + static_cast<std::ptrdiff_t>(kLayout.faceOffset));
    if (f.screen)
        r[kRichFontScreen] = 0xFF;
    return r;
}

uint32_t AlignmentWord(const RichParagraphFormat& f) { return static_cast<uint32_t>(f.alignment) | (f.bullet != 0 ? kRichParaBulletBit : 0); }

std::vector<uint8_t> ParagraphRecord(const RichParagraphFormat& f, uint32_t tabTable)
{
    std::vector<uint8_t> r(kLayout.paragraphRecord, 0);
    // A first indent of -360 is stored as 0 here and as 360 in the hanging field; one of 360 is
    // stored as 360 here and as -360, in two's complement, there.
    PutWord(r, kRichParaFirstIndent * 4, static_cast<uint32_t>(std::max(f.firstIndent, 0)));
    PutWord(r, kRichParaAlignment * 4, AlignmentWord(f));
    PutWord(r, kRichParaBullet * 4, static_cast<uint32_t>(f.bullet));
    PutWord(r, kRichParaLeftIndent * 4, static_cast<uint32_t>(f.leftIndent));
    PutWord(r, kRichParaRightIndent * 4, static_cast<uint32_t>(f.rightIndent));
    PutWord(r, kRichParaHanging * 4, 0u - static_cast<uint32_t>(f.firstIndent));
    // Stored one-based: table 0, the empty one, is written as 1.
    PutWord(r, kRichParaTabTable * 4, tabTable + 1);
    PutWord(r, kRichParaBorderColour * 4, kRichWhite);
    return r;
}

std::vector<uint8_t> TabTable(const std::vector<int>& tabs)
{
    std::vector<uint8_t> t(kRichTabTableSize, 0);
    const size_t n = std::min(tabs.size(), kRichMaxTabs);
    PutWord(t, kRichTabCount * 4, static_cast<uint32_t>(n));
    for (size_t k = 0; k < n; ++k) {
        PutWord(t, (kRichTabPositions + k) * 4, static_cast<uint32_t>(tabs[k]));
        PutWord(t, (kRichTabTypes + k) * 4, kRichTabType);
    }
    return t;
}

// Index of the value in the pool, appended if it is new. Indices stay valid because entries are
// never removed or reordered.
template <typename T>
uint32_t NativePoolIndex(std::vector<T>& pool, const T& value)
{
    const auto it = std::find(pool.begin(), pool.end(), value);
    if (it != pool.end())
        return static_cast<uint32_t>(it - pool.begin());
    pool.push_back(value);
    return static_cast<uint32_t>(pool.size() - 1);
}

void WritePageRecord(Out& out, const RichDocument& d)
{
    std::vector<uint8_t> page(kRichPageRecordSize, 0);
    page[0] = kRichPageMark;
    page[1] = kRichPageSecondByte;
    page[2] = kRichStreamVersion;
    PutWord(page, 3, static_cast<uint32_t>(d.pageWidth));
    PutWord(page, 7, static_cast<uint32_t>(d.pageHeight));
    PutWord(page, 11, 1);
    PutWord(page, 15, 1);
    out.Record(page);
}

}  // namespace

std::vector<uint8_t> WriteRichNativeStream(const RichDocument& d)
{
    Out out;
    std::vector<PendingWideUnit> wide;
    for (size_t i = 0; i < d.paragraphs.size(); ++i) {
        out.Text(EncodeLine(d.paragraphs[i], static_cast<uint32_t>(i), wide));
        out.Text("\r\n");
    }
    out.Text(kRichSignature);
    out.Text("\r\n");

    const auto used = UsedFonts(d);
    WriteCharacterFonts(out, d, used);

    // The field has two bytes; without the cap 65536 lines would be written as 0.
    const uint16_t lines = static_cast<uint16_t>(std::min<size_t>(d.paragraphs.size(), 0xFFFF));
    for (int i = 0; i < 2; ++i) {
        out.Byte(kRichSectionMark);
        out.Zeros(4);
        out.Number(lines, 2);
        out.Zeros(2);
    }
    out.Byte(kRichSectionMark);
    out.Number(static_cast<uint32_t>(used.size()), kLayout.fontCountBytes);
    // Map order equals index order, so the nth record is the one that index n refers to. An id
    // beyond the document's fonts gets a default font, which keeps the count right.
    for (const auto& [id, index] : used)
        out.Record(FontRecord(id < d.fonts.size() ? d.fonts[id] : RichFont{}));

    // Table 0 is the empty one; each distinct stop list and format gets one.
    std::vector<std::vector<int>> tabTables(1);
    std::vector<std::pair<RichParagraphFormat, uint32_t>> formats;
    std::vector<uint32_t> formatOfLine;
    for (const RichParagraph& p : d.paragraphs) {
        std::vector<int> tabs = p.format.tabs;
        tabs.resize(std::min(tabs.size(), kRichMaxTabs));
        // Stop lists {}, {720}, {720} give tables 0, 1, 1. The list is cut before the lookup, so
        // lists that differ only beyond kRichMaxTabs share a table.
        const uint32_t table = tabs.empty() ? 0 : NativePoolIndex(tabTables, tabs);
        formatOfLine.push_back(NativePoolIndex(formats, std::make_pair(p.format, table)));
    }
    out.Byte(kRichSectionMark);
    for (const uint32_t f : formatOfLine) {
        out.Number(f, 4);
        out.Zeros(kLayout.lineRecord - 4);
    }
    out.Byte(kRichSectionMark);
    out.Number(static_cast<uint32_t>(formats.size()), 4);
    for (const auto& [format, table] : formats)
        out.Record(ParagraphRecord(format, table));
    out.Byte(kRichSectionMark);
    out.Number(static_cast<uint32_t>(tabTables.size()), 4);
    for (const auto& tabs : tabTables)
        out.Record(TabTable(tabs));

    out.Byte(kRichSectionMark);
    out.Number(1, 4);
    out.Zeros(kRichStyleRecordSize);
    // The section is left out altogether, mark included, when the code page carried every
    // character.
    if (!wide.empty()) {
        out.Byte(kRichSectionMark);
        out.Number(static_cast<uint32_t>(wide.size()), 4);
        for (const PendingWideUnit& w : wide) {
            out.Number(w.line, 4);
            out.Number(w.column, 4);
            out.Number(w.unit, 2);
        }
    }
    WritePageRecord(out, d);
    return out.Take();
}

}  // namespace platform
