/*
 * Checks that condition trees and their text notation convert both ways without loss, for
 * variables, font formats, images, texts, element formats and job actions. The round-trip tests
 * build a tree from If, Else and payload nodes, write it as text, parse that text and compare the
 * two trees through dump::Tree(). Others start from a text, good or bad. A refused text is
 * expected to leave a message id in host_.shown, which collects ids until it is cleared, so the
 * tests that count messages clear it first or expect the whole list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ConditionNotationParser.h"
#include "model/ConditionNotationWriter.h"
#include "model/ConditionTreeDump.h"
#include "core/CoreFixture.h"
#include "job/ParsePDFActionCondition.h"
#include "model/FontTableBits.h"

namespace {

using platform::CopyToField;

// Builds a condition with its children copied under it. Create() is called again for each child,
// so it has to return the list already there and not a new one; with no children it is not called
// at all.
template <class Node>
Node If(std::u16string_view left, std::u16string_view op, std::u16string_view right, uint32_t flags,
        std::vector<Node> children = {})
{
    Node node{};
    node.SetCondition(left, op, right, flags);
    for (const Node& child : children)
        node.children.Create().Add(child);
    return node;
}

// An Else is a condition with no operator, written as {} or {'',,'',F} depending on the record
// kind, so a condition that lost its operator on the way would read as one.
template <class Node>
Node Else(std::vector<Node> children = {})
{
    return If<Node>(u"", u"", u"", 0, std::move(children));
}

var_condition Set(std::u16string_view name, std::u16string_view value)
{
    var_condition node{};
    node.node_type = kNodeSetVariable;
    CopyToField(node.variable_name, name);
    CopyToField(node.variable_value, value);
    return node;
}

constexpr uint32_t kField1 = kCondOperand1Field;
constexpr uint32_t kText = kCondCompareText;

class ConditionNotation : public CoreFixture {
protected:
    // A failed parse is recorded but does not stop the test, and the node is returned as the
    // parser left it.
    var_condition ReadVar(const CString& text)
    {
        var_condition node{};
        EXPECT_TRUE(ParseVarConditionText(&doc(), text, node)) << platform::Utf16ToUtf8(text);
        return node;
    }
};

// ---- Worked examples

TEST_F(ConditionNotation, WritesTheWorkedExamplesInBothOperandForms)
{
    const var_condition simple = If<var_condition>(u"NAME", u"Equal", u"A", kField1 | kText, {Set(u"X", u"1")});
    EXPECT_EQ(WriteVarConditionString(simple, OperandForm::Dollar, false), u"{$$NAME.,=,'A',T}(X,'1')..");
    EXPECT_EQ(WriteVarConditionString(simple, OperandForm::Bare, false), u"{NAME,=,'A',T}(X,'1')..");

    // Flags become letters and marks: kText gives T, its absence F, and kCondAndIf adds a trailing
    // 1. A first child without children is closed by two periods, so that (X,'1') is read as its
    // sibling and not as its child.
    const var_condition withAnd = If<var_condition>(u"NAME", u"Equal", u"A", kField1 | kText,
        {If<var_condition>(u"CITY", u"Equal", u"B", kField1 | kText | kCondAndIf), Set(u"X", u"1")});
    const CString text = WriteVarConditionString(withAnd, OperandForm::Dollar, false);
    EXPECT_EQ(text, u"{$$NAME.,=,'A',T}{$$CITY.,=,'B',T,1}..(X,'1')..");
    EXPECT_EQ(dump::Tree(ReadVar(text)), dump::Tree(withAnd));
}

TEST_F(ConditionNotation, DocumentWriterMarksFurtherTopLevelNodesWithPlus)
{
    VarConditionTree first;
    first.Add(If<var_condition>(u"A", u"Equal", u"1", kField1, {Set(u"V", u"x")}));
    first.Add(Else<var_condition>({Set(u"V", u"y")}));
    VarConditionTree second;
    second.Add(If<var_condition>(u"B", u"Less Than", u"2", kField1));
    doc().VarConditionTrees = {first, second};
    // The writer adds to the list it is given, so an entry already there has to survive.
    CStringArray strings{u"kept"};
    WriteDocumentVarConditions(doc(), strings);
    ASSERT_EQ(strings.front(), u"kept");
    strings.erase(strings.begin());
    ASSERT_EQ(strings.size(), 3u);
    // One string per top-level node, in bare form. The second node of the first tree opens with +,
    // the first node of the second tree does not, which is how a reader can tell where a new tree
    // starts.
    EXPECT_EQ(strings[0], u"{A,=,'1',F}(V,'x')..");
    EXPECT_EQ(strings[1], u"+{'',,'',F}(V,'y')..");
    EXPECT_EQ(strings[2], u"{B,<,'2',F}.");

    std::unique_ptr<VarConditionTree> tree;
    bool plus = false;
    ASSERT_TRUE(ParseVarConditions(&doc(), strings[1], tree, plus));
    EXPECT_TRUE(plus);
    ASSERT_EQ(tree->GetSize(), 1);
    EXPECT_EQ(dump::Tree((*tree)[0]), dump::Tree(first[1]));
}

// ---- Round trips, one table per record kind

TEST_F(ConditionNotation, VariableTreesRoundTrip)
{
    // The value holds a backslash followed by n and by p as plain characters, next to both kinds
    // of quotes, to check that the writer escapes them so they come back as they were.
    var_condition bookmark = Set(u"TOTAL", u"a;b \\n \\p 'q' \"r\"");
    CopyToField(bookmark.bookmark_field, u"NAME");
    bookmark.bookmark_defined = 1;
    bookmark.bookmark_style = 3;
    bookmark.bookmark_color = 0xff8000;

    const std::vector<var_condition> trees = {
        // literals: apostrophes, both quotes, semicolons, backslashes, a leading '['
        If<var_condition>(u"it's", u"Not Equal", u"say \"it's\"; ok", kText, {Set(u"X", u"C:\\data\\")}),
        If<var_condition>(u"C:\\data", u"Contains", u"[not ignored]", 0, {bookmark}),
        // ignore case with a field and with a literal, Not, Or, the kind letters
        If<var_condition>(u"A", u"Greater Than/Equal", u"B", kField1 | kCondOperand2Field | kCondIgnoreCase | kText,
            {If<var_condition>(u"C", u"Less Than/Equal", u"x]", kField1 | kCondIgnoreCase | kCondOrIf | kCondNot | kText | kCondCompareLogical),
             If<var_condition>(u"D", u"Changed", u"", kField1 | kCondCompareLogical | kCondAndIf | kCondNot, {Set(u"Y", u"")}),
             Else<var_condition>({Set(u"Z", u"0")})}),
        // every operator
        If<var_condition>(u"E", u"Page Overflow", u"", kField1,
            {If<var_condition>(u"F", u"End of Job", u"", kField1, {Set(u"a", u"1")}),
             If<var_condition>(u"G", u"End of Set", u"", kField1, {Set(u"b", u"2")}),
             If<var_condition>(u"H", u"Less Than", u"3", kField1, {Set(u"c", u"3")}),
             If<var_condition>(u"I", u"Greater Than", u"4", kField1, {Set(u"d", u"4")})}),
        // first children without children, at depth 0, 1 and 2 and more
        If<var_condition>(u"J", u"Equal", u"1", kField1,
            {If<var_condition>(u"K", u"Equal", u"2", kField1,
                {If<var_condition>(u"L", u"Equal", u"3", kField1,
                    {If<var_condition>(u"M", u"Equal", u"4", kField1 | kCondAndIf), Set(u"e", u"5")}),
                 Else<var_condition>(), Set(u"f", u"6")}),
             Set(u"g", u"7")}),
    };
    for (const var_condition& tree : trees) {
        for (const OperandForm form : {OperandForm::Bare, OperandForm::Dollar}) {
            const CString text = WriteVarConditionString(tree, form, false);
            EXPECT_EQ(dump::Tree(ReadVar(text)), dump::Tree(tree)) << platform::Utf16ToUtf8(text);
        }
    }
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(ConditionNotation, FontAndFormatTreesRoundTrip)
{
    const auto format = [](int first, int16_t v2) {
        rcd_condition_tree node{};
        node.node_type = kNodeFontFormat;
        // The first number selects the case: above 0 a font, 0 do not print with font 1 stored, -1
        // the current font, -2 the end of the data area. The two negative cases store 1 and 2 as
        // font number.
        node.font_number = static_cast<int16_t>(first > 0 ? first : first == 0 ? 1 : -first);
        node.do_not_print = first == 0;
        node.use_current_font = first == -1;
        node.end_data_area = first == -2;
        node.format_value2 = v2;
        node.format_value3 = 3;
        node.format_value4 = 250;
        node.format_value5 = 123456;
        node.format_value6 = -7;
        node.format_value7 = 7;
        node.format_value8 = -8;
        node.format_value9 = 9;
        return node;
    };
    for (const int first : {12, 0, -1, -2}) {
        const rcd_condition_tree tree = If<rcd_condition_tree>(u"SIZE", u">", u"10", kField1,
            {If<rcd_condition_tree>(u"X", u"=", u"1", kField1 | kCondOrIf), format(first, -5)});
        const CString text = WriteFontFormatConditionString(tree);
        rcd_condition_tree read{};
        ASSERT_TRUE(ParseFormatConditionText(&doc(), text, read)) << platform::Utf16ToUtf8(text);
        // The children carry short codes and read back long; the top item is as stored.
        rcd_condition_tree expected = tree;
        CopyToField((*expected.children)[0].operator_text, u"Equal");
        CopyToField(expected.operator_text, u"Greater Than");
        EXPECT_EQ(dump::Tree(read), dump::Tree(expected)) << platform::Utf16ToUtf8(text);
    }
    // Negative values after the first are written as unsigned 32-bit numbers: -5 becomes
    // 4294967296 - 5 = 4294967291, and the reader has to turn it back. The leading -1 keeps its
    // sign because it selects a case.
    EXPECT_EQ(FormatFontFormatItem(format(-1, -5)), u"(-1,4294967291,3,250,123456,4294967289,7,4294967288,9)");
}

TEST_F(ConditionNotation, ImageTreesRoundTripThroughTheDocumentLists)
{
    CStringArray& names = doc().RuleImageLists[0];
    CStringArray& companions = doc().RuleImageLists[1];
    // Finds the name or adds it at the end. The companion list runs parallel to the name list, so
    // it is brought to one short of the names before the companion is added at the same index.
    const auto indexOf = [&](const image_condition& node) {
        const CString name = platform::FieldText(node.image_name);
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return static_cast<int>(i);
        names.push_back(name);
        companions.resize(names.size() - 1);
        companions.push_back(platform::FieldText(node.image_companion));
        return static_cast<int>(names.size() - 1);
    };
    const auto image = [](std::u16string_view name, std::u16string_view companion, std::u16string_view extra) {
        image_condition node{};
        node.node_type = kNodeImage;
        CopyToField(node.image_name, name);
        CopyToField(node.image_companion, companion);
        CopyToField(node.image_extra, extra);
        return node;
    };
    const image_condition tree = If<image_condition>(u"KIND", u"Equal", u"gold", kField1 | kText,
        {image(u"gold.png", u"gold-print.tif", u""), Else<image_condition>({image(u"plain.png", u"", u"$$PAGE.")})});
    const CString text = WriteImageConditionString(tree, indexOf);
    // The companion gold-print.tif is not in the text; it comes back through index 0 of the second
    // list. The extra text is the fourth field, so two empty ones stand before it.
    EXPECT_EQ(text, u"{KIND,=,'gold',T}(0).{}(1,,,$$PAGE.)..");
    image_condition read{};
    ASSERT_TRUE(ParseImageConditionText(&doc(), text, read));
    EXPECT_EQ(dump::Tree(read), dump::Tree(tree));
}

TEST_F(ConditionNotation, TextTreesRoundTripThroughTheTextTable)
{
    std::vector<OCArray<text_data_record>> table;
    // Adds an entry for a text node without looking for an equal one, so the two nodes get 0 and
    // 1. runsAt gives pointers into this vector, which hold until it grows; the table is filled
    // during writing, before parsing starts.
    const auto indexOf = [&](const text_condition& node) {
        table.push_back(*node.text_runs);
        return static_cast<int>(table.size() - 1);
    };
    const TextRunsLookup runsAt = [&](uint32_t index) -> const OCArray<text_data_record>* {
        return index < table.size() ? &table[index] : nullptr;
    };
    const auto runs = [](std::u16string_view text) {
        text_condition node{};
        node.node_type = kNodeTextRuns;
        text_data_record run;
        run.text = CString(text);
        run.flags = text_data_record::kSetsFont;
        node.text_runs.Create().Add(run);
        return node;
    };
    const text_condition tree = If<text_condition>(u"LANG", u"Equal", u"fr", kField1 | kText,
        {runs(u"Bonjour"), Else<text_condition>({runs(u"Hello")})});
    const CString text = WriteTextConditionString(tree, indexOf);
    EXPECT_EQ(text, u"{LANG,Equal,'fr',T}(0).{}(1)..");
    text_condition read{};
    ASSERT_TRUE(ParseTextConditionText(&doc(), text, read, runsAt));
    EXPECT_EQ(dump::Tree(read), dump::Tree(tree));

    // An index past the table gives a node without runs, and no report.
    ASSERT_TRUE(ParseTextConditionText(&doc(), u"{A,=,'1',F}(7).", read, runsAt));
    // The table has two entries, so index 7 finds none; the node is kept but empty. The one id
    // checked below comes from (1,2), which shows that 7 was not reported.
    EXPECT_EQ(dump::Tree(read), "If'A''Equal''1'/4<Text >");
    EXPECT_FALSE(ParseTextConditionText(&doc(), u"{A,=,'1',F}(1,2).", read, runsAt));
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{18029});
}

TEST_F(ConditionNotation, FontAndFormatTreesMarkTheirFontsUsed)
{
    rcd_condition_tree read{};
    // Parsing marks fonts as a side effect. Font 12 is named and gets marked; -1 means the current
    // font, so the number 1 that goes with it must not mark font 1.
    ASSERT_TRUE(ParseFormatConditionText(&doc(), u"{A,=,'1',F}(12,0,0,0,0,0,0,0,0).{}(-1,0,0,0,0,0,0,0,0).", read));
    EXPECT_TRUE(IsFontMarkedUsed(doc().FontTable, 12));
    EXPECT_FALSE(IsFontMarkedUsed(doc().FontTable, 1));
}

TEST_F(ConditionNotation, ElementFormatTreesRoundTrip)
{
    const auto format = [] {
        cfe_condition node{};
        node.node_type = kNodeElementFormat;
        node.element_visible = 1;
        return node;
    };
    cfe_condition hidden = format();
    hidden.element_visible = 0;
    cfe_condition colours = format();
    colours.graph_style = 2;
    colours.segment_colors.Create().Add(0x00FF00);
    colours.segment_colors->Add(0x123ABC);
    cfe_condition textForm = format();
    CopyToField(textForm.font_face, u"Arial Bold");
    textForm.text_form_value1 = 5;
    textForm.text_form_value2 = 6;
    textForm.text_form_value3 = -7;
    textForm.text_form_value4 = 8;
    textForm.text_form_value5 = 9;
    cfe_condition shortText = textForm;
    // With the last two numbers 0 the item ends after the third, so the reader has to fill them
    // with 0.
    shortText.text_form_value4 = 0;
    shortText.text_form_value5 = 0;
    CopyToField(shortText.font_face, u"O'Neil Sans");
    cfe_condition border = format();
    border.line_style = 2;
    border.line_thickness = 12;
    border.line_colour = 4;
    border.fill_type = 1;
    border.shading = 50;
    border.fill_colour = 7;
    border.fill_flag = 1;
    cfe_condition fillOnly = format();
    // With no fill type or shading those two places stay empty, but thickness and line colour are
    // written as 0: (1,0,0,,,9). fill_flag has no place of its own in the text, so the reader has
    // to set it again from the fill values.
    fillOnly.line_style = 1;
    fillOnly.fill_colour = 9;
    fillOnly.fill_flag = 1;

    const struct {
        cfe_condition node;
        std::u16string item;
    } cases[] = {
        {hidden, u"(3)"},
        {colours, u"(-2,00FF00,123ABC)"},
        {textForm, u"('Arial Bold',5,6,-7,8,9)"},
        {shortText, u"('O'Neil Sans',5,6,-7)"},
        {border, u"(2,12,4,1,50,7)"},
        {fillOnly, u"(1,0,0,,,9)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatElementFormatItem(c.node), c.item);
        const cfe_condition tree = If<cfe_condition>(u"Q", u"Equal", u"1", kField1, {c.node});
        const CString text = WriteElementConditionString(tree);
        cfe_condition read{};
        ASSERT_TRUE(ParseElementConditionText(&doc(), text, read)) << platform::Utf16ToUtf8(text);
        EXPECT_EQ(dump::Tree(read), dump::Tree(tree)) << platform::Utf16ToUtf8(text);
    }
    // A top-level condition without children closes itself.
    EXPECT_EQ(WriteElementConditionString(If<cfe_condition>(u"Q", u"Equal", u"1", kField1)), u"{Q,Equal,'1',F}.");
}

TEST_F(ConditionNotation, JobActionsAreWrittenInTheirSixForms)
{
    PDFAction_condition action{};
    action.node_type = kNodeJobAction;
    CopyToField(action.email_to, u"a@b.c");
    CopyToField(action.email_message, u"it's \"done\"");
    CopyToField(action.lpr_server, u"srv");
    CopyToField(action.lpr_queue, u"q");
    CopyToField(action.lpr_file, u"f.pdf");
    CopyToField(action.printer_name, u"HP");
    action.pdf_disposition = 1;
    action.delete_pdf = 1;
    action.print_settings[0] = 2;
    // These two settings are written in thousands, rounded to the nearest: 1499 gives 1 and 1500
    // gives 2. The -1 further on is written unsigned, as 4294967295.
    action.print_settings[4] = 1499;
    action.print_settings[5] = 1500;
    action.print_settings[9] = -1;
    // Both parts are shared by several kinds: 3 joins the email part with the LPR fields, 5 joins
    // email and print. Quotes in the message are escaped with a backslash.
    const std::u16string email = u"'a@b.c',1,'','','','it\\'s \\\"done\\\"','',0";
    const std::u16string print = u"'HP',2,0,0,0,1,2,0,0,0,4294967295,'',''";
    const std::u16string expected[] = {
        u"(0,1)",
        u"(1," + email + u",1)",
        u"(2,'srv','q','f.pdf',1)",
        u"(3," + email + u",'srv','q','f.pdf',1)",
        u"(4," + print + u",1)",
        u"(5," + email + u"," + print + u",1)",
    };
    for (int kind = 0; kind <= 5; ++kind) {
        action.action_kind = kind;
        EXPECT_EQ(FormatJobActionItem(action), expected[kind]) << kind;
    }
    // A kind of a later version is kept as the reader takes it.
    action.action_kind = 6;
    EXPECT_EQ(FormatJobActionItem(action), u"(6)");

    action.action_kind = kJobActionLpr;
    // The operand is stored here with its $$ and period, and the writer keeps it so without adding
    // another pair.
    const PDFAction_condition tree = If<PDFAction_condition>(u"$$TOTAL.", u"Greater Than", u"5", kField1, {action});
    EXPECT_EQ(WriteJobConditionString(tree), u"{$$TOTAL.,>,'5',F}(2,'srv','q','f.pdf',1)..");
}

// A tree written by earlier versions without the closing mark after a first
// child that has no children reads with the following siblings as its
// children; the texts this writer makes keep the structure.
TEST_F(ConditionNotation, LegacyTextWithoutTheClosingMarkNestsTheSiblings)
{
    const var_condition legacy = ReadVar(u"{A,=,'1',F}{B,=,'2',F}.(X,'1')..");
    // A has a single child B, and the payload X has become a child of B.
    ASSERT_EQ(legacy.children.Count(), 1);
    EXPECT_EQ((*legacy.children)[0].children.Count(), 1);

    const var_condition tree = If<var_condition>(u"A", u"Equal", u"1", kField1,
        {If<var_condition>(u"B", u"Equal", u"2", kField1), Set(u"X", u"1")});
    const CString text = WriteVarConditionString(tree, OperandForm::Bare, false);
    // Bare applies to the top condition: the nested B is written as $$B. all the same. The two
    // periods after it close the childless B, so X counts as the second child of A.
    EXPECT_EQ(text, u"{A,=,'1',F}{$$B.,=,'2',F}..(X,'1')..");
    EXPECT_EQ(ReadVar(text).children.Count(), 2);
}

// Trees the writers used to change or lose on the way to the text: each
// reads back as it was, in both operand forms, and writes the same text again.
TEST_F(ConditionNotation, WrittenVariableTreesReadBackUnchanged)
{
    const auto when = [](std::u16string_view field, std::vector<var_condition> children = {}) {
        return If<var_condition>(field, u"Equal", u"1", kField1, std::move(children));
    };
    var_condition topSet = Set(u"T", u"1");
    topSet.children.Create().Add(when(u"A", {Set(u"X", u"2")}));
    const struct {
        const char* what;
        var_condition tree;
    } rows[] = {
        {"an action after a first child without children, under a later sibling",
         when(u"A", {Set(u"S", u"0"), when(u"B", {when(u"C"), Set(u"X", u"1")}), Set(u"Y", u"2")})},
        {"the same with an Else, one level deeper",
         when(u"A", {when(u"B", {Set(u"S", u"0"), when(u"C", {Else<var_condition>(), Set(u"X", u"1")})})})},
        {"field names holding ',', '}' and '\\'",
         If<var_condition>(u"a,b}c\\", u"Less Than", u"d\\e,}", kField1 | kCondOperand2Field, {Set(u"X", u"1")})},
        {"field names opening with a quote or '['",
         If<var_condition>(u"'q", u"Equal", u"[r]", kField1 | kCondOperand2Field,
                           {If<var_condition>(u"\"s", u"Equal", u"[t", kField1 | kCondOperand2Field | kCondIgnoreCase,
                                              {Set(u"X", u"1")})})},
        {"an empty field name", If<var_condition>(u"", u"Equal", u"", kField1 | kCondOperand2Field,
                                                  {when(u"", {Set(u"X", u"1")})})},
        {"a payload at the top level", Set(u"T", u"1")},
        {"a payload at the top level with a condition under it", topSet},
        {"an Else at the top level, as \"{}\" reads", If<var_condition>(u"", u"", u"", kField1, {Set(u"X", u"1")})},
    };
    for (const auto& row : rows) {
        for (const OperandForm form : {OperandForm::Bare, OperandForm::Dollar}) {
            SCOPED_TRACE(row.what);
            const CString text = WriteVarConditionString(row.tree, form, false);
            const var_condition read = ReadVar(text);
            EXPECT_EQ(dump::Tree(read), dump::Tree(row.tree)) << platform::Utf16ToUtf8(text);
            EXPECT_EQ(WriteVarConditionString(read, form, false), text);
        }
    }
    EXPECT_TRUE(host_.shown.empty());
}

// An unknown operator would test nothing, and a condition without one is an
// Else; a font number past 16 bits would name another font.
TEST_F(ConditionNotation, UnknownOperatorsAndFontNumbersPast16BitsAreRefused)
{
    // The writer returns a text even for an unknown operator; it is the reader that refuses it, at
    // the top and in a child alike.
    const var_condition unknown = If<var_condition>(u"A", u"equals", u"x", kField1, {Set(u"X", u"1")});
    const var_condition unknownChild = If<var_condition>(u"A", u"Equal", u"x", kField1,
        {If<var_condition>(u"B", u"Like", u"y", kField1, {Set(u"X", u"1")})});
    for (const CString& text : {WriteVarConditionString(unknown, OperandForm::Bare, false),
                                WriteVarConditionString(unknownChild, OperandForm::Dollar, false)}) {
        host_.shown.clear();
        var_condition node{};
        EXPECT_FALSE(ParseVarConditionText(&doc(), text, node)) << platform::Utf16ToUtf8(text);
        EXPECT_EQ(ShownIds(), std::vector<uint32_t>{18029}) << platform::Utf16ToUtf8(text);
    }
    cfe_condition element{};
    EXPECT_FALSE(ParseElementConditionText(&doc(), u"{A,equals,'x',F}(3)", element));

    // 32767 is the largest font number that fits 16 signed bits. Cut to 16 bits, 65537 would
    // become font 1, and -4294967297 cut to 32 bits would become -1, the mark for the current
    // font.
    const struct {
        std::u16string text;
        bool read;
    } fonts[] = {
        {u"{A,=,'1',F}(32767,0,0,0,0,0,0,0,0).", true},
        {u"{A,=,'1',F}(32768,0,0,0,0,0,0,0,0).", false},
        {u"{A,=,'1',F}(65537,0,0,0,0,0,0,0,0).", false},
        {u"{A,=,'1',F}(-4294967297,0,0,0,0,0,0,0,0).", false},
    };
    for (const auto& c : fonts) {
        rcd_condition_tree read{};
        EXPECT_EQ(ParseFormatConditionText(&doc(), c.text, read), c.read) << platform::Utf16ToUtf8(c.text);
        if (c.read) {
            EXPECT_EQ(WriteFontFormatConditionString(read), u"{A,Equal,'1',F}(32767,0,0,0,0,0,0,0,0).");
        }
    }
}

// ---- Parser edge cases

TEST_F(ConditionNotation, ParserEdgeCases)
{
    // The number after the slash adds up 1 for text, 2 for ignore case, 4 and 8 for operands 1 and
    // 2 being fields, and 64 for a lower-case kind letter. [$$B.] with T thus gives 1 + 2 + 4 + 8
    // = 15, and f with a field on the left 4 + 64 = 68. Quotes may be single or double and are
    // escaped by doubling or by a backslash; a missing ] is accepted; a condition after the closed
    // first tree is ignored.
    const struct {
        std::u16string text;
        std::string tree;
    } cases[] = {
        {u"{}", "Else"},
        {u"{NAME}", "Else"},
        {u"{'it''s',=,'x',T}", "If'it's''Equal''x'/1"},
        {u"{'a\\'b',=,\"c\"\"d\",F}", "If'a'b''Equal''c\"d'/0"},
        {u"{'$$CITY.',=,$$TOWN.,F}", "If'CITY''Equal''TOWN'/12"},
        {u"{A,=,'[abc]',T}", "If'A''Equal''abc'/7"},
        {u"{A,=,'[abc',T}", "If'A''Equal''abc'/7"},
        {u"{A,=,[$$B.],T}", "If'A''Equal''B'/15"},
        {u"{A,=,'x',T,1}", "If'A''Equal''x'/5"},
        {u"{A,=,'x',F}{B,CN,'y',t,1,1,1}..", "If'A''Equal''x'/4<If'B''Contains''y'/245 >"},
        {u"{A,=,'x',F}(V,'a\\nb\\pc\\123\\\\')..", "If'A''Equal''x'/4<Set'V''a\\nbpc\\123\\'''0/0/0 >"},
        {u"{A,=,'1',F}(X,'1')..{B,=,'2',F}.", "If'A''Equal''1'/4<Set'X''1'''0/0/0 >"},
        {u"  {A,=,'1',f}.", "If'A''Equal''1'/68"},
    };
    // The three trailing ones of {B,CN,'y',t,1,1,1} add 176 to the 1 + 4 + 64 of t and a field,
    // which makes 245.
    for (const auto& c : cases)
        EXPECT_EQ(dump::Tree(ReadVar(c.text)), c.tree) << platform::Utf16ToUtf8(c.text);
    EXPECT_TRUE(host_.shown.empty());

    // A condition without an operator dumps as Else, but the name it was given is still in the
    // record.
    EXPECT_EQ(platform::FieldText(ReadVar(u"{NAME}").operand1), u"NAME");
}

TEST_F(ConditionNotation, PlusMarksAFurtherTopLevelNode)
{
    std::unique_ptr<VarConditionTree> tree;
    bool plus = false;
    ASSERT_TRUE(ParseVarConditions(&doc(), u"+{A,=,'1',F}.", tree, plus));
    EXPECT_TRUE(plus);
    EXPECT_EQ(dump::Tree((*tree)[0]), "If'A''Equal''1'/4");
    // The same variables are passed again to check that both are set afresh: the plus of the first
    // text must not remain.
    ASSERT_TRUE(ParseVarConditions(&doc(), u"{A,=,'1',F}.", tree, plus));
    EXPECT_FALSE(plus);
    // Other trees take no "+".
    cfe_condition element{};
    EXPECT_FALSE(ParseElementConditionText(&doc(), u"+{A,=,'1',F}.", element));
}

TEST_F(ConditionNotation, MalformedTextsAreReportedAndRefused)
{
    const std::u16string malformed[] = {
        u"{A,=,'x",           // cut inside a quoted operand
        u"{A,=,'x',T",        // cut before the closing brace
        u"{A,=,'x',T}(V,'1'", // cut inside a payload
        u"{A,=,'x',T}(V,'1'x)",
        u"{A,=,'x',T]",
        u"x",
        u"{A,Greater Than/Equals!,'x',T}",  // operator of 20 units
        // An operator the writers cannot name again (it would read back as Else).
        u"{A,equals,'x',F}",
        u"{A,=\x06,'B',T}",
        u"{A,=E.,'x',T}",
        std::u16string(u"{") + std::u16string(128, u'a') + u"}",
    };
    // Exactly one message is expected for each text, so the list is emptied first; a parser that
    // reported again at an outer level would fail here.
    for (const auto& text : malformed) {
        host_.shown.clear();
        var_condition node{};
        EXPECT_FALSE(ParseVarConditionText(&doc(), text, node)) << platform::Utf16ToUtf8(text);
        EXPECT_EQ(ShownIds(), std::vector<uint32_t>{18029}) << platform::Utf16ToUtf8(text);
    }
    var_condition node{};
    // Without a document even the valid text {} is refused, and the tree pointer stays null. With
    // a document a malformed text still creates the tree but leaves it empty, so callers need the
    // result and not the pointer to know whether it worked.
    EXPECT_FALSE(ParseVarConditionText(nullptr, u"{}", node));
    std::unique_ptr<VarConditionTree> tree;
    bool plus = false;
    EXPECT_FALSE(ParseVarConditions(nullptr, u"{}", tree, plus));
    EXPECT_EQ(tree, nullptr);
    host_.shown.clear();
    EXPECT_FALSE(ParseVarConditions(&doc(), u"{A", tree, plus));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetSize(), 0);
}

TEST_F(ConditionNotation, PayloadIndexesAndFieldsAreChecked)
{
    doc().RuleImageLists[0] = {u"a.png"};
    image_condition image{};
    EXPECT_TRUE(ParseImageConditionText(&doc(), u"{A,=,'1',F}(0,5,6,2).", image));
    // The second and third fields, 5 and 6, are accepted but do not show in the tree; the fourth
    // becomes the extra text.
    EXPECT_EQ(dump::Tree(image), "If'A''Equal''1'/4<Image'a.png''''2' >");
    // 18095 is for a well-formed index past the image list, 18029 for a text that cannot be read.
    // The eight digits of 12345678 count as the second.
    const struct {
        std::u16string text;
        uint32_t message;
    } cases[] = {
        {u"{A,=,'1',F}(1).", 18095},
        {u"{A,=,'1',F}(12345678).", 18029},
        {u"{A,=,'1',F}(0x).", 18029},
        {u"{A,=,'1',F}(0,,,p,q).", 18029},
    };
    for (const auto& c : cases) {
        host_.shown.clear();
        EXPECT_FALSE(ParseImageConditionText(&doc(), c.text, image)) << platform::Utf16ToUtf8(c.text);
        EXPECT_EQ(ShownIds(), std::vector<uint32_t>{c.message}) << platform::Utf16ToUtf8(c.text);
    }
    cfe_condition element{};
    host_.shown.clear();
    for (const std::u16string text : {u"{A,=,'1',F}(1,2x).", u"{A,=,'1',F}(12345678).",
                                      u"{A,=,'1',F}(-1,FF", u"{A,=,'1',F}('Arial',1,2,3,4,5,6)."})
        EXPECT_FALSE(ParseElementConditionText(&doc(), text, element)) << platform::Utf16ToUtf8(text);
    // The list was cleared once before the loop, so it has to hold one message per refused text.
    EXPECT_EQ(ShownIds().size(), 4u);
    // Font numbers the writer could not give back: a negative one other than
    // -1 and -2, one past 16 bits.
    rcd_condition_tree format{};
    host_.shown.clear();
    // 4294967289 is the unsigned form of -7, which is accepted in later fields but not for the
    // font.
    for (const std::u16string text : {u"{A,=,'1',F}(-4,0,0,0,0,0,0,0,0).", u"{A,=,'1',F}(-12,0,0,0,0,0,0,0,0).",
                                      u"{A,=,'1',F}(4294967289,0,0,0,0,0,0,0,0)."})
        EXPECT_FALSE(ParseFormatConditionText(&doc(), text, format)) << platform::Utf16ToUtf8(text);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{18029, 18029, 18029}));
}

// What the parsers accept comes back from the writers as the same tree:
// field names holding the units that end or quote an operand, an empty
// field name, and a payload read at the top level.
TEST_F(ConditionNotation, AcceptedTextsWriteBackAsTheSameTree)
{
    // The last tree puts a comma, a quote and a closing parenthesis into variable names, so names
    // in payloads need the same care as operands.
    const std::vector<var_condition> trees = {
        If<var_condition>(u"a\\b,c}d", u"Equal", u"'e]", kField1 | kCondOperand2Field | kCondIgnoreCase,
                          {Set(u"X", u"1")}),
        If<var_condition>(u"", u"Equal", u"[f", kField1 | kCondOperand2Field, {Set(u"Y", u"2")}),
        If<var_condition>(u"G", u"Equal", u"\"h", kField1 | kCondOperand2Field, {Set(u"Z", u"3")}),
        Set(u"W", u"top"),
        If<var_condition>(u"V", u"Equal", u"1", kField1, {Set(u",X2", u"4"), Set(u"'q)", u"5")}),
    };
    for (const var_condition& tree : trees) {
        for (const OperandForm form : {OperandForm::Bare, OperandForm::Dollar}) {
            const CString text = WriteVarConditionString(tree, form, false);
            const var_condition read = ReadVar(text);
            EXPECT_EQ(dump::Tree(read), dump::Tree(tree)) << platform::Utf16ToUtf8(text);
            EXPECT_EQ(WriteVarConditionString(read, form, false), text);
        }
    }
    rcd_condition_tree format{};
    ASSERT_TRUE(ParseFormatConditionText(&doc(), u"(-2,0,0,0,0,0,0,0,0)", format));
    EXPECT_EQ(WriteFontFormatConditionString(format), u"(-2,0,0,0,0,0,0,0,0)");
    cfe_condition element{};
    ASSERT_TRUE(ParseElementConditionText(&doc(), u"(3)", element));
    EXPECT_EQ(WriteElementConditionString(element), u"(3)");
    // Found by fuzzing: an Else after a payload whose fields run short.
    for (const std::u16string_view accepted : {u"{Q,Equal,'11',F}(2,12,4,0,50,7).{}(10,0,,,9).."}) {
        // The two trees are compared and not the two texts, since the writer may give the short
        // payload back in its own way; what counts is that nothing changes in meaning.
        cfe_condition first{};
        ASSERT_TRUE(ParseElementConditionText(&doc(), accepted, first));
        const CString written = WriteElementConditionString(first);
        cfe_condition second{};
        ASSERT_TRUE(ParseElementConditionText(&doc(), written, second)) << platform::Utf16ToUtf8(written);
        EXPECT_EQ(dump::Tree(second), dump::Tree(first)) << platform::Utf16ToUtf8(written);
    }
    EXPECT_TRUE(host_.shown.empty());
}

// Texts the fuzz targets found changing on the way through the writers:
// each reads, writes and reads back as the same tree, and writes the same.
TEST_F(ConditionNotation, ReadTextsComeBackAsTheSameTree)
{
    // The type of first picks the record kind. The text written may differ from the one given, so
    // those two are not compared; the second tree must equal the first and write the same text.
    // The lambda returns nothing because ASSERT_TRUE needs a void function, and a failure ends
    // just this call.
    const auto same = [this](auto first, const std::u16string& text, const auto& parse, const auto& write) {
        ASSERT_TRUE(parse(text, first)) << platform::Utf16ToUtf8(text);
        const CString written = write(first);
        decltype(first) second{};
        ASSERT_TRUE(parse(written, second)) << platform::Utf16ToUtf8(written);
        EXPECT_EQ(dump::Tree(second), dump::Tree(first)) << platform::Utf16ToUtf8(text) << " -> "
                                                         << platform::Utf16ToUtf8(written);
        EXPECT_EQ(write(second), written);
    };
    const auto element = [this](const std::u16string& t, cfe_condition& n) {
        return ParseElementConditionText(&doc(), t, n);
    };
    for (const std::u16string text : {u"('1')", u"('',0,5)", u"('Face',1,2,3,0,9)", u"(-4)", u"(-4,FF,00FF00)",
                                      u"{Q,=,'1',F}(-3,1)..", u"{}(2,99999,4,729138,252010,1).."}) {
        same(cfe_condition{}, text, element, [](const cfe_condition& n) { return WriteElementConditionString(n); });
    }
    const auto job = [this](const std::u16string& t, PDFAction_condition& n) {
        return ParsePDFActionCondition(&doc(), t, n);
    };
    // The fifth and sixth print settings are scaled by 1000 in the record, as 1499 and 1500 show
    // above. 2147483 times 1000 is 2147483000, still below 2147483648, so it fits 32 signed bits;
    // 2147484 would not.
    for (const std::u16string text : {u"(7)", u"{A,=,'1',F}(7)..", u"{}(4294967295)..", u"(4,'HP',0,0,0,0,4294967295,2147483)"})
        same(PDFAction_condition{}, text, job, [](const PDFAction_condition& n) { return WriteJobConditionString(n); });
    // Field names as long as the field holds, bare and in the dollar form,
    // and a name in the dollar form twice over.
    const auto var = [this](const std::u16string& t, var_condition& n) { return ParseVarConditionText(&doc(), t, n); };
    // A name may have 127 units. The dollar form adds three, so 124 is the longest name that stays
    // within 127 in that form and 125 the first that goes past it; 127 is the limit itself, and
    // 128 is refused at the end of the test.
    for (const size_t length : {124u, 125u, 127u}) {
        const std::u16string name(length, u'n');
        for (const std::u16string text : {u"{" + name + u",=,'1',F}(X,1)..", u"{$$" + name + u".,=,$$" + name + u".,F}(X,1)..",
                                          u"{A,=,[" + name + u"],T}(X,1).."})
            for (const OperandForm form : {OperandForm::Bare, OperandForm::Dollar})
                same(var_condition{}, text, var,
                     [form](const var_condition& n) { return WriteVarConditionString(n, form, false); });
    }
    // A bookmark style without a bookmark field.
    same(var_condition{}, u"{A,=,'1',F}(X,1,,9)..", var,
         [](const var_condition& n) { return WriteVarConditionString(n, OperandForm::Bare, false); });
    // Taking off one $$ and period leaves $$name. as the field name. Written back unchanged that
    // would read as name, so the writer has to mark it even in bare form.
    same(var_condition{}, u"{$$$$name..,=,'1',F}(X,1)..", var,
         [](const var_condition& n) { return WriteVarConditionString(n, OperandForm::Bare, false); });
    // An image's extra text holding what would end it.
    doc().RuleImageLists[0] = {u"gold.png"};
    const auto image = [this](const std::u16string& t, image_condition& n) {
        return ParseImageConditionText(&doc(), t, n);
    };
    for (const std::u16string text : {u"{}(0,5,6,'1{A,)(0').", u"{}(0,,,\"it's\").."})
        same(image_condition{}, text, image, [](const image_condition& n) {
            return WriteImageConditionString(n, [](const image_condition&) { return 0; });
        });
    var_condition tooLong{};
    EXPECT_FALSE(ParseVarConditionText(&doc(), u"{" + std::u16string(128, u'n') + u",=,'1',F}(X,1)..", tooLong));
    // One message in total: the long name was refused, and the texts before it were read without a
    // report.
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{18029});
}

TEST_F(ConditionNotation, DeepNestingIsRefused)
{
    // None of the conditions is closed, so each lies inside the one before, 200 levels deep. The
    // parser has to stop with one message instead of following the nesting down.
    std::u16string text;
    for (int i = 0; i < 200; ++i)
        text += u"{A,=,'1',F}";
    var_condition node{};
    EXPECT_FALSE(ParseVarConditionText(&doc(), text, node));
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{18029});
}

}  // namespace

