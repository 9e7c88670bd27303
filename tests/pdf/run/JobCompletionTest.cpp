/*
 * Feeds condition text to ParseCompletionConditions with the fixture's document and checks the
 * return value, the conditions gathered and the message boxes raised. Kinds turns a list into
 * short text such as "7,1", so that a table row can state the whole expected result. Answers to
 * the boxes are queued on the host before the parse that raises them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/run/JobCompletion.h"
#include "pdf/run/RunFixture.h"
#include "platform/text/Utf.h"

namespace {

class JobCompletion : public RunFixture {};

// The kinds of the parsed conditions, or "none" when no list was made.
std::string Kinds(const std::unique_ptr<CompletionConditionList>& list)
{
    // A null list reads as "none" and an empty one as "", so a list made without need would fail
    // the rows that expect "none".
    if (!list)
        return "none";
    std::string out;
    for (int i = 0; i < list->GetSize(); ++i)
        out += (out.empty() ? "" : ",") + std::to_string((*list)[i].action_kind);
    return out;
}

TEST_F(JobCompletion, PiecesBetweenBarsEachGiveOneCondition)
{
    const struct {
        std::u16string text;
        int result;
        std::string kinds;
        size_t boxes;
    } rows[] = {
        {u"(7)|(1)", 1, "7,1", 0},
        {u"(7)||(1)", 1, "7,1", 0},
        {u"(7)|(1)|", 1, "7,1", 0},
        {u"(7)|(1) \t\r\n", 1, "7,1", 0},
        {u"(7)|  |(1)", 1, "7,1", 0},
        {u"(4)", 1, "4", 0},
        {u" \t ", 1, "none", 0},
        {u"", 1, "none", 0},
        {u"(7)|( 1)|(1)", 0, "7,1", 1},
        {u"( 1)", 0, "none", 1},
    };
    for (const auto& row : rows) {
        // The host keeps the boxes of earlier rows, so each row is judged by the difference. For
        // "(7)|( 1)|(1)" that is one box and result 0, yet two conditions are still listed.
        const size_t before = host_.MessageBoxes().size();
        for (size_t i = 0; i < row.boxes; ++i)
            host_.AnswerMessageBox(IDOK);
        std::unique_ptr<CompletionConditionList> list;
        EXPECT_EQ(ParseCompletionConditions(doc_.get(), row.text, list), row.result)
            << platform::Utf16ToUtf8(row.text);
        EXPECT_EQ(Kinds(list), row.kinds) << platform::Utf16ToUtf8(row.text);
        EXPECT_EQ(host_.MessageBoxes().size() - before, row.boxes) << platform::Utf16ToUtf8(row.text);
    }
}

TEST_F(JobCompletion, AnExistingListIsAppendedTo)
{
    std::unique_ptr<CompletionConditionList> list;
    ASSERT_EQ(ParseCompletionConditions(doc_.get(), u"(7)", list), 1);
    ASSERT_EQ(ParseCompletionConditions(doc_.get(), u"{N,=,'x',F}(1)|(2,'srv','q',)", list), 1);
    EXPECT_EQ(Kinds(list), "7,0,2");
    // The child belongs to the entry of kind 0, which follows the 7 kept from the first call.
    EXPECT_EQ((*list)[1].children.Count(), 1);
}

}  // namespace
