/*
 * Checks the native rich-text stream by reading hand-built bytes, by writing documents and reading
 * them back, and by damaging good streams. StreamBuilder makes the hand-built ones: it collects
 * lines first and lays out all sections in Build, while SampleDocument supplies the model that
 * goes through the writer. The damage tests find their targets by counting bytes from the
 * signature or back from the 602-byte page record, so a layout change has to be carried over to
 * those offsets. The control tests put such streams through RichEditControl and also look at the
 * content a refused load leaves.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/richedit/RichEditControl.h"
#include "platform/richedit/RichNativeLayout.h"
#include "platform/richedit/RichNativeStreamReader.h"
#include "platform/richedit/RichNativeStreamWriter.h"

namespace {

using namespace platform;

// Builds a stream the way the program's text loader lays it out, at a
// given version.
class StreamBuilder {
public:
    explicit StreamBuilder(int version) : layout_(RichLayoutForVersion(version)) {}

    // Collects one line of text with its font ids: either one id per character, or a single id for
    // the whole line. Nothing is encoded until Build, so the order of calls is the order of lines
    // in both the text and the id lists.
    StreamBuilder& Line(std::string_view text, std::vector<uint16_t> fonts)
    {
        lines_.emplace_back(text);
        fonts_.push_back(std::move(fonts));
        return *this;
    }

    // Field widths come from the layout of the builder's version, but the record arguments are
    // appended unchecked. They must come from FontRecord and ParagraphRecord of a builder with the
    // same version, or every later section shifts.
    std::vector<uint8_t> Build(const std::vector<std::vector<uint8_t>>& fontRecords, const std::vector<uint8_t>& paragraph,
        const std::vector<std::vector<uint8_t>>& tabTables) const
    {
        std::vector<uint8_t> out;
        for (const std::string& line : lines_) {
            Text(out, line);
            Text(out, "\r\n");
        }
        Text(out, kRichSignature);
        Text(out, "\r\n");
        for (const auto& ids : fonts_) {
            // At version 70 the count takes four bytes and each id two, so the six ids of "Name:"
            // plus tab occupy 4 + 12 = 16 bytes.
            Number(out, static_cast<uint32_t>(ids.size()), layout_.countBytes);
            for (const uint16_t id : ids)
                Number(out, id, layout_.indexBytes);
        }
        if (layout_.headerSections) {
            // Each header section is 1 + 4 + 2 + 2 = 9 bytes; the damage test adds 18 for the
            // pair.
            for (int i = 0; i < 2; ++i) {
                out.push_back(0xBF);
                Number(out, 0, 4);
                Number(out, static_cast<uint32_t>(lines_.size()), 2);
                Number(out, 0, 2);
            }
        }
        out.push_back(0xBF);
        Number(out, static_cast<uint32_t>(fontRecords.size()), layout_.fontCountBytes);
        for (const auto& r : fontRecords)
            out.insert(out.end(), r.begin(), r.end());
        out.push_back(0xBF);
        // A zeroed line record names paragraph record 0, so all lines share the single record
        // written next, and its count stays 1 however many lines there are.
        out.insert(out.end(), lines_.size() * layout_.lineRecord, 0);
        out.push_back(0xBF);
        Number(out, 1, 4);
        out.insert(out.end(), paragraph.begin(), paragraph.end());
        out.push_back(0xBF);
        Number(out, static_cast<uint32_t>(tabTables.size()), 4);
        for (const auto& t : tabTables)
            out.insert(out.end(), t.begin(), t.end());
        out.push_back(0xBF);
        // This section takes 1 + 4 + 150 = 155 bytes, the distance the damage test steps back from
        // the page record to reach the end of the tab tables.
        Number(out, 1, 4);
        out.insert(out.end(), 150, 0);
        // The page record is last and has a fixed size, so it can be found from the end of the
        // stream. Its third byte holds the version, on which the widths of the earlier fields
        // depend.
        std::vector<uint8_t> page(602, 0);
        page[0] = 0xBA;
        page[1] = 0x28;
        page[2] = static_cast<uint8_t>(layout_.version);
        Put(page, 3, 12240);
        Put(page, 7, 8640);
        out.insert(out.end(), page.begin(), page.end());
        return out;
    }

    // The record starts zeroed, so the bytes after the face are zero already. The face is copied
    // without a length check and has to fit between faceOffset and the end of the record. Colours
    // are written at every version, even where the reader is expected to ignore them.
    std::vector<uint8_t> FontRecord(uint32_t styles, uint32_t twips, uint32_t rgb, uint32_t background, std::string_view face) const
    {
        std::vector<uint8_t> r(layout_.fontRecord, 0);
        Put(r, 0, styles);
        Put(r, 4, twips);
        Put(r, 44, rgb);
        Put(r, 64, background);
        Put(r, 80, 1);
        std::copy(face.begin(), face.end(), r.begin() + static_cast<std::ptrdiff_t>(layout_.faceOffset));
        return r;
    }

    std::vector<uint8_t> ParagraphRecord(uint32_t firstIndent, uint32_t alignment, uint32_t left, uint32_t right) const
    {
        std::vector<uint8_t> r(layout_.paragraphRecord, 0);
        Put(r, 8, firstIndent);
        Put(r, 12, alignment);
        Put(r, 20, 1);  // a bullet id without the bullet bit
        // Put does not check the record's size, so fields that a layout may lack need a guard. The
        // size test below does the same for offset 52, where four bytes need a record of at least
        // 56.
        if (layout_.indents) {
            Put(r, 32, left);
            Put(r, 36, right);
        }
        if (r.size() >= 56)
            Put(r, 52, 0xFFFFFF);
        return r;
    }

    // A table is 184 bytes: the count, twenty four-byte slots for positions from offset 4, then a
    // parallel array from 84. Stops of 720 and 1440 give 2 at offset 0, 720 at 4, 1440 at 8, and 3
    // at both 84 and 88. A twenty-first stop would land on the start of the second array.
    static std::vector<uint8_t> TabTable(std::vector<uint32_t> stops)
    {
        std::vector<uint8_t> t(184, 0);
        Put(t, 0, static_cast<uint32_t>(stops.size()));
        for (size_t k = 0; k < stops.size(); ++k) {
            Put(t, 4 + 4 * k, stops[k]);
            Put(t, 84 + 4 * k, 3);
        }
        return t;
    }

    // Stores v low byte first over four existing bytes, so 720 (0x2D0) becomes D0 02 00 00. The
    // vector does not grow: at + 4 must not exceed its size.
    static void Put(std::vector<uint8_t>& r, size_t at, uint32_t v)
    {
        for (size_t i = 0; i < 4; ++i)
            r[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }

private:
    static void Text(std::vector<uint8_t>& out, std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }
    // Appends the low bytes of v, lowest first, and drops the bits above the given width: 2 in two
    // bytes is 02 00.
    static void Number(std::vector<uint8_t>& out, uint32_t v, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }

    RichStreamLayout layout_;
    std::vector<std::string> lines_;
    std::vector<std::vector<uint16_t>> fonts_;
};

// Two lines: "Name:" + tab in two fonts, then an underlined line ending in
// the line-end marker byte; centred, indented, with two tab stops.
std::vector<uint8_t> ProgramStream(int version)
{
    // The first line has an id for each of its six characters and the second has one id for three,
    // so both forms of the id list get read. The empty tab table ahead of the filled one makes the
    // reader pass over a table without stops.
    StreamBuilder b(version);
    b.Line("Name:\t", {0, 0, 0, 0, 1, 1}).Line("x\xE9\x15", {1});
    return b.Build({b.FontRecord(kRichBold, 240, 0x0000FF, 0xFFFFFF, "Arial"), b.FontRecord(kRichUnderline, 180, 0, 0xFEFEFE, "Courier New")},
        b.ParagraphRecord(150, kRichCentre, 300, 60), {std::vector<uint8_t>(184, 0), StreamBuilder::TabTable({720, 1440})});
}

TEST(RichNativeStream, ReadsTheProgramsStreamAtEachVersion)
{
    // Of these versions only 4 lies below the limits in the expectations, 8 for colours and 5 for
    // indents. The builder writes colours and the first indent at version 4 too, so the defaults
    // expected there show that the reader leaves those bytes alone.
    for (const int version : {70, 65, 30, 12, 4}) {
        SCOPED_TRACE(version);
        const auto doc = ReadRichNativeStream(ProgramStream(version));
        // These checks are ASSERTs because the code after them dereferences doc and indexes its
        // vectors.
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->paragraphs.size(), 2u);
        ASSERT_EQ(doc->fonts.size(), 2u);
        const RichFont& bold = doc->fonts[0];
        EXPECT_EQ(bold.face, u"Arial");
        EXPECT_EQ(bold.twips, 240);
        EXPECT_EQ(bold.styles, kRichBold);
        EXPECT_EQ(bold.rgb, version >= 8 ? 0x0000FFu : 0u);
        const RichFont& plain = doc->fonts[1];
        EXPECT_EQ(plain.face, u"Courier New");
        EXPECT_EQ(plain.background, version >= 8 ? 0xFEFEFEu : kRichWhite);

        const RichParagraph& first = doc->paragraphs[0];
        ASSERT_EQ(first.chars.size(), 6u);
        EXPECT_EQ(first.chars[3].font, 0);
        EXPECT_EQ(first.chars[4].font, 1);
        EXPECT_EQ(first.chars[5].c, u'\t');
        const RichParagraph& second = doc->paragraphs[1];
        ASSERT_EQ(second.chars.size(), 3u);  // one font index serves the line
        EXPECT_EQ(second.chars[1].c, u'\u00E9');
        EXPECT_EQ(second.chars[2].c, u'\x15');
        EXPECT_EQ(second.chars[2].font, 1);

        // Every line takes the one paragraph record and the first table with stops.
        for (const RichParagraph& p : doc->paragraphs) {
            EXPECT_EQ(p.format.alignment, kRichCentre);
            EXPECT_EQ(p.format.bullet, 0);
            EXPECT_EQ(p.format.tabs, (std::vector<int>{720, 1440}));
            EXPECT_EQ(p.format.firstIndent, version >= 5 ? 150 : 0);
            EXPECT_EQ(p.format.leftIndent, version >= 5 ? 300 : 0);
        }
        EXPECT_EQ(doc->pageHeight, 8640);
    }
}

// Holds letters outside the 8-bit text, a tab and a line feed inside a paragraph, a font change on
// a last character, a paragraph with tabs but no text, and two paragraphs with equal formats. Both
// fonts are used, and first used in list order, so the list read back can equal this one.
RichDocument SampleDocument()
{
    RichDocument d;
    RichFont heading{u"Arial", 320, kRichBold | kRichUnderline, 0x0000FF, kRichWhite, false};
    RichFont body{u"Times New Roman", 200, kRichItalic | kRichRaised, 0x123456, 0xFEFEFE, true};
    d.fonts = {heading, body};
    auto chars = [](std::u16string_view text, uint16_t font) {
        std::vector<RichChar> out;
        for (const char16_t c : text)
            out.push_back(RichChar{c, font});
        return out;
    };
    RichParagraph title{chars(u"Caf\u00E9 \u03B1\u03B2", 0), {}};
    title.format.alignment = kRichCentre;
    RichParagraph line{chars(u"a\tb\nc", 1), {}};
    line.chars.push_back(RichChar{u'\x15', 0});
    line.format = {kRichJustify, 300, 120, -150, 2, {360, 720, 1800}};
    RichParagraph empty;
    empty.format.tabs = {500};
    RichParagraph last{chars(u"{\\}", 1), line.format};
    d.paragraphs = {title, line, empty, last};
    d.pageWidth = 5000;
    d.pageHeight = 7000;
    return d;
}

TEST(RichNativeStream, RoundTripsTheWholeModel)
{
    const RichDocument d = SampleDocument();
    const std::vector<uint8_t> stream = WriteRichNativeStream(d);
    // The page record closes the stream and names its version.
    ASSERT_GT(stream.size(), 602u);
    EXPECT_EQ(stream[stream.size() - 602], 0xBA);
    // 0x46 is 70, the version whose field widths the damage tests count with.
    EXPECT_EQ(stream[stream.size() - 600], 0x46);
    const auto back = ReadRichNativeStream(stream);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
}

TEST(RichNativeStream, WritesOnlyTheFontsInUse)
{
    RichDocument d = SampleDocument();
    // Moving every character up by one index keeps the text in its old fonts and leaves index 0
    // without a user. The writer then drops that font and renumbers, so a character with index 2
    // here comes back with 1.
    d.fonts.insert(d.fonts.begin(), RichFont{u"Unused", 100, 0, 0, kRichWhite, false});
    for (RichParagraph& p : d.paragraphs)
        for (RichChar& ch : p.chars)
            ++ch.font;
    const auto back = ReadRichNativeStream(WriteRichNativeStream(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fonts.size(), 2u);
    EXPECT_EQ(back->fonts[0], d.fonts[1]);
    EXPECT_EQ(back->paragraphs[1].chars[0].font, 1);
}

// A copy of a good stream with one change, found by the bytes it replaces.
std::vector<uint8_t> Damaged(std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> with)
{
    // The copy overwrites and never lengthens, so at + with.size() must lie within the bytes.
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

TEST(RichNativeStream, DamagedStreamsLoadNothing)
{
    const std::vector<uint8_t> good = ProgramStream(70);
    const size_t signatureEnd = std::string_view(reinterpret_cast<const char*>(good.data()), good.size()).find("TeCfMt\r\n") + 8;
    const size_t fontSection = signatureEnd + 4 + 6 * 2 + 4 + 2 + 18;  // after both line elements and header sections
    const size_t tail = good.size() - 602;
    const size_t tabSection = tail - 155 - 2 * 184 - 5;
    // The first case ends two bytes into the second line, before the signature. Oversized counts
    // claim more than the stream can hold: 0x10000 tab tables of 184 bytes would need about 12
    // million. Font id 7 is refused because only 0 and 1 exist, and 21 stops is one more than a
    // table has slots for.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } const cases[] = {
        {"no signature", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"count beyond the stream", Damaged(good, signatureEnd, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"count just too large", Damaged(good, signatureEnd, {0x00, 0x10, 0x00, 0x00})},
        {"header mark missing", Damaged(good, signatureEnd + 4 + 12 + 4 + 2, {0x00})},
        {"font mark missing", Damaged(good, fontSection, {0x00})},
        {"font count too large", Damaged(good, fontSection + 1, {0xFF, 0xFF})},
        {"font index beyond the fonts", Damaged(good, signatureEnd + 4, {0x07, 0x00})},
        {"tab table mark missing", Damaged(good, tabSection, {0x00})},
        {"tab table count too large", Damaged(good, tabSection + 1, {0x00, 0x00, 0x01, 0x00})},
        {"too many stops", Damaged(good, tabSection + 5 + 184, {21})},
        {"page record gone", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(tail))},
    };
    // The unchanged stream must load, or the refusals below would say nothing about the damage.
    ASSERT_TRUE(ReadRichNativeStream(good));
    for (const Case& c : cases)
        EXPECT_FALSE(ReadRichNativeStream(c.bytes)) << c.what;

    // Cut anywhere after the signature, the stream is refused.
    for (size_t n = signatureEnd; n < good.size(); ++n)
        ASSERT_FALSE(ReadRichNativeStream(std::span(good.data(), n))) << n;
}

TEST(RichNativeStream, ParagraphAndWideTablesAreChecked)
{
    RichDocument d = SampleDocument();
    const std::vector<uint8_t> stream = WriteRichNativeStream(d);
    const size_t tail = stream.size() - 602;
    // The last section lists the characters the 8-bit text cannot carry:
    // two Greek letters of the first line.
    const size_t wide = tail - 4 - 2 * 10 - 1;
    ASSERT_EQ(stream[wide], 0xBF);
    EXPECT_FALSE(ReadRichNativeStream(Damaged(stream, wide + 5, {9})));       // line beyond the text
    EXPECT_FALSE(ReadRichNativeStream(Damaged(stream, wide + 9, {99})));      // column beyond the line
    EXPECT_FALSE(ReadRichNativeStream(Damaged(stream, wide + 13, {13, 0})));  // a paragraph end as a character
    EXPECT_FALSE(ReadRichNativeStream(Damaged(stream, wide + 1, {3})));       // count beyond the bytes

    // The first line record names a paragraph record that is not there.
    const std::string_view text(reinterpret_cast<const char*>(stream.data()), stream.size());
    // The length 13 is given because the pattern contains zero bytes, the first of which would
    // otherwise end it. The search starts at the signature to stay out of the text.
    const size_t lineRecords = text.find(std::string_view("\xBF\0\0\0\0\0\0\0\0\0\0\0\0", 13), text.find("TeCfMt"));
    ASSERT_NE(lineRecords, std::string_view::npos);
    EXPECT_FALSE(ReadRichNativeStream(Damaged(stream, lineRecords + 1, {50})));
}

TEST(RichNativeStream, TheControlLoadsAndHandsOutItsStream)
{
    RichEditControl control;
    ASSERT_TRUE(control.LoadContent(ProgramStream(70)));
    EXPECT_EQ(control.Text(), u"Name:\t\rx\u00E9\x15");
    EXPECT_FALSE(control.IsModified());
    std::vector<uint16_t> ids;
    control.LineText(0, &ids);
    EXPECT_EQ(control.FontInfo(ids[0])->styles, kRichBold);
    EXPECT_EQ(control.FontAtCaret(), 0);

    // Edited text goes out and comes back with its formats.
    control.SelectPositions(0, 4);
    // Positions 0 to 4 cover "Name", the four characters in the bold font. The colon at index 4
    // has the other font, so its size of 180 below shows that the change stopped at the end of the
    // selection.
    control.SetStyle(kRichItalic, true);
    control.SetSizeTwips(300);
    RichEditControl other;
    ASSERT_TRUE(other.LoadContent(control.FetchContent()));
    EXPECT_EQ(other.Text(), control.Text());
    other.LineText(0, &ids);
    EXPECT_EQ(other.FontInfo(ids[0])->styles, kRichBold | kRichItalic);
    EXPECT_EQ(other.FontInfo(ids[0])->twips, 300);
    EXPECT_EQ(other.FontInfo(ids[4])->twips, 180);
    EXPECT_EQ(other.Paragraphs()[1].format, control.Paragraphs()[1].format);

    // A damaged stream leaves the content as it was.
    std::vector<uint8_t> cut = control.FetchContent();
    // One byte less and the page record no longer starts 602 bytes before the end.
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(other.LoadContent(cut));
    EXPECT_EQ(other.Text(), control.Text());
}

}  // namespace

namespace {

// Loading a changed stream and refusing it are both accepted. What fails the test is a refusal
// that leaves the control with anything but its earlier content.
TEST(RichNativeStream, AnyOneChangedByteLoadsOrIsRefusedWholly)
{
    const std::vector<uint8_t> good = WriteRichNativeStream(SampleDocument());
    RichEditControl control;
    // The bound takes in the first two bytes of the page record and stops before its version byte.
    for (size_t at = 0; at < good.size() - 600; ++at) {
        for (const uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0xBF}}) {
            std::vector<uint8_t> bytes = good;
            bytes[at] = value;
            // An earlier attempt may have loaded, so the content is set back to a known "k" before
            // each one.
            control.LoadContent({'k'});
            if (!control.LoadContent(bytes)) {
                ASSERT_EQ(control.Text(), u"k") << at;
            }
        }
    }
}

}  // namespace
