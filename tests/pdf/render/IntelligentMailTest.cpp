// The Intelligent Mail barcode on the PDF page: which codes reach the
// encoder, the messages of its refusals, and where the bars go.
#include <gtest/gtest.h>

#include "ImageFixture.h"
#include "platform/barcode/IntelligentMail.h"

namespace {

// Twenty digits with a second digit of 1, inside the allowed 0-4, so any refusal of this code
// comes from the routing code beside it.
const CString kTracking = u"01234567094987654321";

class IntelligentMail : public ImageFixture {
protected:
    // With combined set, the text carries the routing digits behind the tracking code. With
    // barString set, it is taken as the bar letters themselves and not encoded.
    bool Draw(const CString& text, const CString& routing, bool combined = false, bool barString = false)
    {
        return generator_.DrawIntelligentMailBarcode(text, routing, 0, combined, barString, false, false, 0, 10, 20,
                                                     200, 12);
    }
    std::vector<std::string> Lines() const { return pdf_.Named("DPLDrawLine"); }
};

TEST_F(IntelligentMail, ABarStringIsDrawnAsItStands)
{
    const CString bars(65, u'F');
    // Index 0 stays F and the next three cover the other letters. The d is in lower case, and the
    // text is passed with a tail behind its 65 letters; both must be accepted, and the tail must
    // add no bars.
    CString text = bars;
    text[1] = u'd';
    text[2] = u'A';
    text[3] = u'T';
    ASSERT_TRUE(Draw(text + u"extra", u"", false, true));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 65u);
    // Starting from y 20, F runs the full 10.32 points, D leaves out the top 3.48, A leaves out
    // the bottom 3.48, and T keeps just the middle part from 23.48 to 26.84.
    EXPECT_EQ(lines[0], "DPLDrawLine 10 20 10 30.32");
    EXPECT_EQ(lines[1], "DPLDrawLine 13.36 23.48 13.36 30.32");
    EXPECT_EQ(lines[2], "DPLDrawLine 16.72 20 16.72 26.84");
    EXPECT_EQ(lines[3], "DPLDrawLine 20.08 23.48 20.08 26.84");
    // 64 pitches of 3.36 points from the first bar to the last.
    EXPECT_EQ(lines[64], "DPLDrawLine 225 20 225 30.32");
    EXPECT_EQ(pdf_.Named("DPLSetLineWidth"), std::vector<std::string>{"DPLSetLineWidth 1.44"});
    // All 65 bars lie within one page update instead of opening one for each bar.
    EXPECT_EQ(pdf_.Named("DPLBeginPageUpdate").size(), 1u);
    EXPECT_EQ(pdf_.Named("DPLEndPageUpdate").size(), 1u);
}

TEST_F(IntelligentMail, CombinedTextAndZipSeparatorsGiveTheSameCodes)
{
    ASSERT_TRUE(Draw(kTracking, u"12345678901"));
    const auto separate = Lines();
    pdf_.Clear();
    // The 31 digits split into 20 for tracking and 11 for routing. Comparing the complete line
    // lists checks the position and type of all bars, not just their number.
    ASSERT_TRUE(Draw(kTracking + u"12345678901", u"", true));
    EXPECT_EQ(Lines(), separate);
    pdf_.Clear();
    ASSERT_TRUE(Draw(kTracking, u"12345-6789"));
    const auto dashed = Lines();
    pdf_.Clear();
    ASSERT_TRUE(Draw(kTracking, u"123456789"));
    EXPECT_EQ(Lines(), dashed);
    EXPECT_EQ(dashed.size(), 65u);
}

TEST_F(IntelligentMail, RefusedCodesAreReportedAndNotDrawn)
{
    // Each case breaks one rule and keeps the others, so the message shows which check refused it.
    // The dash in 12345-6789 is accepted elsewhere, but the S here is not dropped.
    const struct {
        CString tracking;
        CString routing;
        std::string message;
    } cases[] = {
        {u"", u"12345", "Intelligent Mail barcode Tracking code is empty; barcode not produced"},
        {u"0123456709498765432", u"",
         "Intelligent Mail barcode Tracking code (0123456709498765432) contains 19, not 20 digits, 25-31 digits or 65 "
         "(FDAT) characters; barcode not produced"},
        {u"0123456709498765432x", u"",
         "Intelligent Mail barcode Tracking code (0123456709498765432x) does not contain just digits 0-9; barcode "
         "not produced"},
        {u"05234567094987654321", u"",
         "Intelligent Mail barcode Tracking code (05234567094987654321) second digit does not contain digits 0-4; "
         "barcode not produced"},
        {kTracking, u"123",
         "Intelligent Mail barcode Routing/Zip code (123) must be 0, 5, 9 or 11 digits in length; barcode not "
         "produced"},
        // A mistyped ZIP code is refused, not cut to its digits.
        {kTracking, u"1234S-6789",
         "Intelligent Mail barcode Routing/Zip code (1234S-6789) does not contain just digits 0-9; barcode not "
         "produced"},
    };
    // Messages pile up over the loop because clearing the recorder does not clear them, so each
    // refusal must add exactly one.
    size_t reported = 0;
    for (const auto& c : cases) {
        pdf_.Clear();
        EXPECT_FALSE(Draw(c.tracking, c.routing));
        EXPECT_TRUE(Lines().empty());
        ASSERT_EQ(Errors().size(), ++reported);
        EXPECT_EQ(Errors().back(), c.message);
    }
}

TEST_F(IntelligentMail, MessagesStopAtTheErrorLimit)
{
    // The limit silences the message but not the refusal: the call still returns false.
    generator_.errorLimit = 0;
    EXPECT_FALSE(Draw(u"", u""));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(IntelligentMail, BarsHangFromTheEdgeTheirDirectionAndFlagsName)
{
    // A full bar is 10.32 long. Directions 0 to 3 run it down, left, up and right, and 4 draws
    // nothing. The flags move the start by the 200 x 12 box and turn the bar back: for direction 0
    // it starts at 10 + 200 = 210 and 20 + 12 = 32 and runs up to 21.68. For direction 1 the x
    // flag subtracts instead, 10 - 200 = -190, and the end of -179.68 is recorded rounded as
    // -179.7.
    const struct {
        int direction;
        bool xFlag, yFlag;
        std::string line;
    } cases[] = {
        {0, false, false, "DPLDrawLine 10 20 10 30.32"},
        {0, true, true, "DPLDrawLine 210 32 210 21.68"},
        {1, false, false, "DPLDrawLine 10 20 -0.32 20"},
        {1, true, false, "DPLDrawLine -190 20 -179.7 20"},
        {2, false, false, "DPLDrawLine 10 20 10 9.68"},
        {3, false, true, "DPLDrawLine 10 8 20.32 8"},
        {4, false, false, ""},
    };
    for (const auto& c : cases) {
        pdf_.Clear();
        generator_.DrawIntelligentMailBar(0, c.direction, c.xFlag, c.yFlag, 10, 20, 200, 12);
        EXPECT_EQ(Lines(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line})
            << c.direction;
    }
}

}  // namespace
