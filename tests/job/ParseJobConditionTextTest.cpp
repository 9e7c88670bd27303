/*
 * Reads job condition notation into trees and checks them through a flat text dump, so one string
 * comparison covers kind, fields, flags and nesting. Parse starts each reading at position 0 and
 * hands back the tree, the result and the collected form names together. Round-trip tests send a
 * tree through FormatJobConditionStatement and back, expecting the same dump and the same text on
 * a second writing. Malformed input must end in kJobConditionSyntaxError.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/CoreFixture.h"
#include "job/ParseJobConditionText.h"
#include "job/WriteJobConditionNode.h"
#include "data/_form_record.h"

namespace {

using platform::FieldText;

class FormConditions : public CoreFixture {};

struct Parsed {
    job_condition node;
    JobConditionParse result;
    CStringArray collected;
};

Parsed Parse(std::u16string_view text)
{
    Parsed p;
    size_t position = 0;
    p.result = ParseJobConditionText(p.node, &p.collected, text, position);
    return p;
}

// One line per node: kind, fields and flags, children indented.
std::string Dump(const job_condition& n, int depth = 0)
{
    std::string out(static_cast<size_t>(depth) * 2, ' ');
    auto u8 = [](const CString& s) { return std::string(s.begin(), s.end()); };
    if (n.IsCondition()) {
        char flags[16];
        // Flags print as two hex digits. F alone gives 04, a 1 in the next place adds 10 and makes
        // 14, and the lower-case f in the BACK condition gives 44.
        std::snprintf(flags, sizeof flags, "%02X", n.test.flags);
        out += "C " + u8(FieldText(n.test.operand1)) + "|" + u8(FieldText(n.test.operator_text)) + "|"
            + u8(FieldText(n.test.operand2)) + "|" + flags;
    } else if (n.IsAction()) {
        const auto& a = n.action;
        // Extra texts 3, 6 and 8 are the only ones printed, so a difference in another extra text
        // does not show when two dumps are compared.
        out += "A " + std::to_string(a.actionFlags) + "|" + u8(FieldText(a.formName)) + "|"
            + std::to_string(a.actionNumber1) + "|" + std::to_string(a.formAction) + "|" + u8(FieldText(a.actionText))
            + "|" + std::to_string(a.actionNumber2) + ":" + std::to_string(a.actionNumber3) + "|"
            + std::to_string(a.actionNumber4) + "|" + u8(FieldText(a.extraText3)) + "|" + u8(FieldText(a.extraText6))
            + "|" + u8(FieldText(a.extraText8));
    } else {
        out += "-";
    }
    out += "\n";
    if (n.children)
        for (int i = 0; i < n.children->GetSize(); ++i)
            out += Dump((*n.children)[i], depth + 1);
    return out;
}

TEST_F(FormConditions, NotationsParseIntoTrees)
{
    struct Case {
        std::u16string_view text;
        const char* tree;
    };
    // One dot between two actions leaves them siblings: {C}(A1).(A2).. puts both under C. Two
    // conditions in a row nest instead, so in {C1}{C2,=,'x',F,1}(A)... the action ends up two
    // levels down.
    const Case cases[] = {
        {u"{BACK,=,'true',f}(8,Back.dtd,0,1,,0,0)..",
         "C BACK|Equal|true|44\n  A 8|Back.dtd|0|1||0:0|0|||\n"},
        {u"(0)", "A 0||0|0||0:0|0|||\n"},
        {u"(1x2)", "A 12||0|0||0:0|0|||\n"},
        {u"(0,'A'B,0,1)", "A 0|AB|0|1||0:0|0|||\n"},
        {u"(0,'a,b',0,1)", "A 0|a,b|0|1||0:0|0|||\n"},
        // A comma inside quotes stays in extra text 3 too (read quote-aware).
        {u"(0,,0,0,,0,0,,,'x,y')", "A 0||0|0||0:0|0|x,y||\n"},
        // Extra text 6 keeps only what stands inside quotes.
        {u"(0,,0,0,,0,0,,,,,,bare)", "A 0||0|0||0:0|0|||\n"},
        {u"(0,,0,0,,0,0,,,,,,'q')", "A 0||0|0||0:0|0||q|\n"},
        {u"(2,,1,2,3,4:5,6)", "A 2||1|2|3|4:5|6|||\n"},
        {u"{C}(A)..", "C C|||04\n  A 0||0|0||0:0|0|||\n"},
        // Digits of the flags item accumulate, whatever stands between them.
        {u"{C}(A1).(A2)..", "C C|||04\n  A 1||0|0||0:0|0|||\n  A 2||0|0||0:0|0|||\n"},
        {u"{C1}{C2,=,'x',F,1}(A)...",
         "C C1|||04\n  C C2|Equal|x|14\n    A 0||0|0||0:0|0|||\n"},
        {u"{'it''s',=,[abc]}.", "C it's|Equal|abc|0A\n"},
        {u"{'a\\;b',>,'c\\'d',T,0,1,1}.", "C a;b|Greater Than|c'd|A1\n"},
        {u"{A,CH,'',F}.", "C A|Changed||04\n"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.text);
        EXPECT_EQ(p.result.code, 0) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(Dump(p.node), c.tree) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(FormConditions, MalformedTextsAreRefusedWithoutReadingPastTheEnd)
{
    std::u16string deep;
    // 200 conditions in a row, each nested in the one before as C2 is in C1 above, with no dot to
    // close them. The parser must answer with the error code instead of failing on the depth.
    for (int i = 0; i < 200; ++i)
        deep += u"{A,=,'1',F}";
    // Both numeric cases consist of valid digits and are refused for their size: 99999999999999
    // does not fit in 32 bits, and 70000 is above 65535, the most an unsigned 16-bit value holds.
    const std::u16string_view cases[] = {
        u"(7,1",           // no closing parenthesis
        u"( 1)x",          // a stray unit after the item
        u"{A,=,'unterminated",
        u"{'open",
        u"(0,'open",
        u"(0,,0,0,,0,0,,,'open",
        u"{A,=,'1',F",
        u"{A,??,'1',F}.",  // unknown operator
        u"(99999999999999)",
        u"(0,,70000)",
        u"*",
        deep,
    };
    for (const std::u16string_view text : cases) {
        // A copy without a terminator: the reader must stop at its end.
        const std::u16string owned(text);
        const Parsed p = Parse(std::u16string_view(owned.data(), owned.size()));
        EXPECT_EQ(p.result.code, kJobConditionSyntaxError) << std::string(text.begin(), text.begin() + 20 > text.end() ? text.end() : text.begin() + 20);
    }
}

TEST_F(FormConditions, FieldsAtCapacityAreKept)
{
    // An operand of 127 units and a form name of 260 must survive whole. One more unit in the form
    // name, 261, has to give a syntax error and not a silently shortened name.
    const std::u16string name(127, u'n');
    const std::u16string form(260, u'f');
    const Parsed p = Parse(u"{'" + name + u"',=,'v',F}(0," + form + u",0,1)..");
    ASSERT_EQ(p.result.code, 0);
    EXPECT_EQ(FieldText(p.node.test.operand1), name);
    EXPECT_EQ(FieldText((*p.node.children)[0].action.formName), form);
    EXPECT_EQ(Parse(u"(0," + form + u"x,0,1)").result.code, kJobConditionSyntaxError);

    // A full value compared without regard to case, as the writer writes it.
    const std::u16string value(127, u'v');
    // The brackets bring the quoted text to 129 units, two more than the value. They are notation,
    // so the operand read back must be the bare 127 units.
    const Parsed blind = Parse(u"{F,=,'[" + value + u"]',T}(0,,0,0,,0,0)..");
    ASSERT_EQ(blind.result.code, 0);
    const CString written = FormatJobConditionStatement(blind.node, true, {});
    const Parsed again = Parse(written);
    ASSERT_EQ(again.result.code, 0) << std::string(written.begin(), written.end());
    EXPECT_EQ(FieldText(again.node.test.operand2), value);
    EXPECT_EQ(Dump(again.node), Dump(blind.node));
}

TEST_F(FormConditions, PlusAndCollectorAreReported)
{
    const Parsed p = Parse(u"+{A,=,'1',F}(0,Two.dtd,0,3)(0,Set,0,8)..");
    EXPECT_TRUE(p.result.plus);
    // Two.dtd, named with form action 3, is collected; Set, named with form action 8 in the same
    // statement, is not.
    EXPECT_EQ(p.collected, (CStringArray{u"Two.dtd"}));
}

TEST_F(FormConditions, WrittenTreesReadBackTheSame)
{
    const std::u16string_view texts[] = {
        u"{BACK,=,'true',f}(8,Back.dtd,0,1,,0,0)..",
        u"{'COPIES',>,'1',F}(0,,0,2,3,0,0)..",
        u"{C1,=,'x',F}{C2,=,'x',F,1}(0,Z.dtd,0,1,,0,0)...",
        u"{'a\\;b \\ c\\\\',CN,'it''s \"both\"',t,1,0,1}(2048,'semi;colon.dtd',1,4,1,2:3,4,e1,e2,'x,y',e4,e5,'six',var,'val;ue','nine.dtd','ten')..",
        u"{'',OV,'',F}(12,'Stop, now',0,12,,0,0)..",
        u"{F,=,[Mixed],T}(0,,0,0,,0,0)..",
        // Found by fuzzing: what follows a first condition without children
        // stays its sibling, at every depth.
        u"{}{}.'()",
        u"{A,=,'1',F}{B,=,'2',F}..(0,X.dtd,0,1,,0,0)..",
        u"{A,=,'1',F}{B,=,'2',F}{C,=,'3',F}..(0,X.dtd,0,1,,0,0).(0,Y.dtd,0,1,,0,0)...",
    };
    for (const std::u16string_view text : texts) {
        const Parsed first = Parse(text);
        ASSERT_EQ(first.result.code, 0) << std::string(text.begin(), text.end());
        // The written text may be spelled differently from the input, so the two are not compared.
        // The trees are compared first, then the two writings, which also catches extra texts that
        // Dump leaves out, as far as the writer puts them out.
        const CString written = FormatJobConditionStatement(first.node, true, {});
        const Parsed again = Parse(written);
        ASSERT_EQ(again.result.code, 0) << std::string(written.begin(), written.end());
        EXPECT_EQ(Dump(again.node), Dump(first.node)) << std::string(written.begin(), written.end());
        EXPECT_EQ(FormatJobConditionStatement(again.node, true, {}), written);
    }
}

TEST_F(FormConditions, ActionNamesFollowTheRenameLists)
{
    // Matching ignores the folder and the letter case, so the path to card1.dtd matches Card1.dtd.
    // The new name goes out without its folder and in quotes, as 'Card2.dtd'.
    const Parsed p = Parse(u"{A,=,'1',F}(0,C:\\Jobs\\card1.dtd,0,1,,0,0)..");
    const CStringArray oldNames{u"Card1.dtd"};
    const CStringArray newNames{u"/home/u/Jobs/Card2.dtd"};
    EXPECT_EQ(FormatJobConditionStatement(p.node, true, {&oldNames, &newNames}),
              u"{A,=,'1',F}(0,'Card2.dtd',0,1,,0,0)..");
}

TEST_F(FormConditions, BackSideConditionLandsInTheChosenTree)
{
    _form_record record;
    AddBackSideCondition(record, u"Back side.dtd", -1);
    ASSERT_EQ(record.jobConditions.size(), 1u);
    ASSERT_EQ(record.jobConditions[0].GetSize(), 1);
    EXPECT_EQ(Dump(record.jobConditions[0][0]), "C BACK|Equal|true|44\n  A 8|Back side.dtd|0|1||0:0|0|||\n");
    FreeFormConditionTrees(&record);
    EXPECT_TRUE(record.jobConditions.empty());
}

}  // namespace
