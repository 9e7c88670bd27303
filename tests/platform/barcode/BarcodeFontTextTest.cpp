/*
 * Checks the text that EncodeBarcodeFontText produces for a barcode font, and the error it gives
 * for data a symbology cannot hold. One table lists accepted data and another refused data; a
 * further test looks at Code 128 digit pairs and FNC1.
 */
#include <gtest/gtest.h>

#include "platform/barcode/BarcodeFontText.h"

namespace {

using namespace platform;

TEST(BarcodeFontText, EncodesWithCheckDigitsAndFrames)
{
    struct Case {
        int symbology;
        const char* data;
        int flag;
        std::string text;
    };
    // Interleaved 2 of 5 puts two digits in one character, the pair's value plus 33: 12 gives "-"
    // and 34 gives "C". With flag 1 a check digit 8 joins 1234, and a leading zero makes the count
    // even: 01, 23, 48. For Code 128 "AB" the checksum is (104 + 33 + 2 * 34) % 103 = 102, shown
    // as \xCA.
    const Case cases[] = {
        {kFontEan13, "400638133393", 0, "4006381333931"},
        {kFontEan13, "4006381333931", 0, "4006381333931"},  // a right check digit is kept
        {kFontEan8, "9638507", 0, "96385074"},
        {kFontUpcA, "03600029145", 0, "036000291452"},
        {kFontCode39, "AB-1", 0, "*AB-1*"},
        {kFontCode39FullAscii, "a1", 0, "*+A1*"},
        {kFontCode128, "AB", 0, "\xCC" "AB" "\xCA" "\xCE"},
        {kFontInterleaved2of5, "1234", 0, "(-C)"},
        {kFontInterleaved2of5, "1234", 1, "(\"8Q)"},
        {kFontPostNet, "12345", 0, "s123455s"},
        {kFontCodabar, "12$", 0, "A12$B"},
    };
    for (const Case& c : cases) {
        const BarcodeFontText r = EncodeBarcodeFontText(c.symbology, c.data, c.flag);
        EXPECT_EQ(r.error, kFontEncodeOk) << c.data;
        EXPECT_EQ(r.text, c.text) << c.data;
    }
}

TEST(BarcodeFontText, RefusesWhatTheSymbologyCannotTake)
{
    struct Case {
        int symbology;
        const char* data;
        int error;
    };
    // A wrong check digit counts as a bad length, and "96385O7" holds the letter O, not a zero.
    const Case cases[] = {
        {kFontCode39, "ab", kFontBadCharacter},
        {kFontCode39FullAscii, "\x80", kFontBadCharacter},
        {kFontEan13, "40063813339", kFontBadLength},
        {kFontEan13, "4006381333932", kFontBadLength},  // a wrong check digit
        {kFontEan8, "96385O7", kFontBadCharacter},
        {kFontPostNet, "1234", kFontBadLength},
        {kFontCode128, "\t", kFontBadCharacter},
        {kFontInterleaved2of5, "", kFontBadLength},
        {5, "1", kFontUnknownSymbology},
    };
    for (const Case& c : cases) {
        const BarcodeFontText r = EncodeBarcodeFontText(c.symbology, c.data, 0);
        EXPECT_EQ(r.error, c.error) << c.data;
        // A refusal leaves no partial text that could be printed.
        EXPECT_TRUE(r.text.empty());
        EXPECT_FALSE(BarcodeFontErrorText(r.error).empty());
    }
    EXPECT_EQ(EncodeBarcodeFontText(kFontCode39, std::string(600, 'A'), 0).error, kFontTooLong);
}

TEST(BarcodeFontText, Code128UsesCodeCForDigitRunsAndFnc1ForEan128)
{
    // Start C (105), 12, 34, checksum (105 + 12 + 68) % 103 = 82, stop.
    EXPECT_EQ(EncodeBarcodeFontText(kFontCode128, "1234", 1).text, "\xCD" ",B" "r" "\xCE");
    const std::string gs1 = EncodeBarcodeFontText(kFontCode128, "1234", 1, true).text;
    // Stops the test before a text too short is indexed.
    ASSERT_GE(gs1.size(), 2u);
    EXPECT_EQ(gs1[1], '\xCA');  // FNC1 after the start
}

}  // namespace
