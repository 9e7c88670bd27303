// The cut-mark distance at the end of a cutter form's name.
#include <gtest/gtest.h>

#include "app/TemplateNameValue.h"
#include "core/CoreFixture.h"
#include "core/LocaleSwitches.h"

namespace {

class TemplateNameValue : public CoreFixture {};

TEST_F(TemplateNameValue, ReadsTheNumberWithTheRulesOfItsFamily)
{
    struct Case {
        const char16_t* name;
        bool metric;
        uint32_t kind;
        int32_t value;
        bool found;
    };
    const Case cases[] = {
        {u"VoruVodA4Templ085.dtd", false, 5, 100394, true},  // metric family: 8.5 mm
        {u"VoruVodLett125.dtd", true, 5, 37500, true},        // inch family: 0.125 in
        {u"VoruVodLett1.25.dtd", false, 5, 375000, true},
        {u"VoruVodLett9.dtd", false, 5, 270000, true},        // 0.9 in
        {u"VUVLetterTemplate_L_123456.DTD", false, 5, 70350, true},  // the last five digits, .2345(6) in
        {u"PrecisionCardPro25.dtd", false, 9, 75000, true},
        {u"Other3.dtd", true, 5, 35433, true},                // the caller's unit
        {u"Card.tpl", false, 5, 0, false},
        {u"Card.dtd", false, 5, -1, false},
        {u"/forms/VoruVodA4Templ3.dtd", true, 5, 35433, true},
    };
    for (const Case& c : cases) {
        bool found = true;
        EXPECT_EQ(ParseTemplateNameValue(c.name, doc(), c.metric, c.kind, found), c.value)
            << platform::Utf16ToUtf8(c.name);
        EXPECT_EQ(found, c.found) << platform::Utf16ToUtf8(c.name);
    }
}

// The number is read with the user's decimal character: with a comma, a
// full stop ends the number like any other letter.
TEST_F(TemplateNameValue, ReadsTheUsersDecimalCharacter)
{
    SetNumberCharacters(u',', u'.');
    bool found = false;
    EXPECT_EQ(ParseTemplateNameValue(u"VoruVodLett1,25.dtd", doc(), false, 5, found), 375000);
    EXPECT_EQ(ParseTemplateNameValue(u"VoruVodLett125.dtd", doc(), false, 5, found), 37500);
    EXPECT_EQ(ParseTemplateNameValue(u"PrecisionCardPro25.dtd", doc(), false, 9, found), 75000);
    EXPECT_EQ(ParseTemplateNameValue(u"VoruVodLett1.25.dtd", doc(), false, 5, found), 75000);  // 25 alone
    EXPECT_TRUE(found);
}

// A name ending in 0 reads 0 without a word to the user, even while the
// user's typed measurements are checked against the page's bounds.
TEST_F(TemplateNameValue, AZeroFromANameIsNoTypedSizeAndPassesUnchecked)
{
    frame_.m_Preferences.OptionWords[2] |= Preferences::kCheckParsedValues;
    for (const bool metric : {false, true}) {
        bool found = false;
        EXPECT_EQ(ParseTemplateNameValue(u"VUVLetterTemplate_P_0.dtd", doc(), metric, 5, found), 0) << metric;
        EXPECT_TRUE(found);
        EXPECT_EQ(ParseTemplateNameValue(u"VoruVodA4Templ0.dtd", doc(), metric, 5, found), 0) << metric;
        EXPECT_EQ(ParseTemplateNameValue(u"PrecisionCardPro0.dtd", doc(), metric, 9, found), 0) << metric;
    }
    EXPECT_TRUE(host_.shown.empty()) << host_.shown.size() << " message boxes";
}

TEST(TemplateNameValueNumbers, MetricPreSetNumbers)
{
    EXPECT_FALSE(IsMetricTemplateNumber(199));
    EXPECT_TRUE(IsMetricTemplateNumber(200));
    EXPECT_FALSE(IsMetricTemplateNumber(320));
    EXPECT_TRUE(IsMetricTemplateNumber(440));
    EXPECT_TRUE(IsMetricTemplateNumber(552));
}

}  // namespace
