/*
 * Parses the control's native stream into a RichDocument, or gives nothing when the stream is
 * damaged. The text lines come first and their number sets how many font lists and line records
 * follow; the page record at the very end is looked at next, because its version decides every
 * width the rest is read with. One Cursor then passes through the sections in their stored order,
 * and its failure is tested once after the last of them. Only then are indexes between the
 * sections resolved and the document built, so a half-read document is not returned.
 */
#include "platform/richedit/RichNativeStreamReader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/richedit/RichNativeLayout.h"
#include "platform/text/CodePage.h"

namespace platform {

namespace {

// Bounded little-endian reading; every failure sticks.
class Cursor {
public:
    // Needs at <= end, since the space left is an unsigned difference.
    Cursor(std::span<const uint8_t> bytes, size_t at, size_t end) : bytes_(bytes), at_(at), end_(end) {}

    bool Ok() const { return ok_; }
    size_t Left() const { return ok_ ? end_ - at_ : 0; }
    bool AtEnd() const { return !ok_ || at_ >= end_; }

    // Gives all n bytes or none. Comparing n with the space left, not at_ + n with the end, keeps
    // a huge length from wrapping round.
    std::span<const uint8_t> Take(size_t n)
    {
        if (!ok_ || n > end_ - at_) {
            ok_ = false;
            return {};
        }
        const auto out = bytes_.subspan(at_, n);
        at_ += n;
        return out;
    }
    // Bytes 34 12 give 0x1234. After a failure the value is 0, so callers may go on reading and
    // test Ok later.
    uint32_t Number(size_t width)
    {
        const auto b = Take(width);
        uint32_t v = 0;
        for (size_t i = b.size(); i-- > 0;)
            v = (v << 8) | b[i];
        return v;
    }
    void Mark()
    {
        if (Number(1) != kRichSectionMark)
            ok_ = false;
    }
    uint8_t Peek() const { return AtEnd() ? 0 : bytes_[at_]; }
    // n records of a size, failing before any is read when they cannot fit.
    bool Fits(uint64_t n, size_t size)
    {
        // The product is taken in 64 bits, so a 32-bit count from the stream cannot overflow it.
        // Callers test this before looping, which keeps a false count from growing a vector.
        if (ok_ && n * size > Left())
            ok_ = false;
        return ok_;
    }
    void Fail() { ok_ = false; }

private:
    std::span<const uint8_t> bytes_;
    size_t at_;
    size_t end_;
    bool ok_ = true;
};

uint32_t Word(std::span<const uint8_t> record, size_t offset)
{
    // A field beyond a short or empty record reads as 0.
    if (offset + 4 > record.size())
        return 0;
    // The top byte is widened to unsigned first, as shifting it as an int could reach the sign
    // bit.
    return record[offset] | (record[offset + 1] << 8) | (record[offset + 2] << 16) | (static_cast<uint32_t>(record[offset + 3]) << 24);
}

int32_t SignedWord(std::span<const uint8_t> record, size_t offset) { return static_cast<int32_t>(Word(record, offset)); }

// The lines are raw bytes without their ends; columns elsewhere in the stream count these bytes.
struct TextLines {
    std::vector<std::string> lines;
    size_t end = 0;  // just past the signature line
};

// The lines up to the signature line. CR or CR LF ends a line; a lone LF is
// a character of its line.
std::optional<TextLines> SplitTextLines(std::span<const uint8_t> bytes)
{
    TextLines text;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            line += static_cast<char>(bytes[i]);
            continue;
        }
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        // The whole line must match, and the first match ends the text. A stream without one, or
        // whose signature line lacks its CR, is refused.
        if (line == kRichSignature) {
            text.end = i + 1;
            return text;
        }
        text.lines.push_back(std::move(line));
        line.clear();
    }
    return std::nullopt;
}

// Gives exactly one UTF-16 unit a byte, because the font lists and the wide-character table
// address characters by byte column.
std::u16string DecodeLine(const std::string& line)
{
    std::u16string text = AnsiToUtf16(line);
    if (text.size() == line.size())
        return text;
    text.clear();  // a code page of more than one byte a character: byte by byte
    for (const char c : line) {
        const std::u16string one = AnsiToUtf16(std::string_view(&c, 1));
        // A byte that does not decode to one unit by itself keeps its number as the unit, so the
        // length still holds.
        text += one.size() == 1 ? one[0] : static_cast<char16_t>(static_cast<uint8_t>(c));
    }
    return text;
}

