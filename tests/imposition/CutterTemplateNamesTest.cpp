/*
 * Checks how cutter template file names are split into paper, number, orientation and extension,
 * and how a front form's name is turned into one for another sheet. Both tests walk a table of
 * rows and print the name when a row fails. The second hands the renaming a file lookup answered
 * from memory, not from disk.
 */
#include <gtest/gtest.h>

#include <set>

#include "imposition/CutterTemplateNames.h"
#include "job/ImportTemplateStructure.h"
#include "platform/text/Utf.h"

namespace {

TEST(CutterTemplateNames, NamesAreTakenApart)
{
    struct Case {
        const char16_t* name;
        uint32_t type;
        const char16_t* paper;
        const char16_t* number;
        char16_t orientation;
        const char16_t* extension;
    };
    // Prefixes match in either case, and the parts keep the case of the name. One R after the
    // number is dropped, so 25R gives 25; with 3RR the name still parses, but the number is empty
    // and the orientation is P although the name has L.
    const Case cases[] = {
        {u"VUVTriumphLetterTemplate_P_2.dtd", 9, u"Letter", u"2", u'P', u"dtd"},
        {u"VoruVodTriumphA4Template_L_15.dtd", 5, u"A4", u"15", u'L', u"dtd"},
        {u"PrecisionCardProLetterTemplate_P_7.dtd", 5, u"Letter", u"7", u'P', u"dtd"},
        {u"VUVLetterTemplate_P_25R.dtd", 5, u"Letter", u"25", u'P', u"dtd"},
        {u"vuvlegaltemplate_l_325.DTD", 5, u"legal", u"325", u'l', u"DTD"},
        {u"VUVLetterTemplateP2.dtd", 5, u"Letter", u"2", u'P', u"dtd"},  // no "_": P
        {u"VUVA4Template_L_3RR.dtd", 5, u"A4", u"", u'P', u"dtd"},       // one R only
        {u"VUVx_1", 5, u"", u"1", u'x', u""},                            // too short for a paper
    };
    for (const Case& c : cases) {
        const auto parts = ParseCutterTemplateName(c.name, c.type);
        // Ends the test on a refused name, since the checks below dereference the result.
        ASSERT_TRUE(parts) << platform::Utf16ToUtf8(c.name);
        EXPECT_EQ(parts->paper, c.paper) << platform::Utf16ToUtf8(c.name);
        EXPECT_EQ(parts->number, c.number) << platform::Utf16ToUtf8(c.name);
        EXPECT_EQ(parts->orientation, c.orientation) << platform::Utf16ToUtf8(c.name);
        EXPECT_EQ(parts->extension, c.extension) << platform::Utf16ToUtf8(c.name);
    }
    // The type decides too: this same name parses as type 5 in the table.
    EXPECT_FALSE(ParseCutterTemplateName(u"PrecisionCardProLetterTemplate_P_7.dtd", kTemplateLabels));
    EXPECT_FALSE(ParseCutterTemplateName(u"MBMA4Template_L_3.dtd", kTemplateVoruVod));
    EXPECT_FALSE(ParseCutterTemplateName(u"", kTemplateVoruVod));
}

TEST(CutterTemplateNames, FrontFormIsRenamedForANewSheet)
{
    const std::set<CString> existing = {u"MBMA4Template_L_2.dtd"};
    const auto exists = [&existing](const CString& name) { return existing.count(name) > 0; };
    const auto none = [](const CString&) { return false; };
    struct Case {
        const char16_t* front;
        int paper;
        bool portrait;
        bool longEdgeFeed;
        bool withFile;
        const char16_t* expected;
    };
    // The first two rows differ only in the lookup: number 2 stays when MBMA4Template_L_2.dtd
    // exists, otherwise it becomes 3, or 5 with long edge feed. A front name that does not parse,
    // or an empty one, gets the extension DTD in capitals.
    const Case cases[] = {
        {u"VUVLetterTemplate_L_2.dtd", 3, false, false, true, u"MBMA4Template_L_2.dtd"},
        {u"VUVLetterTemplate_L_2.dtd", 3, false, false, false, u"MBMA4Template_L_3.dtd"},
        {u"VUVLetterTemplate_L_2.dtd", 3, false, true, false, u"MBMA4Template_L_5.dtd"},
        {u"Front.dtd", 3, false, false, false, u"MBMA4Template_L_3.DTD"},
        {u"", 1, true, false, false, u"VUVLegalTemplate_P_25.DTD"},
        {u"VUVLetterTemplate_P_7.dtd", 9, false, false, false, u"VUVArchBTemplate_P_325.dtd"},
        {u"VUVLetterTemplate_P_7.dtd", 4, false, false, false, u""},  // no cutter forms: cleared
    };
    // The two lambdas have unrelated types, so one is wrapped in std::function to give the
    // conditional a common type.
    for (const Case& c : cases)
        EXPECT_EQ(RenameCutterFormForPaper(c.front, c.paper, c.portrait, c.longEdgeFeed,
                                           c.withFile ? std::function<bool(const CString&)>(exists) : none),
                  c.expected)
            << platform::Utf16ToUtf8(c.front) << " " << c.paper;
}

}  // namespace
