/*
 * Exercises the building and decoding of printer font names in several schemes, among them sized
 * identifiers such as Arial12B-8UP, six-letter names such as TR112D and names led by an
 * orientation letter such as I12TRA. Sizes are passed as hundredths of a point, 1250 for 12.5,
 * except in the six-letter functions, which take whole points. Orientation is a number whose
 * letter depends on the scheme: code 1 is P in Arial12.5B-8UP but E in CO1CFE. Names that don't
 * fit a scheme must be refused through the decoded flag or an empty optional.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "model/PrinterFontNames.h"
#include "platform/text/Utf.h"

namespace {

class PrinterFontNames : public CoreFixture {};

TEST_F(PrinterFontNames, SizedIdentifiersDecode)
{
    struct Case {
        std::u16string name;
        std::u16string base;
        int size;
        int symbolSet;
        bool bold, italic, underscore, plus;
        char16_t letter;
    };
    const Case cases[] = {
        {u"Arial12B-8UP", u"Arial", 1200, 8 * 32 + 21, true, false, false, false, u'P'},
        {u"Arial12.5I_P", u"Arial", 1250, 0, false, true, true, false, u'P'},
        {u"Arial12.25-P", u"Arial", 1225, 0, false, false, false, false, u'P'},
        {u"Arial12.125-P", u"Arial", 1212, 0, false, false, false, false, u'P'},
        {u"Univers55$12-P", u"Univers55", 1200, 0, false, false, false, false, u'P'},
        {u"Times10IB+19UL", u"Times", 1000, 19 * 32 + 21, true, true, false, true, u'L'},
    };
    for (const Case& c : cases) {
        const DecodedFontName d = DecodePrinterFontName(doc(), c.name);
        SCOPED_TRACE(platform::Utf16ToUtf8(c.name));
        EXPECT_TRUE(d.decoded);
        EXPECT_EQ(d.baseName, c.base);
        EXPECT_EQ(d.pointSize, c.size);
        EXPECT_EQ(d.symbolSet, c.symbolSet);
        EXPECT_EQ(d.bold, c.bold);
        EXPECT_EQ(d.italic, c.italic);
        EXPECT_EQ(d.underscore, c.underscore);
        EXPECT_EQ(d.plus, c.plus);
        EXPECT_EQ(d.orientationLetter, c.letter);
    }
    // The bad names have, in turn, an unknown style letter, no separator before the orientation,
    // no size, an orientation letter that doesn't exist and no base name.
    for (const std::u16string bad : {u"Arial12aP", u"Arial12P", u"Ari", u"Arial12-8UX", u"-8UP"})
        EXPECT_FALSE(DecodePrinterFontName(doc(), bad).decoded) << platform::Utf16ToUtf8(bad);
}

TEST_F(PrinterFontNames, DecimalCharacterOfTheUser)
{
    // The comma becomes the decimal character, which both the decoder and the formatter must
    // follow.
    SetNumberCharacters(u',', u'.');
    EXPECT_EQ(DecodePrinterFontName(doc(), u"Arial12,5-P").pointSize, 1250);
    EXPECT_EQ(FormatHundredths(1250), u"12,5");
}

TEST_F(PrinterFontNames, IdentifiersKeepTheirSuffixWithinTheLimit)
{
    SizedIdentifierRequest r;
    r.pointSize = 1250;
    r.bold = true;
    r.symbolSet = 8 * 32 + 21;
    r.orientationCode = 1;
    // The space is dropped from the family name, and orientation code 1 ends the identifier in P.
    EXPECT_EQ(MakePrinterFontIdentifier(doc(), u"Ari al", r), u"Arial12.5B-8UP");
    EXPECT_EQ(MakePrinterFontIdentifier(doc(), u"Univers55", r), u"Univers55$12.5B-8UP");
    const CString longName = MakePrinterFontIdentifier(doc(), std::u16string(70, u'F'), r);
    // The suffix has 9 characters, so 58 of the 70 letters remain. The name is shortened and the
    // suffix kept whole, since the suffix carries size, style, symbol set and orientation.
    EXPECT_EQ(longName.size(), 67u);
    EXPECT_EQ(longName.substr(longName.size() - 9), u"12.5B-8UP");
    // For this printer family the identifier stops after the style letters, without symbol set and
    // orientation.
    doc().Fonts.printerFamily = 2;
    r.italic = true;
    EXPECT_EQ(MakePrinterFontIdentifier(doc(), u"Arial", r), u"Arial12.5BI");
}

// A family the printer holds resident also gets its six-letter name; the
// letters come from its first pair, or its second when the first is empty.
TEST_F(PrinterFontNames, ResidentFamiliesGetSixLetterNames)
{
    SizedIdentifierRequest r;
    r.pointSize = 1150;
    r.orientationCode = 0;
    // Starting with old text shows that the output is cleared, not just left alone, when the
    // family isn't resident.
    CString six = u"stale";
    EXPECT_EQ(MakePrinterFontIdentifier(doc(), u"Titan", r, &six), u"Titan11.5-L");
    EXPECT_EQ(six, u"");  // not resident: left empty
    doc().Fonts.residentFonts.push_back({u"Times Roman", {u"tr", u"XX"}});
    doc().Fonts.residentFonts.push_back({u"Letter Gothic", {u"", u"lg"}});
    struct Case {
        const char16_t* name;
        bool bold, italic;
        int size, code;
        const char16_t* expected;
    };
    // The third character gives the style: 1 plain, 2 bold, 5 italic, D both. Sizes round to whole
    // points, 11.5 to 12 and 9.49 to 9. From 100 on, two letters counted from A stand for tens and
    // ones, so 125 is C for 20 and F for 5. Family names match with or without their space.
    for (const Case& c : {Case{u"TimesRoman", false, false, 1150, 0, u"TR112D"},
                          Case{u"Times Roman", true, true, 1000, 1, u"TRD10E"},
                          Case{u"LetterGothic", true, false, 12500, 3, u"LG2CFF"},
                          Case{u"LetterGothic", false, true, 949, 2, u"LG509H"}}) {
        SCOPED_TRACE(static_cast<int>(c.size));
        r.bold = c.bold;
        r.italic = c.italic;
        r.pointSize = c.size;
        r.orientationCode = c.code;
        MakePrinterFontIdentifier(doc(), c.name, r, &six);
        EXPECT_EQ(six, c.expected);
    }
}

TEST_F(PrinterFontNames, HundredthsAsText)
{
    EXPECT_EQ(FormatHundredths(1250), u"12.5");
    // The zero in the first decimal place must be kept, or 12.05 would turn into 12.5.
    EXPECT_EQ(FormatHundredths(1205), u"12.05");
    EXPECT_EQ(FormatHundredths(1200), u"12");
    EXPECT_EQ(ParseHundredths(u"12.5"), 1250);
    EXPECT_EQ(ParseHundredths(u"12.05"), 1205);
    EXPECT_EQ(ParseHundredths(u"12"), 1200);
    // A fraction that doesn't start with a digit is ignored, and the whole points still count.
    EXPECT_EQ(ParseHundredths(u"12.x"), 1200);
}

TEST_F(PrinterFontNames, SixLetterNames)
{
    struct Case {
        std::u16string name;
        int weight, size, code;
        bool group;
    };
    // Two layouts are read here. Either the size digits come before N, B or I, as in TI10BP, or a
    // weight character comes before the size, as in CO5B2D, where B counts as 11 and the size is
    // 11 x 10 + 2 = 112.
    const Case cases[] = {
        {u"TI10BP", 2, 10, 1, false},  // digits, then N, B or I
        {u"TM10BL", 2, 10, 0, false},
        {u"TI12NJ", 0, 12, 2, false},
        {u"CO1A0B", 0, 100, 1, true},  // weight '1', size 10 x 10 + 0
        {u"CO5B2D", 1, 112, 0, false},
        {u"CO2$BP", 2, 37, 1, false},  // size from one character before 'B'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.name));
        const std::optional<SixLetterName> d = DecodeSixLetterFontName(c.name);
        // The fields below are read through the optional, so an empty one has to end the test
        // here.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->family, c.name.substr(0, 2));
        EXPECT_EQ(d->weight, c.weight);
        EXPECT_EQ(d->size, c.size);
        EXPECT_EQ(d->orientationCode, c.code);
        EXPECT_EQ(d->group, c.group);
    }
    for (const std::u16string bad : {u"CO101A", u"CO102A", u"CO2%BP", u"CO110Z", u"ZZ10XP", u"TI10B"})
        EXPECT_FALSE(DecodeSixLetterFontName(bad).has_value()) << platform::Utf16ToUtf8(bad);

    EXPECT_EQ(MakeSixLetterFontName(u"co", 0, 125, 1), u"CO1CFE");
    // A one-letter family is filled up with a dollar sign and a size below 10 with a zero, which
    // keeps the name at six characters.
    EXPECT_EQ(MakeSixLetterFontName(u"c", 2, 9, 3), u"C$209F");
    EXPECT_EQ(MakeSixLetterFontName(u"TI", 1, 0, 0), u"TI500D");

    const std::optional<LetterFontName> first = DecodeLetterFontName(u"I12TRA");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->family, u"TR");
    EXPECT_EQ(first->orientationCode, 3);
    EXPECT_FALSE(DecodeLetterFontName(u"X12TRA").has_value());
}

TEST_F(PrinterFontNames, LetterSchemeNamesGiveOrientationFromTheFirstLetter)
{
    const struct {
        const char16_t* name;
        int code;  // -1: not a name of this scheme
    } cases[] = {
        {u"I12TRA", 3}, {u"J05HVB", 2}, {u"L19COC", 0}, {u"P00TRA", 1},
        {u"X12TRA", -1},  // unknown orientation letter
        {u"P22TRA", -1},  // second character neither 0 nor 1
        {u"P1XTRA", -1},  // third not a digit
        {u"P12TRD", -1},  // sixth beyond C
        {u"P12TR", -1},   // five characters
        {u"P12TRAA", -1},
    };
    for (const auto& c : cases) {
        // The family is the fourth and fifth character, while the first alone decides the
        // orientation code.
        const std::optional<LetterFontName> d = DecodeLetterFontName(c.name);
        ASSERT_EQ(d.has_value(), c.code >= 0) << platform::Utf16ToUtf8(c.name);
        if (d) {
            EXPECT_EQ(d->orientationCode, c.code) << platform::Utf16ToUtf8(c.name);
        }
    }
}

TEST_F(PrinterFontNames, PointSizeNamesAndSizeCodes)
{
    // This form writes both decimals, 12.50, where the sized identifiers write 12.5. The whole
    // size below gets none, and code 4 adds no orientation suffix.
    EXPECT_EQ(MakePointSizeFontName(u"Hel vetica", 1250, true, false, 1), u"Helvetica12.50B-P");
    EXPECT_EQ(MakePointSizeFontName(u"Univers55", 1000, false, true, 4), u"Univers55$10I");
    // For 125.5 points, C stands for 120 and 5 for the ones; the half doesn't fit in the text and
    // is returned as a flag.
    const SizeCode letters = FormatSizeCode(12550, true);  // 100 to 199 points begin A to J
    EXPECT_EQ(letters.text, u"C5");
    EXPECT_TRUE(letters.half);
    EXPECT_FALSE(FormatSizeCode(1220, true).half);
    EXPECT_EQ(FormatSizeCode(1250, false).text, u"12.5");
    // The plain form keeps a half point but drops other fractions, so 12.05 becomes 12.
    EXPECT_EQ(FormatSizeCode(1205, false).text, u"12");
    EXPECT_EQ(MakeSizedFontIdentifier(u"Helvetica", 1250, 0, 8 * 32 + 21, 1, true, false), u"Helvetica12.5BI-8UP");
    // The suffix takes 4 characters and the name is cut from 40 to 28, which makes 32 in all.
    EXPECT_EQ(MakeSizedFontIdentifier(std::u16string(40, u'H'), 900, 1, 0, -1, false, true),
              std::u16string(28, u'H') + u"9L_L");
}

}  // namespace
