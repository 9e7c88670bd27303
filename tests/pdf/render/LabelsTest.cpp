// The sheet label's text, font, colour and corner, and the stamp.
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "pdf/render/SheetLabelText.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A run of hashes sets the minimum width: the number is padded with zeros to fill it, and a longer
// number is written whole. So "###" with 7 gives 007, while "##" with 1234 gives 1234. Text
// without a hash gets the number appended directly, with no space, and a second run stays as it
// is.
TEST(SheetLabelText, TheNumberTakesTheFirstRunOfHashes)
{
    struct Case {
        const char16_t* text;
        uint32_t number;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"Sheet ###", 7, u"Sheet 007"},
        {u"Sheet # of the set", 12, u"Sheet 12 of the set"},
        {u"Sheet ##", 1234, u"Sheet 1234"},
        {u"Sheet", 5, u"Sheet5"},
        {u"", 5, u"5"},
        {u"## and # again", 3, u"03 and # again"},
        // A percent sign is text, never a conversion.
        {u"100% %s%n #", 4, u"100% %s%n 4"},
        {u"%d%%", 9, u"%d%%9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeNumberFormat(c.text, c.number), c.expected) << platform::Utf16ToUtf8(c.text);
}

class Labels : public RenderFixture {
protected:
    Labels()
    {
        generator_.job.labelText = u"Sheet ###";
        generator_.job.labelFont = u"Times";
        // Sizes are in tenths of a point, so 120 reaches the library as 12.
        generator_.job.labelSize = 120;
        generator_.job.labelStart = 1;
        // The counter is zero-based against labelStart: 6 + 1 gives the 007 in the expected
        // strings.
        generator_.run.sheetCounter = 6;
        // The faked width is in points: 24 / 72 inch at 300 dots per inch.
        pdf_.answers["DPLGetTextWidth"] = 24;  // 100 dots
    }
    std::string DrawnText()
    {
        // Earlier calls are dropped first, so the tests can look in pdf_ after this method and
        // find just the calls of one drawing. The generator is not reset, so its font and colour
        // state carries over from drawing to drawing.
        pdf_.Clear();
        generator_.DrawSheetLabel({0, 0});
        const auto plain = pdf_.Named("DPLDrawText");
        const auto turned = pdf_.Named("DPLDrawRotatedText");
        return !plain.empty() ? plain.front() : !turned.empty() ? turned.front() : "";
    }
};

TEST_F(Labels, TheLabelGoesToItsCornerAndTurnsWithThePage)
{
    // Expected positions are in points on a 612 x 792 page. Centred text starts at (612 - 24) / 2
    // = 294, text at the right at 612 - 24 - 12 = 576, and the low line is 792 - 12 = 780. A
    // custom rotation of 90 is drawn as 270 and one of 270 as 90. Corner 9 is outside the handled
    // range and falls to 0 0.
    struct Case {
        int32_t corner;
        int32_t orientation;
        int32_t customRotation;  // 0: none
        const char* expected;
    };
    // A letter page, 2550 x 3300 dots; the text is 100 dots wide.
    const Case cases[] = {
        {0, 0, 0, "DPLDrawText 294 780 Sheet 007"},
        {1, 1, 0, "DPLDrawText 576 780 Sheet 007"},
        {2, 0, 0, "DPLDrawText 294 24 Sheet 007"},
        {3, 0, 0, "DPLDrawText 576 24 Sheet 007"},
        {4, 0, 0, "DPLDrawText 18 18 Sheet 007"},
        {5, 0, 0, "DPLDrawText 18 780 Sheet 007"},
        {9, 0, 0, "DPLDrawText 0 0 Sheet 007"},
        // Upside down: the opposite corner, turned half round.
        {1, 2, 0, "DPLDrawRotatedText Sheet 007 180 18 18"},
        {0, 2, 0, "DPLDrawRotatedText Sheet 007 180 294 24"},
        {4, 3, 0, "DPLDrawRotatedText Sheet 007 270 774 18"},
        {0, 0, 90, "DPLDrawRotatedText Sheet 007 270 12 294"},
        {1, 0, 270, "DPLDrawRotatedText Sheet 007 90 12 576"},
    };
    for (const Case& c : cases) {
        // The cases share one generator, so every field a case depends on is written again,
        // including the two switches that go with a custom rotation.
        generator_.job.labelCorner = c.corner;
        generator_.run.formOrientation = c.orientation;
        generator_.run.multiUpOutput = c.customRotation != 0;
        generator_.job.customPositions = c.customRotation != 0;
        generator_.run.pageRotation = c.customRotation;
        EXPECT_EQ(DrawnText(), c.expected) << c.corner << " " << c.orientation << " " << c.customRotation;
    }
}

TEST_F(Labels, FontsAreAddedOnceAndUnknownFacesFallBack)
{
    DrawnText();
    EXPECT_THAT(pdf_.Named("DPLAddStandardFont"), ElementsAre("DPLAddStandardFont 8"));
    EXPECT_THAT(pdf_.Named("DPLSetTextSize"), ElementsAre("DPLSetTextSize 12"));
    DrawnText();
    EXPECT_THAT(pdf_.Named("DPLAddStandardFont"), IsEmpty());
    // The entry counts drawings, not additions: two labels in Times, one font added.
    EXPECT_EQ(generator_.labelFonts.front().uses, 2);

    // A face the library does not know as a TrueType font either.
    generator_.job.labelFont = u"NoSuchFace";
    generator_.job.labelSize = 0;
    // An answer of 0 means the library could not load the face, which sends the label to standard
    // font 4. The size of 0 set above falls back to 10 points in the same drawing.
    pdf_.answers["DPLAddTrueTypeFont"] = 0;
    DrawnText();
    EXPECT_THAT(pdf_.Named("DPLAddTrueTypeFont"), ElementsAre("DPLAddTrueTypeFont NoSuchFace 1"));
    EXPECT_THAT(pdf_.Named("DPLAddStandardFont"), ElementsAre("DPLAddStandardFont 4"));
    EXPECT_THAT(pdf_.Named("DPLSetTextSize"), ElementsAre("DPLSetTextSize 10"));
    generator_.job.labelFont = u"Arial";
    DrawnText();
    // Standard font 4 is already held from the fallback, so this drawing adds no second copy.
    EXPECT_THAT(pdf_.Named("DPLAddStandardFont"), IsEmpty());

    // A face the library embeds is used under its own name, once.
    pdf_.answers.erase("DPLAddTrueTypeFont");
    generator_.job.labelFont = u"Garamond";
    DrawnText();
    EXPECT_THAT(pdf_.Named("DPLAddTrueTypeFont"), ElementsAre("DPLAddTrueTypeFont Garamond 1"));
    EXPECT_THAT(pdf_.Named("DPLAddStandardFont"), IsEmpty());
    DrawnText();
    EXPECT_THAT(pdf_.Named("DPLAddTrueTypeFont"), IsEmpty());
}

TEST_F(Labels, TheLabelColourIsSetAndBlackOnlyWhenNeeded)
{
    // Red is the low byte of the colour, so 0x0000FF comes out as 1 0 0.
    generator_.job.labelColour = 0x0000FF;
    DrawnText();
    EXPECT_THAT(pdf_.Named("DPLSetTextColor"), ElementsAre("DPLSetTextColor 1 0 0"));
    generator_.job.labelColour = 0;
    DrawnText();
    // Black has to be set here because the drawing before left the text red. The next drawing
    // finds the text already black and sends no colour call.
    EXPECT_THAT(pdf_.Named("DPLSetTextColor"), ElementsAre("DPLSetTextColor 0 0 0"));
    DrawnText();
    EXPECT_THAT(pdf_.Named("DPLSetTextColor"), IsEmpty());
}

TEST_F(Labels, TheStampLiesInItsRectangleFromTheOrigin)
{
    JobSheetValues& job = generator_.job;
    job.stampLeft = 100;
    job.stampTop = 50;
    job.stampWidth = 500;
    job.stampHeight = 200;
    job.stampType = 3;
    job.stampTitle = u"PROOF";
    job.stampColour[0] = 255;
    job.stampColour[2] = 51;
    EXPECT_EQ(generator_.AddStamp({200, 100}), 1);
    // Dots become points by 72 / 300 after the origin is added: left (200 + 100) x 0.24 = 72, top
    // (100 + 50) x 0.24 = 36, and the size 500 x 200 becomes 120 x 48. Colour parts are divided by
    // 255, so 51 gives 0.2. Matching the whole call list also proves that nothing else was sent.
    EXPECT_THAT(pdf_.calls, ElementsAre("DPLAddStampAnnotation 72 36 120 48 3 PROOF  1 0 0.2"));
}

}  // namespace
