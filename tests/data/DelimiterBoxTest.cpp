/*
 * Checks how text typed in a delimiter box becomes a character with a list index, and how that
 * choice is written back as text. A fixture test then drives the change on a document, with queued
 * answers to the question asked, and checks the stored delimiter, the text shown and the number of
 * questions.
 */
#include <gtest/gtest.h>

#include "data/ui/DelimiterBox.h"
#include "model/ModelFixture.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"

namespace {

TEST(DelimiterBox, TypedTextsAreReadAndShown)
{
    // An index of -1 means that the text matched no list entry, so the choice is shown by its
    // code: "\9" comes back as "Tab (\9)", while the entry "Tab (\9)" comes back as "Tab". Of
    // "\124" two digits count, which gives 12.
    const struct {
        const char16_t* typed;
        std::optional<DelimiterChoice> choice;
        const char16_t* shown;
    } cases[] = {
        {u"Comma", DelimiterChoice{u',', 5}, u"Comma"},
        {u"Tab (\\9)", DelimiterChoice{u'\t', 0}, u"Tab"},
        {u";", DelimiterChoice{u';', 4}, u"Semi-Colon"},
        {u"\\9", DelimiterChoice{u'\t', -1}, u"Tab (\\9)"},
        {u"\\124", DelimiterChoice{12, -1}, u"Form-Feed (\\12)"},
        {u"X", DelimiterChoice{u'X', -1}, u"\\88"},
        {u"\\q", std::nullopt, nullptr},
        {u"", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        const auto choice = ParseDelimiterBoxText(c.typed);
        EXPECT_EQ(choice, c.choice) << platform::Utf16ToUtf8(c.typed);
        if (choice) {
            EXPECT_EQ(DelimiterBoxText(*choice), c.shown) << platform::Utf16ToUtf8(c.typed);
        }
    }
    EXPECT_EQ(DelimiterQuestionName(9), u"tab");
    EXPECT_EQ(DelimiterQuestionName(3), u"\\3");
    EXPECT_EQ(DelimiterQuestionName(u'|'), u"|");
}

class DelimiterChange : public ModelFixture {};

TEST_F(DelimiterChange, AsksBeforeChangingAndPutsTheOldOneBackOnNo)
{
    Doc().DataSettings.definition.delimiter = u',';
    CString shown;
    // The answers are used up in order: No for the first change, Yes for the second.
    host_.answers = {{IDNO, false, false}, {IDYES, false, false}};
    EXPECT_FALSE(ChangeFieldDelimiter(Doc(), nullptr, u"\\9", shown));
    EXPECT_EQ(shown, u"Comma");
    EXPECT_TRUE(ChangeFieldDelimiter(Doc(), nullptr, u"\\9", shown));
    EXPECT_EQ(shown, u"Tab (\\9)");
    EXPECT_EQ(Doc().DataSettings.definition.delimiter, u'\t');
    ASSERT_EQ(host_.shown.size(), 2u);
    EXPECT_EQ(host_.shown[0].text, u"Are you sure you want to change data delimiter from ',' to 'tab'?");

    // The same delimiter, or one that a byte cannot hold, asks nothing.
    EXPECT_FALSE(ChangeFieldDelimiter(Doc(), nullptr, u"Tab", shown));
    EXPECT_FALSE(ChangeFieldDelimiter(Doc(), nullptr, u"\u20ac", shown));
    EXPECT_EQ(host_.shown.size(), 2u);
}

}  // namespace