// Font indexes of each character of each line.
std::vector<std::vector<uint16_t>> ReadCharacterFonts(Cursor& in, const RichStreamLayout& l, const std::vector<std::string>& lines)
{
    std::vector<std::vector<uint16_t>> fonts(lines.size());
    for (size_t i = 0; i < lines.size() && in.Ok(); ++i) {
        const uint32_t count = in.Number(l.countBytes);
        if (!in.Fits(count, l.indexBytes))
            break;
        std::vector<uint16_t> ids;
        for (uint32_t k = 0; k < count; ++k)
            ids.push_back(static_cast<uint16_t>(in.Number(l.indexBytes)));
        // One index serves the whole line; a short list lends its last.
        const size_t n = lines[i].size();
        // For five characters, the list 0, 0, 2 becomes 0, 0, 2, 2, 2; an empty list gives font 0
        // throughout and a long one is cut. Each list thus ends up as long as its line.
        if (ids.size() == 1)
            ids.assign(n, ids[0]);
        ids.resize(n, ids.empty() ? 0 : ids.back());
        fonts[i] = std::move(ids);
    }
    return fonts;
}

RichFont FontFromRecord(std::span<const uint8_t> record, const RichStreamLayout& l)
{
    RichFont font;
    font.styles = Word(record, kRichFontStyle);
    // Picture fonts lose all their style bits, so their characters load as plain text.
    if (font.styles & kRichPicture)
        font.styles = 0;
    const int twips = SignedWord(record, kRichFontTwips);
    font.twips = twips > 0 ? twips : 240;
    if (l.colours) {
        font.rgb = Word(record, kRichFontColour) & 0xFFFFFF;
        font.background = Word(record, kRichFontBackground) & 0xFFFFFF;
    }
    std::string face;
    // The name ends at a NUL or after 32 bytes, whichever comes first.
    for (size_t i = l.faceOffset; i < l.faceOffset + kRichFontFaceSize && i < record.size() && record[i] != 0; ++i)
        face += static_cast<char>(record[i]);
    font.face = AnsiToUtf16(face);
    // The 120-byte records of versions below 29 are too short to hold this mark.
    font.screen = record.size() > kRichFontScreen && record[kRichFontScreen] == 0xFF;
    return font;
}

std::vector<RichFont> ReadFonts(Cursor& in, const RichStreamLayout& l)
{
    // Each header section is a mark and eight bytes, which are skipped.
    if (l.headerSections) {
        for (int i = 0; i < 2; ++i) {
            in.Mark();
            in.Take(kRichHeaderSectionSize - 1);
        }
    }
    in.Mark();
    const uint32_t count = in.Number(l.fontCountBytes);
    std::vector<RichFont> fonts;
    if (!in.Fits(count, l.fontRecord))
        return fonts;
    for (uint32_t i = 0; i < count && in.Ok(); ++i) {
        const auto record = in.Take(l.fontRecord);
        // The picture's length and data stand between this record and the next, so they must be
        // skipped to stay in step. Fits above counted only the fixed records, hence the Ok test in
        // the loop.
        if (l.extraData && (Word(record, kRichFontStyle) & kRichPicture))
            in.Take(in.Number(4));
        fonts.push_back(FontFromRecord(record, l));
    }
    return fonts;
}

// The paragraph record index of each line.
std::vector<uint32_t> ReadLineRecords(Cursor& in, const RichStreamLayout& l, size_t lines)
{
    // The section stores no count of its own; there is one record for each text line.
    in.Mark();
    std::vector<uint32_t> paragraphOf;
    if (!in.Fits(lines, l.lineRecord))
        return paragraphOf;
    for (size_t i = 0; i < lines; ++i) {
        const auto record = in.Take(l.lineRecord);
        // One-byte records are the index itself; the longer ones hold it in their first word.
        paragraphOf.push_back(l.lineRecord >= 4 ? Word(record, 0) : record.empty() ? 0 : record[0]);
    }
    return paragraphOf;
}

// The justify bit wins over the low two bits, of which 1 is centre, 2 is right, and 0 and 3 are
// left.
int AlignmentFromWord(uint32_t word)
{
    if (word & kRichJustify)
        return kRichJustify;
    switch (word & 3) {
    case 1: return kRichCentre;
    case 2: return kRichRight;
    default: return kRichLeft;
    }
}

