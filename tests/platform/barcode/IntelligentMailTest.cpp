/*
 * Checks the encoder of the Intelligent Mail barcode from three sides: against fixed bar strings,
 * against the result codes of faulty input, and by a round trip through the test decoder in
 * PostalBarDecoders. Each table row goes through EncodeIntelligentMail on its own, and nothing is
 * shared between rows. The fixed strings guard against an encoder and a decoder that agree on the
 * same mistake, which the round trip alone would not show.
 */
#include "platform/barcode/IntelligentMail.h"

#include "PostalBarDecoders.h"

#include <gtest/gtest.h>

namespace {

using platform::EncodeIntelligentMail;
using platform::IntelligentMailError;

// The first four rows keep the tracking code and vary the routing code over 0, 5, 9 and 11 digits,
// so each routing length meets a known string. The fifth row must give the fourth row's bars.
TEST(IntelligentMail, PublishedExamplesGiveTheirBars) {
    const struct {
        const char* tracking;
        const char* routing;
        const char* bars;
    } cases[] = {
        {"01234567094987654321", "", "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        {"01234567094987654321", "01234", "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
        {"01234567094987654321", "012345678", "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
        {"01234567094987654321", "01234567891", "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
        // The routing code may follow the 20 tracking digits in one text.
        {"0123456709498765432101234567891", "", "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tracking + std::string("/") + c.routing);
        const auto result = EncodeIntelligentMail(c.tracking, c.routing);
        EXPECT_EQ(result.error, IntelligentMailError::None);
        EXPECT_EQ(result.bars, c.bars);
    }
}

// A text of 65 bar letters skips encoding: lower case becomes upper case, and a routing text that
// is not digits raises no error.
TEST(IntelligentMail, SixtyFiveBarLettersPassAsTheyAre) {
    const std::string letters(64, 't');
    const auto result = EncodeIntelligentMail(letters + "f", "ignored");
    EXPECT_EQ(result.error, IntelligentMailError::None);
    EXPECT_EQ(result.bars, std::string(64, 'T') + "F");
}

// Some rows fix the order of the checks. "0523456709498765432A" has both a letter and a second
// digit above 4 and must report the letter; "12345-6789" has ten characters, which is no routing
// length, and must report the hyphen.
TEST(IntelligentMail, InvalidCodesGiveTheirResultCodes) {
    const struct {
        const char* tracking;
        const char* routing;
        IntelligentMailError error;
    } cases[] = {
        {"", "12345", IntelligentMailError::TrackingEmpty},
        {"0123456709498765432", "", IntelligentMailError::TrackingLength},
        {"012345670949876543210", "", IntelligentMailError::TrackingLength},      // 21 digits
        {"01234567094987654321012", "", IntelligentMailError::TrackingLength},    // 23 digits
        {"0123456709498765432101234", "9", IntelligentMailError::TrackingLength}, // routing twice
        {"0123456709498765432A", "", IntelligentMailError::TrackingNotDigits},
        {"0523456709498765432A", "", IntelligentMailError::TrackingNotDigits},
        {"05234567094987654321", "", IntelligentMailError::TrackingSecondDigit},
        {"01234567094987654321", "1234", IntelligentMailError::RoutingLength},
        {"012345670949876543210123456", "", IntelligentMailError::RoutingLength}, // 7 extra digits
        {"01234567094987654321", "12345-6789", IntelligentMailError::RoutingNotDigits},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tracking + std::string("/") + c.routing);
        const auto result = EncodeIntelligentMail(c.tracking, c.routing);
        EXPECT_EQ(result.error, c.error);
        // An error leaves no partial bars behind.
        EXPECT_TRUE(result.bars.empty());
    }
}

// The test decoder, written from the postal service's own document, reads back what the
// encoder wrote: tracking and routing codes of every length.
TEST(IntelligentMail, TheTestDecoderReadsTheEncodersBars) {
    // The row of nines uses 4, the highest second digit the code can carry, with the largest
    // routing code. The row of zeros shows that routing "00000" stays distinct from no routing at
    // all.
    const struct {
        const char* tracking;
        const char* routing;
    } cases[] = {
        {"01234567094987654321", ""},
        {"01234567094987654321", "01234"},
        {"01234567094987654321", "012345678"},
        {"01234567094987654321", "01234567891"},
        {"44999999999999999999", "99999999999"},
        {"00000000000000000000", "00000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tracking + std::string("/") + c.routing);
        const auto result = EncodeIntelligentMail(c.tracking, c.routing);
        ASSERT_EQ(result.error, IntelligentMailError::None);
        const auto codes = postal::DecodeIntelligentMail(result.bars);
        ASSERT_TRUE(codes);
        EXPECT_EQ(codes->tracking, c.tracking);
        EXPECT_EQ(codes->routing, c.routing);
        // One bar changed breaks the frame check sequence.
        std::string broken = result.bars;
        // The replacement always differs from the letter it overwrites, whichever of the four
        // letters stands there.
        broken[30] = broken[30] == 'T' ? 'F' : 'T';
        const auto wrong = postal::DecodeIntelligentMail(broken);
        // Either outcome passes: the decoder may give nothing, or codes that differ from the
        // row's.
        EXPECT_FALSE(wrong && wrong->tracking == c.tracking && wrong->routing == c.routing);
    }
}

}  // namespace
