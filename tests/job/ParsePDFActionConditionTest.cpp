/*
 * Builds PDF action trees in memory, writes them as text, reads the text back with
 * ParsePDFActionCondition and compares dumps of both trees. Action fills a node with values for
 * several kinds at once, and Expected strips what its kind does not carry, which gives the tree a
 * round trip should return. Hand-written texts then cover what the parser accepts and refuses:
 * with a document, a refusal shows one message through the host and a success shows none. The
 * escaping of quoted texts is checked on its own at the end.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "model/ConditionNotationWriter.h"
#include "model/ConditionTreeDump.h"
#include "core/CoreFixture.h"
#include "job/ParsePDFActionCondition.h"

namespace {

using platform::CopyToField;

class JobConditions : public CoreFixture {};

PDFAction_condition Action(int kind)
{
    PDFAction_condition n{};
    n.node_type = kNodeJobAction;
    n.action_kind = kind;
    // These texts hold characters the notation uses itself, such as commas, quotes, parentheses
    // and backslashes, so a missing escape breaks the round trip.
    CopyToField(n.email_to, u"a@b.c; d@e.f");
    CopyToField(n.email_from, u"it's me");
    CopyToField(n.email_cc, u"say \"hi\"");
    CopyToField(n.email_message, u"C:\\mail\\body.txt");
    CopyToField(n.email_subject, u"Statement, March");
    CopyToField(n.lpr_server, u"srv");
    CopyToField(n.lpr_queue, u"q1");
    CopyToField(n.lpr_file, u"f.pdf");
    CopyToField(n.printer_name, u"HP (2nd floor)");
    CopyToField(n.print_setting_text1, u"tray 2");
    n.pdf_disposition = 1;
    n.email_option = 3;
    n.delete_pdf = 1;
    // Settings 4 and 5 are lengths that come back as multiples of 1000, so they get 2000 and 3000.
    // The others hold their own index, which makes two swapped settings visible.
    for (int i = 0; i < 10; ++i)
        n.print_settings[i] = i == 4 ? 2000 : i == 5 ? 3000 : i;
    return n;
}

// Only the fields of its kind travel with an action.
PDFAction_condition Expected(const PDFAction_condition& n)
{
    // Kind 3 carries both the e-mail and the LPR fields, kind 5 both the e-mail and the print
    // fields, and kind 0 none of them. delete_pdf is kept for every kind.
    const bool email = n.action_kind == 1 || n.action_kind == 3 || n.action_kind == 5;
    const bool lpr = n.action_kind == 2 || n.action_kind == 3;
    const bool print = n.action_kind == 4 || n.action_kind == 5;
    PDFAction_condition e = n;
    if (!email) {
        e.email_to[0] = e.email_from[0] = e.email_cc[0] = e.email_bcc[0] = e.email_message[0] = e.email_subject[0] = 0;
        e.pdf_disposition = e.email_option = 0;
    }
    if (!lpr)
        e.lpr_server[0] = e.lpr_queue[0] = e.lpr_file[0] = 0;
    if (!print) {
        e.printer_name[0] = e.print_setting_text1[0] = e.print_setting_text2[0] = 0;
        std::fill(std::begin(e.print_settings), std::end(e.print_settings), 0);
    }
    return e;
}

TEST_F(JobConditions, ActionsOfEveryKindRoundTrip)
{
    for (int kind = 0; kind <= 5; ++kind) {
        PDFAction_condition tree{};
        tree.SetCondition(u"TOTAL", u"Greater Than", u"100", kCondOperand1Field);
        tree.children.Create().Add(Action(kind));
        PDFAction_condition orElse{};
        orElse.SetCondition(u"", u"", u"", 0);
        orElse.children.Create().Add(Action(0));
        tree.children->Add(orElse);
        const CString text = WriteJobConditionString(tree);

        PDFAction_condition read{};
        ASSERT_TRUE(ParsePDFActionCondition(&doc(), text, read)) << platform::Utf16ToUtf8(text);
        // The conditions must return unchanged; only the two actions are cut down to the fields of
        // their kind.
        PDFAction_condition expected = tree;
        (*expected.children)[0] = Expected(Action(kind));
        (*(*expected.children)[1].children)[0] = Expected(Action(0));
        EXPECT_EQ(dump::Tree(read), dump::Tree(expected)) << platform::Utf16ToUtf8(text);
    }
    EXPECT_TRUE(host_.shown.empty());
}

PDFAction_condition When(std::u16string_view field, std::vector<PDFAction_condition> children = {})
{
    PDFAction_condition n{};
    n.SetCondition(field, u"Equal", u"1", kCondOperand1Field);
    // Create is called once per child, so this relies on it handing back the list that is already
    // there; a fresh list each time would leave only the last child.
    for (const PDFAction_condition& child : children)
        n.children.Create().Add(child);
    return n;
}

// Trees the writer used to change or lose: each reads back as it was and
// writes the same text again.
TEST_F(JobConditions, WrittenTreesReadBackUnchanged)
{
    // Cut down up front, because the rows below compare the tree read back with the very tree that
    // was written.
    const PDFAction_condition lpr = Expected(Action(kJobActionLpr));
    const PDFAction_condition none = Expected(Action(kJobActionNone));
    // A backslash run at the end of a quoted text or before a quote inside it
    // is doubled on writing; one elsewhere (a shared printer) stays as it is.
    PDFAction_condition trailing = lpr;
    CopyToField(trailing.lpr_server, u"srv\\");
    CopyToField(trailing.lpr_queue, u"\\\\host\\q\\\\");
    CopyToField(trailing.lpr_file, u"a\\'b\\\\\"c");
    PDFAction_condition topAction = lpr;
    topAction.children.Create().Add(When(u"A", {none}));
    const struct {
        const char* what;
        PDFAction_condition tree;
    } rows[] = {
        {"an action after a first child without children, under a later sibling",
         When(u"A", {none, When(u"B", {When(u"C"), lpr})})},
        {"field names holding ',', '}' and '\\'", When(u"a,b}c\\d", {lpr})},
        {"an action at the top level", lpr},
        {"an action at the top level with a condition under it", topAction},
        {"texts ending in backslashes, and backslashes before a quote", When(u"A", {trailing})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const CString text = WriteJobConditionString(row.tree);
        PDFAction_condition read{};
        EXPECT_TRUE(ParsePDFActionCondition(&doc(), text, read)) << platform::Utf16ToUtf8(text);
        EXPECT_EQ(dump::Tree(read), dump::Tree(row.tree)) << platform::Utf16ToUtf8(text);
        EXPECT_EQ(WriteJobConditionString(read), text);
    }
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(JobConditions, LengthsTravelInWholeDots)
{
    PDFAction_condition action = Action(kJobActionPrint);
    // A length is rounded to the nearest 1000: 1499 goes out as 1 and returns as 1000, while 1500
    // goes out as 2 and returns as 2000.
    action.print_settings[4] = 1499;
    action.print_settings[5] = 1500;
    PDFAction_condition read{};
    ASSERT_TRUE(ParsePDFActionCondition(&doc(), FormatJobActionItem(action), read));
    EXPECT_EQ(read.print_settings[4], 1000);
    EXPECT_EQ(read.print_settings[5], 2000);
}

TEST_F(JobConditions, ParserEdgeCases)
{
    // For the lengths, 5000000 times 1000 is 5000000000, more than 32 bits hold, while 2147483
    // times 1000 is 2147483000, just under the signed limit of 2147483647. 4294967295 is accepted
    // in the very place where 5000000 is refused, so the check is not a plain upper bound.
    const struct {
        std::u16string text;
        bool parses;
        // When empty, the dump is not compared, only the return value and the message count. Flags
        // are decimal in this dump: F is 4 and the extra 1 adds 16, giving 20.
        std::string tree;
    } cases[] = {
        {u"   ", true, ""},
        {u"(0)", true, ""},
        {u"(0,1)", true, ""},
        {u"(1)", true, ""},
        {u"(7)", true, ""},
        {u"(7,1)", false, ""},
        {u"(4,'HP',0,0,0,0,5000000)", false, ""},  // a length past 32 bits once in internal units
        {u"(4,'HP',0,0,0,0,4294967295,2147483)", true, ""},
        {u"( 1)", false, ""},
        {u"(2,'srv','q',)", true, ""},
        {u"(2,'srv)", false, ""},
        {u"{BALANCE,>,'100',F}", true, "If'BALANCE''Greater Than''100'/4"},
        {u"{N,=,'it''s',F,1}", true, "If'N''Equal''it's'/4"},
        {u"{N,equals,'x',F}(0)..", false, ""},  // an unknown operator
        {u"{TOTAL,\uFFFD>,'5',F}(0)..", false, ""},  // an operator no writer can name
        {u"{C1}{C2,=,'x',F,1}(0)...", true, "Else<If'C2''Equal''x'/20<Job0''''''''''''''''''''''''0/0/0/0/0/0/0/0/0/0/0/0/0 > >"},
    };
    for (const auto& c : cases) {
        host_.shown.clear();
        PDFAction_condition read{};
        EXPECT_EQ(ParsePDFActionCondition(&doc(), c.text, read), c.parses) << platform::Utf16ToUtf8(c.text);
        EXPECT_EQ(host_.shown.size(), c.parses ? 0u : 1u) << platform::Utf16ToUtf8(c.text);
        if (c.parses && !c.tree.empty()) {
            EXPECT_EQ(dump::Tree(read), c.tree) << platform::Utf16ToUtf8(c.text);
        }
    }
    PDFAction_condition read{};
    ASSERT_TRUE(ParsePDFActionCondition(&doc(), u"(7)", read));
    EXPECT_EQ(read.action_kind, 7);
    // The node still holds the action of kind 7, so a blank text has to reset it and not just
    // leave it alone.
    ASSERT_TRUE(ParsePDFActionCondition(&doc(), u"   ", read));
    EXPECT_EQ(read.node_type, kNodeEmpty);
    // Without a document the call returns true even for a lone opening brace, so true then says
    // nothing about the text.
    EXPECT_TRUE(ParsePDFActionCondition(nullptr, u"{", read));
}

}  // namespace

namespace {

TEST(JobActionText, BackslashesBeforeAQuoteAreDoubledAndOthersKept)
{
    // The written side has no enclosing quotes. In the third row the backslash before the quote
    // becomes two and the quote gets one of its own, which makes three in a row.
    const struct {
        std::u16string_view text;
        std::u16string_view written;
    } rows[] = {
        {u"srv\\", u"srv\\\\"},                // before the closing quote
        {u"\\\\host\\q", u"\\\\host\\q"},      // a shared printer stays as it is
        {u"a\\'b", u"a\\\\\\'b"},              // a backslash, then an escaped quote
        {u"it's", u"it\\'s"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(EscapeActionText(row.text), row.written) << platform::Utf16ToUtf8(row.text);
}

}  // namespace
