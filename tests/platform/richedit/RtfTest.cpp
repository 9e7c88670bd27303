/*
 * Checks RTF reading against tables of small inputs, RTF writing by reading the result back, and
 * both together through RichEditControl. Text and FontOf reduce a parsed document to the part a
 * test compares. Input that is damaged has to be refused as a whole, while odd but well-formed
 * input, such as unknown words or huge numbers, has to load. The one-byte test near the end
 * applies the same rule to a control, whose earlier content must survive a refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/richedit/RichEditControl.h"
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"

namespace {

using namespace platform;

std::vector<uint8_t> RtfBytes(std::string_view s) { return {s.begin(), s.end()}; }

// Puts a carriage return between paragraphs and none after the last, so "a\rb\r" stands for three
// paragraphs, the last one empty.
std::u16string Text(const RichDocument& d)
{
    std::u16string text;
    for (size_t i = 0; i < d.paragraphs.size(); ++i) {
        if (i > 0)
            text += u'\r';
        for (const RichChar& ch : d.paragraphs[i].chars)
            text += ch.c;
    }
    return text;
}

// The reference points into d, which must outlive it. Neither index is checked, so callers first
// make sure of the text.
const RichFont& FontOf(const RichDocument& d, size_t paragraph, size_t column)
{
    return d.fonts[d.paragraphs[paragraph].chars[column].font];
}

TEST(Rtf, ReadsTextFromATableOfInputs)
{
    struct Case {
        const char* rtf;
        std::u16string text;
    } const cases[] = {
        {R"({\rtf1 Hello})", u"Hello"},
        {R"({\rtf1 a\par b\par})", u"a\rb\r"},
        {"{\\rtf1 a\r\nb\\\nc}", u"ab\rc"},  // raw line ends are no text; an escaped one ends a paragraph
        {R"({\rtf1 \{x\}\\})", u"{x}\\"},
        {R"({\rtf1 caf\'e9 \'80})", u"caf\u00E9 \u20AC"},
        {R"({\rtf1\ansi\ansicpg1251 \'e4\'e0})", u"\u0434\u0430"},
        {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset161 Greek;}}\f1 \'e1\f0 \'e1})", u"\u03B1\u00E1"},
        {R"({\rtf1 \u945?\u-4064?x})", u"\u03B1\uF020x"},
        {R"({\rtf1\uc2 \u945\'e1\'e2y})", u"\u03B1y"},
        {R"({\rtf1\uc0 \u945 y})", u"\u03B1y"},
        {R"({\rtf1 {\uc3 \u945 ab}c})", u"\u03B1c"},  // a group ends a fallback
        {R"({\rtf1 \u55357?\u56832?})", u"\U0001F600"},
        {R"({\rtf1 a\tab b\line c\~d})", u"a\tb\nc\u00A0d"},
        {"{\\rtf1 a\tb}", u"a\tb"},
        {R"({\rtf1 \emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet})", u"\u2014\u2013\u2018\u2019\u201C\u201D\u2022"},
        {R"({\rtf1{\info{\title Secret}}{\*\generator Writer;}{\stylesheet{\s0 Normal;}}x})", u"x"},
        {R"({\rtf1{\*\unknowndest {nested} text}y{\unknownword z}})", u"yz"},
        {R"({\rtf1{\pict\pngblip 89504e47}{\header H}body})", u"body"},
        {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt shown}}})", u"shown"},
        {R"({\rtf1 a\bin3 {}\c})", u"ac"},
        {R"({\rtf1 a\-b\_c})", u"ab\u2011c"},
        {R"({\rtf1 a\tc b\*\tc c{x\*\info d}})", u"abcxd"},  // destinations only open a group
        {"{\\rtf1 end}\r\n\0", u"end"},
        {R"({\rtf1 x\par})", u"x\r"},
        {R"(  {\rtf1})", u""},
    };
    for (const Case& c : cases) {
        // char_traits::length stops at the first zero byte. The input ending in a line break has a
        // zero written after it, and the extra 1 takes that byte in, so the reader must accept it
        // behind the closing brace.
        const std::string_view rtf(c.rtf, std::char_traits<char>::length(c.rtf) + (std::string_view(c.rtf).ends_with("\r\n") ? 1 : 0));
        const auto doc = ReadRtf(RtfBytes(rtf));
        ASSERT_TRUE(doc) << c.rtf;
        EXPECT_EQ(Text(*doc), c.text) << c.rtf;
    }
}

TEST(Rtf, ReadsFontsColoursAndStyles)
{
    // The nested \panose group and the line break fall inside the name of font 1, which must still
    // read as Arial. \fs counts half points, so \fs36 is 360 twips.
    const auto doc = ReadRtf(RtfBytes(R"({\rtf1\ansi\deff1{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss\fcharset0 Arial{\*\panose 0}
;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue128;}
a{\b\i b}{\f0\fs36\cf1 c}\ul d\ulnone\uldb e\plain\super f\sub g\nosupersub\cf2\highlight1 h\cf9 i\b0\i0\fs0 j})"));
    ASSERT_TRUE(doc);
    ASSERT_EQ(Text(*doc), u"abcdefghij");
    EXPECT_EQ(FontOf(*doc, 0, 0), (RichFont{u"Arial", 240, 0, 0, kRichWhite, false}));  // the default font
    EXPECT_EQ(FontOf(*doc, 0, 1).styles, kRichBold | kRichItalic);
    EXPECT_EQ(FontOf(*doc, 0, 2), (RichFont{u"Times New Roman", 360, 0, 0x0000FF, kRichWhite, false}));
    EXPECT_EQ(FontOf(*doc, 0, 3).styles, kRichUnderline);  // the group's formats ended with it
    EXPECT_EQ(FontOf(*doc, 0, 4).styles, kRichDoubleUnderline);
    EXPECT_EQ(FontOf(*doc, 0, 5).styles, kRichRaised);
    EXPECT_EQ(FontOf(*doc, 0, 6).styles, kRichLowered);
    // Colours are stored with red in the lowest byte: \blue128 becomes 0x800000 and \red255
    // becomes 0x0000FF. The empty first entry of the table is number 0, so \cf2 is the blue one.
    EXPECT_EQ(FontOf(*doc, 0, 7).rgb, 0x800000u);
    EXPECT_EQ(FontOf(*doc, 0, 7).background, 0x0000FFu);
    EXPECT_EQ(FontOf(*doc, 0, 8).rgb, 0u);  // no such colour: automatic
    EXPECT_EQ(FontOf(*doc, 0, 9).twips, 240);
    EXPECT_EQ(FontOf(*doc, 0, 9).styles, 0u);
}

TEST(Rtf, ReadsParagraphFormats)
{
    // The stops come out of order and one of them twice, and are expected sorted and single. A
    // paragraph takes the format in force at its \par, not at its text: "d" is typed under \qj but
    // ends left-aligned. The \par after that group ends an empty paragraph with \qj restored, and
    // the text after it makes the sixth.
    const auto doc = ReadRtf(RtfBytes(R"({\rtf1\pard\qc\li720\ri360\fi-360\tx1440\tx720\tx720 a\par
b\par\pard\qr c\par\qj {d\pard\ql\par}\par})"));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paragraphs.size(), 6u);
    const RichParagraphFormat& a = doc->paragraphs[0].format;
    EXPECT_EQ(a.alignment, kRichCentre);
    EXPECT_EQ(std::make_tuple(a.leftIndent, a.rightIndent, a.firstIndent), std::make_tuple(720, 360, -360));
    EXPECT_EQ(a.tabs, (std::vector<int>{720, 1440}));
    EXPECT_EQ(doc->paragraphs[1].format, a);  // formats last until \pard
    EXPECT_EQ(doc->paragraphs[2].format, (RichParagraphFormat{kRichRight, 0, 0, 0, 0, {}}));
    EXPECT_EQ(doc->paragraphs[3].format.alignment, kRichLeft);  // its \par stood in the group
    EXPECT_EQ(doc->paragraphs[4].format.alignment, kRichJustify);

    // Thirty stops exceed the limit; the surplus is dropped and the document still loads.
    std::string many = "{\\rtf1\\pard";
    for (int i = 1; i <= 30; ++i)
        many += "\\tx" + std::to_string(i * 100);
    const auto capped = ReadRtf(RtfBytes(many + " x}"));
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->paragraphs[0].format.tabs.size(), kRichMaxTabs);
}

TEST(Rtf, DamagedInputIsRefused)
{
    // The cases are groups left open or closed once too often, text after the document, a lone
    // backslash at the end, hex escapes that are short or not hex, and \bin with a length beyond
    // the input or with none.
    const char* const cases[] = {
        R"({\rtf1 abc)",
        R"({\rtf1 {\b abc})",
        R"({\rtf1 a}})",
        R"({\rtf1 a} trailing)",
        R"({\rtf1 a\)",
        R"({\rtf1 \'4)",
        R"({\rtf1 \'zz})",
        R"({\rtf1 \bin99 ab})",
        R"({\rtf1 \bin ab})",
        R"({\rtf1{\fonttbl{\f0 Arial;})",
    };
    for (const char* c : cases)
        EXPECT_FALSE(ReadRtf(RtfBytes(c))) << c;
    // These braces balance, so it is the depth alone that is refused; 500 levels must still load.
    EXPECT_FALSE(ReadRtf(RtfBytes("{\\rtf1 " + std::string(5000, '{') + std::string(5000, '}') + "}")));
    EXPECT_TRUE(ReadRtf(RtfBytes("{\\rtf1 " + std::string(500, '{') + "x" + std::string(500, '}') + "}")));
    // Numbers too large for an int, a negative size, the smallest int and an overlong unknown word
    // must not make the reader give up.
    EXPECT_TRUE(ReadRtf(RtfBytes(R"({\rtf1 \u99999999999999999999? \fs-5 \li-2147483648 \verylongcontrolwordthatgoesonandonandonandon x})")));
}

RichDocument RtfSampleDocument()
{
    // Sizes are multiples of 10 twips because RTF stores half points: 210 is \fs21. Braces in a
    // face name test escaping there, and the two Arial entries must stay apart though they share
    // face and size. All three fonts are first used in list order, which the comparison of font
    // lists relies on.
    RichDocument d;
    d.fonts = {RichFont{u"Arial", 240, kRichBold | kRichUnderline, 0x0000FF, kRichWhite, false},
        RichFont{u"Times {New} Roman", 210, kRichItalic | kRichRaised, 0x123456, 0xFEFEFE, false},
        RichFont{u"Arial", 240, kRichDoubleUnderline | kRichLowered, 0, kRichWhite, false}};
    auto chars = [](std::u16string_view text, uint16_t font) {
        std::vector<RichChar> out;
        for (const char16_t c : text)
            out.push_back(RichChar{c, font});
        return out;
    };
    RichParagraph first{chars(u"Caf\u00E9 \u03B1\U0001F600 {x}\\", 0), {}};
    first.format.alignment = kRichCentre;
    RichParagraph second{chars(u"a\tb\nc", 1), {kRichJustify, 300, 120, -150, 0, {360, 720}}};
    second.chars.push_back(RichChar{u'\x15', 2});
    d.paragraphs = {first, second, RichParagraph{}, RichParagraph{chars(u"end", 2), {kRichRight, 0, 0, 200, 0, {}}}};
    return d;
}

TEST(Rtf, WriterAndReaderRoundTrip)
{
    const RichDocument d = RtfSampleDocument();
    const std::vector<uint8_t> rtf = WriteRtf(d);
    const std::string text(rtf.begin(), rtf.end());
    EXPECT_TRUE(text.starts_with("{\\rtf1\\ansi"));
    EXPECT_NE(text.find("\\'e9"), std::string::npos);
    EXPECT_NE(text.find("\\u945?"), std::string::npos);
    const auto back = ReadRtf(rtf);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->paragraphs, d.paragraphs);
    EXPECT_EQ(back->fonts, d.fonts);
}

TEST(Rtf, TheControlLoadsAndHandsOutRtf)
{
    RichEditControl control;
    // Of the two blanks after \b0 the first only ends the control word; the second is text.
    ASSERT_TRUE(control.LoadContent(RtfBytes(R"({\rtf1{\fonttbl{\f0 Courier New;}}\f0\fs20\b bold\b0  plain\par\qc next})")));
    EXPECT_EQ(control.Text(), u"bold plain\rnext");
    EXPECT_TRUE(control.IsCommandChecked(kRichCommandLeft));
    control.SetCaret(1, 0);
    EXPECT_TRUE(control.IsCommandChecked(kRichCommandCentre));
    EXPECT_EQ(control.FontInfo(control.FontAtCaret())->face, u"Courier New");

    // The format has to be chosen before FetchContent for the content to go out as RTF.
    control.SetExchangeFormat(RichEditControl::kExchangeRtf);
    RichEditControl other;
    ASSERT_TRUE(other.LoadContent(control.FetchContent()));
    EXPECT_EQ(other.Paragraphs(), control.Paragraphs());

    EXPECT_FALSE(other.LoadContent(RtfBytes(R"({\rtf1 {\b unbalanced})")));
    EXPECT_EQ(other.Text(), u"bold plain\rnext");
}

}  // namespace

namespace {

TEST(Rtf, AnyOneChangedByteLoadsOrIsRefusedWholly)
{
    const std::vector<uint8_t> good = WriteRtf(RtfSampleDocument());
    RichEditControl control;
    for (size_t at = 0; at < good.size(); ++at) {
        // Four of these bytes carry RTF's structure, and a 9 can change a number or a hex escape.
        for (const uint8_t value : {uint8_t{'{'}, uint8_t{'}'}, uint8_t{'\\'}, uint8_t{'\''}, uint8_t{'9'}}) {
            std::vector<uint8_t> bytes = good;
            bytes[at] = value;
            control.LoadContent({'k'});
            if (!control.LoadContent(bytes)) {
                ASSERT_EQ(control.Text(), u"k") << at;
            }
        }
        // At 0 the input is empty, and that has to be refused as well.
        if (at + 2 < good.size()) {  // cut before the closing brace
            ASSERT_FALSE(ReadRtf(std::span(good.data(), at))) << at;
        }
    }
}

}  // namespace

namespace {

TEST(Rtf, BulletsTravelBothWays)
{
    // Bullet paragraphs as other programs write them: the \pn group names
    // the bullet, the \pntext group is the fallback text and no text of ours.
    const auto read = ReadRtf(RtfBytes("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                                       "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'b7}}one\\par "
                                       "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb o}}two\\par "
                                       "\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}three\\par "
                                       "\\pard{\\*\\unknown x}four}"));
    ASSERT_TRUE(read);
    EXPECT_EQ(Text(*read), u"one\rtwo\rthree\rfour");
    // The bullet character decides the id: \'b7 gives 1 and "o" gives 2. Each later paragraph
    // starts with \pard, so no bullet carries over into the ones expected to have 0.
    EXPECT_EQ(read->paragraphs[0].format.bullet, 1);
    EXPECT_EQ(read->paragraphs[1].format.bullet, 2);
    EXPECT_EQ(read->paragraphs[2].format.bullet, 0) << "numbering is no bullet";
    EXPECT_EQ(read->paragraphs[3].format.bullet, 0);

    RichDocument doc;
    // No fonts are set up here, so the checks below look at bullet ids and text only.
    doc.paragraphs.resize(8);
    for (int id = 0; id <= 7; ++id) {
        doc.paragraphs[id].chars = {RichChar{u'a', 0}};
        doc.paragraphs[id].format.bullet = id;
    }
    const auto back = ReadRtf(WriteRtf(doc));
    ASSERT_TRUE(back);
    for (int id = 0; id <= 7; ++id)
        EXPECT_EQ(back->paragraphs[id].format.bullet, id) << id;
    // Written again, each paragraph keeps its text: no space creeps in after the bullet.
    const auto twice = ReadRtf(WriteRtf(*back));
    ASSERT_TRUE(twice);
    EXPECT_EQ(Text(*twice), Text(doc));
}

}  // namespace