struct ParagraphRecord {
    RichParagraphFormat format;
    uint32_t tabTable = 0;
};

std::vector<ParagraphRecord> ReadParagraphRecords(Cursor& in, const RichStreamLayout& l)
{
    in.Mark();
    const uint32_t count = in.Number(4);
    std::vector<ParagraphRecord> out;
    // At least one record is required: each line refers to one, and a text without lines takes the
    // first.
    if (count == 0)
        in.Fail();
    if (!in.Fits(count, l.paragraphRecord))
        return out;
    for (uint32_t i = 0; i < count; ++i) {
        const auto r = in.Take(l.paragraphRecord);
        ParagraphRecord p;
        const uint32_t alignment = Word(r, kRichParaAlignment * 4);
        p.format.alignment = AlignmentFromWord(alignment);
        if (alignment & kRichParaBulletBit)
            p.format.bullet = SignedWord(r, kRichParaBullet * 4);
        if (l.indents) {
            p.format.leftIndent = SignedWord(r, kRichParaLeftIndent * 4);
            p.format.rightIndent = SignedWord(r, kRichParaRightIndent * 4);
            // The first non-zero source wins: word 0, then word 2, then the hanging indent
            // negated. A hanging indent of 360 alone gives -360.
            int32_t first = SignedWord(r, kRichParaFirstIndentAlt * 4);
            if (first == 0)
                first = SignedWord(r, kRichParaFirstIndent * 4);
            // Negating in 64 bits matters for -2147483648, whose negative does not fit 32 bits and
            // is clamped to 2147483647.
            if (first == 0)
                first = static_cast<int32_t>(std::clamp<int64_t>(-int64_t{SignedWord(r, kRichParaHanging * 4)}, INT32_MIN, INT32_MAX));
            p.format.firstIndent = first;
            p.tabTable = Word(r, kRichParaTabTable * 4);
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<std::vector<int>> ReadTabTables(Cursor& in)
{
    in.Mark();
    const uint32_t count = in.Number(4);
    std::vector<std::vector<int>> tables;
    if (!in.Fits(count, kRichTabTableSize))
        return tables;
    for (uint32_t i = 0; i < count; ++i) {
        const auto t = in.Take(kRichTabTableSize);
        const uint32_t stops = Word(t, kRichTabCount * 4);
        // The count is checked before the positions are read, as the words after the positions
        // hold the tab types.
        if (stops > kRichMaxTabs) {
            in.Fail();
            break;
        }
        std::vector<int> tabs;
        for (uint32_t k = 0; k < stops; ++k)
            tabs.push_back(SignedWord(t, (kRichTabPositions + k) * 4));
        tables.push_back(std::move(tabs));
    }
    return tables;
}

struct TrailingWideUnit {
    uint32_t line = 0;
    uint32_t column = 0;
    char16_t unit = 0;
};

// After the tab tables: the style section, then the characters the 8-bit
// text could not carry; both may be absent.
std::vector<TrailingWideUnit> ReadTrailingSections(Cursor& in)
{
    std::vector<TrailingWideUnit> wide;
    if (in.AtEnd())
        return wide;
    in.Mark();
    const uint32_t styles = in.Number(4);
    // Style records are stepped over, not kept; their count is needed only to find the next
    // section.
    if (in.Fits(styles, kRichStyleRecordSize))
        in.Take(static_cast<size_t>(styles) * kRichStyleRecordSize);
    if (in.AtEnd())
        return wide;
    in.Mark();
    const uint32_t count = in.Number(4);
    if (!in.Fits(count, kRichWideEntrySize))
        return wide;
    for (uint32_t i = 0; i < count; ++i) {
        TrailingWideUnit w;
        w.line = in.Number(4);
        w.column = in.Number(4);
        w.unit = static_cast<char16_t>(in.Number(2));
        wide.push_back(w);
    }
    return wide;
}

}  // namespace

// Tells only that the signature line is there; ReadRichNativeStream may still refuse the stream.
bool HasRichSignature(std::span<const uint8_t> bytes) { return SplitTextLines(bytes).has_value(); }

std::optional<RichDocument> ReadRichNativeStream(std::span<const uint8_t> bytes)
{
    const std::optional<TextLines> text = SplitTextLines(bytes);
    if (!text)
        return std::nullopt;

    // The page record, when there is one, is the last 602 bytes.
    int version = 0;
    size_t end = bytes.size();
    RichDocument doc;
    // The size is compared first so that the subtraction cannot wrap. The record must also start
    // at or after the end of the signature line, which gives the Cursor a valid range.
    if (bytes.size() > kRichPageRecordSize && bytes.size() - kRichPageRecordSize >= text->end
        && bytes[bytes.size() - kRichPageRecordSize] == kRichPageMark) {
        const auto page = bytes.subspan(bytes.size() - kRichPageRecordSize);
        // Without a page record the version stays 0, which selects the smallest widths and record
        // sizes.
        version = page[2];
        end = bytes.size() - kRichPageRecordSize;
        // Unless both sizes are positive, the document keeps its default page.
        if (SignedWord(page, 3) > 0 && SignedWord(page, 7) > 0) {
            doc.pageWidth = SignedWord(page, 3);
            doc.pageHeight = SignedWord(page, 7);
        }
    }
    const RichStreamLayout layout = RichLayoutForVersion(version);
    Cursor in(bytes, text->end, end);

    const auto charFonts = ReadCharacterFonts(in, layout, text->lines);
    std::vector<RichFont> fonts = ReadFonts(in, layout);
    const auto paragraphOf = ReadLineRecords(in, layout, text->lines.size());
    const auto records = ReadParagraphRecords(in, layout);
    const auto tabTables = ReadTabTables(in);
    const auto wide = ReadTrailingSections(in);
    // Past this point each font list matches its line, each line has a paragraph index and there
    // is at least one paragraph record; the code below indexes without further checks on that.
    if (!in.Ok())
        return std::nullopt;

    // A paragraph record naming no tab table takes the first with stops.
    const auto firstWithStops = std::find_if(tabTables.begin(), tabTables.end(), [](const auto& t) { return !t.empty(); });
    std::vector<RichParagraphFormat> formats;
    // Table numbers count from 1: with two tables, 2 names the second and 3 refuses the stream.
    for (const ParagraphRecord& r : records) {
        RichParagraphFormat f = r.format;
        if (r.tabTable == 0 && firstWithStops != tabTables.end())
            f.tabs = *firstWithStops;
        else if (r.tabTable > 0 && r.tabTable <= tabTables.size())
            f.tabs = tabTables[r.tabTable - 1];
        else if (r.tabTable > 0)
            return std::nullopt;
        // RichEditGeometry takes the first stop beyond the current x, so the stops must ascend.
        std::sort(f.tabs.begin(), f.tabs.end());
        formats.push_back(std::move(f));
    }

    // Font 0 must exist, since characters with an empty font list use it.
    if (fonts.empty())
        fonts.emplace_back();
    doc.fonts = std::move(fonts);
    // A stream without text lines still gives one empty paragraph.
    doc.paragraphs.assign(std::max<size_t>(text->lines.size(), 1), RichParagraph{});
    for (size_t i = 0; i < text->lines.size(); ++i) {
        RichParagraph& p = doc.paragraphs[i];
        if (paragraphOf[i] >= formats.size())
            return std::nullopt;
        p.format = formats[paragraphOf[i]];
        const std::u16string chars = DecodeLine(text->lines[i]);
        for (size_t k = 0; k < chars.size(); ++k) {
            const uint16_t font = charFonts[i][k];
            // A NUL is no text: a stream that holds one is damaged.
            if (font >= doc.fonts.size() || chars[k] == u'\0')
                return std::nullopt;
            p.chars.push_back(RichChar{chars[k], font});
        }
    }
    if (text->lines.empty())
        doc.paragraphs[0].format = formats[0];
    // These units replace characters already placed, so this runs after the lines are filled, and
    // an entry pointing outside them refuses the stream. A CR is refused because it separates
    // paragraphs in the control's text.
    for (const TrailingWideUnit& w : wide) {
        if (w.line >= doc.paragraphs.size() || w.column >= doc.paragraphs[w.line].chars.size() || w.unit == u'\r' ||
            w.unit == u'\0')
            return std::nullopt;
        doc.paragraphs[w.line].chars[w.column].c = w.unit;
    }
    return doc;
}

}  // namespace platform
