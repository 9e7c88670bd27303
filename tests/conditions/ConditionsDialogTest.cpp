// The condition dialogs: tree items and their labels, a tree built in the
// Conditions dialog as a user would, saved as texts, loaded again and
// evaluated on the records of a data file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/ConditionNotationParser.h"
#include "conditions/ui/CDataAddCond.h"
#include "conditions/ui/CDataAssignVar.h"
#include "conditions/ui/CDataCondVarDlg.h"
#include "conditions/ui/ConditionTreeItems.h"
#include "data/DataImport.h"
#include "data/DataRecordReader.h"
#include "data/DocumentRecord.h"
#include "model/dataTable.h"
#include "dataui/DataUiFixture.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "model/DataFileFormat.h"

namespace {

using Cond = CDataAddCond;
using Assign = CDataAssignVar;
using Tree = CDataCondVarDlg;

// Checks conditions first as plain data, for their labels, images and order, and then through the
// dialogs that edit them. The Conditions dialog takes a list of condition texts, shows them as a
// tree and writes texts again at OK; Evaluate parses such texts and runs them over the imported
// records. Scripts and message answers are queued before DoModal and used up in the order given,
// per dialog template. A click in the tree's script can open a second dialog, whose own script
// runs before the first one continues.
condition_fields ConditionOf(const char16_t* left, const char16_t* op, const char16_t* right, uint32_t flags)
{
    condition_fields node;
    node.SetCondition(left, op, right, flags);
    return node;
}

// A loaded If whose children are an And If, an Or If and two plain
// conditions: the words and images of each.
TEST(ConditionTreeItems, LoadedLabelsAndImages)
{
    // `index` is the place among the siblings, which decides between "If" and "Else If" for a
    // plain condition.
    struct Row {
        condition_fields node;
        int index;
        const char* label;
        int image;
    };
    // The flags shape the label: a field operand is written as $$CITY., a text comparison puts
    // quotes around its value, and ignoring case adds square brackets inside them. NICK is a field
    // on the right-hand side and stays bare. With both operands and the operator empty the label
    // is just "Else".
    const Row rows[] = {
        {ConditionOf(u"CITY", u"=", u"Oslo", kCondCompareText | kCondOperand1Field | kCondAndIf), 0,
         "And If $$CITY. = 'Oslo'", kImageAndIf},
        {ConditionOf(u"ZIP", u">", u"100", kCondOrIf), 1, "Else If ZIP > 100", kImageOrIf},
        {ConditionOf(u"NAME", u"CN", u"ann", kCondCompareText | kCondIgnoreCase | kCondOperand1Field), 0,
         "If $$NAME. CN '[ann]'", kImageCondition},
        {ConditionOf(u"NAME", u"!=", u"NICK", kCondOperand1Field | kCondOperand2Field | kCondNot), 1,
         "Else If Not $$NAME. != NICK", kImageCondition},
        {ConditionOf(u"", u"", u"", 0), 2, "Else", kImageCondition},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(platform::Utf16ToUtf8(NestedConditionLabel(row.node, row.index, nullptr, true)), row.label);
        EXPECT_EQ(ConditionNodeImage(row.node), row.image) << row.label;
    }
    const condition_fields joined = ConditionOf(u"A", u"=", u"1", kCondAndIf);
    const condition_fields plain = ConditionOf(u"B", u"=", u"2", 0);
    // A plain condition at index 1 would read "Else If", as in the rows above. Passing the joined
    // item as its predecessor makes it "If" again.
    EXPECT_EQ(NestedConditionLabel(plain, 1, &joined, true), u"If B = 2") << "a run starts after a joined item";

    PDFAction_condition action;
    action.node_type = kNodeJobAction;
    action.action_kind = kJobActionEmail;
    platform::CopyToField(action.email_to, u"accounts@example.com");
    platform::CopyToField(action.email_subject, u"Monthly");
    action.delete_pdf = 1;
    // The cut is made on the whole label, not on the subject: 42 characters are kept and three
    // dots follow, so the closing quote is gone too.
    EXPECT_EQ(JobActionLabel(action), u"Email:'accounts@example.com' Subject 'Mont...");
    EXPECT_EQ(ShortenedItemLabel(u""), u" ");
}

TEST(ConditionTreeItems, LevelOrderAndJobTexts)
{
    const condition_fields andIf = ConditionOf(u"A", u"=", u"1", kCondAndIf);
    const condition_fields orIf = ConditionOf(u"A", u"=", u"1", kCondOrIf);
    const condition_fields plain = ConditionOf(u"A", u"=", u"1", 0);
    // Has the same flags as `plain`; the empty texts alone make it the final Else.
    const condition_fields finalElse = ConditionOf(u"", u"", u"", 0);
    EXPECT_LT(CompareConditionItems(andIf, orIf), 0);
    EXPECT_LT(CompareConditionItems(orIf, plain), 0);
    EXPECT_LT(CompareConditionItems(plain, finalElse), 0);
    // A pair given the other way round must change its sign, and equal items must give 0, or
    // sorting by this comparison would not be reliable.
    EXPECT_GT(CompareConditionItems(finalElse, andIf), 0);
    EXPECT_EQ(CompareConditionItems(plain, plain), 0);
    // A "|" inside an action's quoted text does not split it.
    EXPECT_EQ(SplitJobConditionTexts(u"{A,=,'1',T}(1,'a|b@x.com').|{B,=,'2',T}.|"),
              (CStringArray{u"{A,=,'1',T}(1,'a|b@x.com').", u"{B,=,'2',T}."}));
}

class ConditionsDialog : public DataUiFixture {
protected:
    ConditionsDialog()
    {
        const std::filesystem::path data = folder_ / "data";
        std::filesystem::create_directories(data);
        frame_.m_DataState.dataFolder = platform::FromOsPath(data.string() + "/");
        // Oslo and oslo differ in case, which shows whether a condition ignores it. Bonn is named
        // by no condition of these tests and so reaches the Else.
        std::ofstream(data / "people.csv") << "NAME,CITY\nAnn,Oslo\nBob,Rome\nCid,Bonn\nDag,oslo\n";
        DataImportDefinition definition;
        definition.textQualifier = 0;
        EXPECT_TRUE(ImportDataFile(form_, frame_, u"people.csv", definition, true, {}));
    }
    // Closing needs form_, so it happens in the destructor body, before the members are destroyed.
    ~ConditionsDialog() override { CloseDataFile(frame_.m_DataState, form_.DataState); }

    // The labels of the tree, depth-first, indented by level.
    static std::vector<std::string> Labels(const CTreeCtrl& tree)
    {
        std::vector<std::string> labels;
        // A std::function, because the lambda has to call itself by name. It captures by
        // reference, which is fine as it does not outlive this call.
        const std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM item, int depth) {
            // The loop goes along one level and the recursion goes down. A null item ends both, so
            // an empty tree gives an empty list.
            for (; item; item = tree.GetNextSiblingItem(item)) {
                labels.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') +
                                 platform::Utf16ToUtf8(tree.GetItemText(item)));
                walk(tree.GetChildItem(item), depth + 1);
            }
        };
        walk(tree.GetRootItem(), 0);
        return labels;
    }

    // Loads `texts` into the dialog, returns what it shows and, after OK, writes.
    std::pair<std::vector<std::string>, CStringArray> Reload(const CStringArray& texts)
    {
        // Filled by the script while the dialog is open, because the labels come from the live
        // tree control. Each call queues its own script, so Reload can be used repeatedly in one
        // test.
        std::vector<std::string> shown;
        ui_.OnDialog(Tree::IDD, [&](platform::DialogDriver& d) {
            shown = Labels(static_cast<CTreeCtrl&>(d.Control(Tree::kTree)));
            d.Click(IDOK);
        });
        Tree dialog;
        dialog.document = &form_;
        dialog.workspace = &frame_;
        dialog.allowSetVariable = 1;
        dialog.conditionTexts = texts;
        // Not a fatal assertion, since those cannot be used in a function that returns a value.
        EXPECT_EQ(dialog.DoModal(), IDOK);
        return {shown, dialog.conditionTexts};
    }

    // The value each record's matching line gives GREETING.
    std::vector<std::string> Evaluate(const CStringArray& texts)
    {
        // Each text becomes one node of the top level, in the given order, which matters because
        // an Else depends on the conditions before it.
        OCArray<var_condition> tree;
        for (const CString& text : texts) {
            var_condition node;
            // A text that fails to parse is reported, but its node is added all the same, so later
            // nodes keep their positions.
            EXPECT_TRUE(ParseVarConditionText(&form_, text, node)) << platform::Utf16ToUtf8(text);
            tree.Add(node);
        }
        std::vector<std::string> values;
        for (int record = 0; record < form_.DataState.recordCount; ++record) {
            // The record's values and its number are set together, before the DocumentRecord that
            // evaluates them is created. The last record stays current after the loop.
            frame_.m_ShownRecord.values =
                ReadDataRecord(frame_.m_DataState, form_.DataState, record, RecordCaching::Bypass);
            frame_.m_DataRun.currentRecord = record;
            DocumentRecord current(form_, frame_);
            OCArray<var_condition>* found = nullptr;
            // The index counts within the array that `found` is set to, which is why the value is
            // read from there and not from `tree`. A negative index or a null array means no match
            // and is shown as "-".
            const int index = current.Conditions().EvaluateConditionTree(&tree, &found, false, false, false, false,
                                                                         nullptr);
            values.push_back(index >= 0 && found ? platform::Utf16ToUtf8(platform::FieldText((*found)[index].variable_value))
                                                 : std::string("-"));
        }
        return values;
    }

    CDravikDoc form_;
};

// If CITY = Oslo (ignoring case) sets "Hei", Else If CITY = Rome "Ciao",
// Else "Hello": built with Add, the final Else and Set Variable, written,
// loaded again (same items, same texts) and evaluated on four records.
TEST_F(ConditionsDialog, TreeBuiltSavedAndReloadedShowsAndEvaluatesTheSame)
{
    const auto addCity = [](const char16_t* city, bool ignoreCase) {
        // The script runs later, inside DoModal, when addCity has long returned, so it captures by
        // value. Copying the pointer to the city is enough, as the callers pass string literals.
        return [=](platform::DialogDriver& d) {
            d.Select(Cond::kOperandList, u"CITY").Click(Cond::kEqualButton).Type(Cond::kValueBox, city);
            if (ignoreCase)
                d.Check(Cond::kIgnoreCaseCheck);
            d.Click(IDOK);
        };
    };
    // The three scripts name the same variable, so the first one defines GREETING and the others
    // find it.
    const auto setGreeting = [](const char16_t* value) {
        return [=](platform::DialogDriver& d) {
            d.Type(Assign::kNameBox, u"GREETING").Type(Assign::kValueBox, value).Click(IDOK);
        };
    };
    std::vector<std::string> built;
    ui_.OnDialog(Tree::IDD, [&](platform::DialogDriver& d) {
        auto& tree = static_cast<CTreeCtrl&>(d.Control(Tree::kTree));
        // An empty tree can take a first condition, but has no item to nest one under.
        EXPECT_TRUE(d.IsEnabled(Tree::kAddButton));
        EXPECT_FALSE(d.IsEnabled(Tree::kNestedButton));
        // Add leaves the new condition selected, so Set Variable puts its line under it without
        // another selection.
        d.Click(Tree::kAddButton).Click(Tree::kSetVariableButton);
        // The top-level condition is selected again before Add, so that the new one follows it as
        // an Else If.
        d.SelectTreeItem(Tree::kTree, tree.GetRootItem()).Click(Tree::kAddButton).Click(Tree::kSetVariableButton);
        d.SelectTreeItem(Tree::kTree, tree.GetNextSiblingItem(tree.GetRootItem())).Click(Tree::kAddButton);
        const HTREEITEM last = tree.GetNextSiblingItem(tree.GetNextSiblingItem(tree.GetRootItem()));
        EXPECT_EQ(tree.GetSelectedItem(), last);
        EXPECT_FALSE(d.IsEnabled(Tree::kAddButton)) << "nothing follows the final Else";
        EXPECT_FALSE(d.IsEnabled(Tree::kMoveDownButton));
        d.Click(Tree::kSetVariableButton);
        // Read before OK, while the tree control still exists.
        built = Labels(tree);
        d.Click(IDOK);
    });
    // Scripts for the dialogs opened by the clicks above, in the order they open: Oslo, Hei, Rome,
    // Ciao, the final Else, Hello.
    ui_.OnDialog(Cond::kTemplateConditions, addCity(u"Oslo", true));
    ui_.OnDialog(Assign::IDD, setGreeting(u"Hei"));
    ui_.OnDialog(Cond::kTemplateConditions, addCity(u"Rome", false));
    ui_.OnDialog(Assign::IDD, setGreeting(u"Ciao"));
    ui_.OnDialog(Cond::kTemplateConditions, [](platform::DialogDriver& d) {
        d.Check(Cond::kFinalElseCheck);
        EXPECT_EQ(d.Text(Cond::kPreviewEdit), u"Else");
        d.Click(IDOK);
    });
    ui_.OnDialog(Assign::IDD, setGreeting(u"Hello"));
    Tree dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    dialog.allowSetVariable = 1;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Items just built show the operator in words, the plain field name and the unquoted value.
    // After loading, the same items read $$CITY. = '[Oslo]' and GREETING='Hei', as checked further
    // down.
    EXPECT_EQ(built, (std::vector<std::string>{"If CITY Equal '[Oslo]'", "  GREETING=Hei", "Else If CITY Equal 'Rome'",
                                               "  GREETING=Ciao", "Else", "  GREETING=Hello"}));
    const int greeting = form_.FindDataFieldIndex(u"GREETING");
    ASSERT_GE(greeting, 0) << "Set Variable defines the new variable";
    // "Hei" does not read as a number, so the new variable is a concatenated text and not a
    // calculation.
    EXPECT_EQ(form_.DataState.fields.rows[greeting].flags & kRowConcatenated, kRowConcatenated);
    ASSERT_EQ(dialog.conditionTexts.size(), 3u);
    // The brackets in '[Oslo]' are what carries "ignore case" through the text form; Rome was
    // added without the check and has none.
    EXPECT_EQ(dialog.conditionTexts,
              (CStringArray{u"{$$CITY.,=,'[Oslo]',T}(GREETING,'Hei')..", u"{$$CITY.,=,'Rome',T}(GREETING,'Ciao')..",
                            u"{'',,'',F}(GREETING,'Hello').."}));

    const auto [shown, written] = Reload(dialog.conditionTexts);
    EXPECT_EQ(written, dialog.conditionTexts);
    EXPECT_EQ(shown, (std::vector<std::string>{"If $$CITY. = '[Oslo]'", "  GREETING='Hei'", "Else If $$CITY. = 'Rome'",
                                               "  GREETING='Ciao'", "Else", "  GREETING='Hello'"}));
    // Loads what the first reload wrote, to show that a second round changes nothing either.
    EXPECT_EQ(Reload(written).first, shown);

    // By record: Ann in Oslo gives Hei, Bob in Rome gives Ciao, Cid in Bonn falls to the Else with
    // Hello, and Dag's lower-case oslo still matches the first condition and gives Hei.
    const std::vector<std::string> expected{"Hei", "Ciao", "Hello", "Hei"};
    EXPECT_EQ(Evaluate(dialog.conditionTexts), expected);
    EXPECT_EQ(Evaluate(written), expected);
}

// Deleting the If of a chain takes the Else If and Else along; Move Up
// relabels the top level; Cancel after a change asks first.
TEST_F(ConditionsDialog, DeleteMoveAndCancelFollowTheRules)
{
    const CStringArray texts{u"{$$CITY.,=,'Oslo',T}.", u"{$$CITY.,=,'Rome',T}.", u"{$$NAME.,=,'Cid',T}."};
    std::vector<std::string> moved;
    std::vector<std::string> afterDelete;
    ui_.OnDialog(Tree::IDD, [&](platform::DialogDriver& d) {
        auto& tree = static_cast<CTreeCtrl&>(d.Control(Tree::kTree));
        const HTREEITEM second = tree.GetNextSiblingItem(tree.GetRootItem());
        d.SelectTreeItem(Tree::kTree, second);
        EXPECT_TRUE(d.IsEnabled(Tree::kMoveUpButton));
        d.Click(Tree::kMoveUpButton);
        moved = Labels(tree);
        // The first item is looked up again, because after the move it is Rome's condition and no
        // longer Oslo's.
        d.SelectTreeItem(Tree::kTree, tree.GetRootItem()).Click(Tree::kDeleteButton);  // No
        // The selection survives the refused deletion, so the button can be pressed again at once.
        d.Click(Tree::kDeleteButton);                                                  // Yes
        afterDelete = Labels(tree);
        // With the whole chain gone, the buttons are back to what an empty tree offers.
        EXPECT_TRUE(d.IsEnabled(Tree::kAddButton));
        EXPECT_FALSE(d.IsEnabled(Tree::kNestedButton));
        d.Click(IDCANCEL);  // No: stays
        d.Click(IDCANCEL);  // Yes
    });
    // In the order of the questions: keep the conditions, delete them, stay in the dialog, leave
    // it.
    ui_.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES).AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    Tree dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    dialog.conditionTexts = texts;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Both words change with the place: Rome's "Else If" becomes "If", and Oslo's "If" becomes
    // "Else If".
    EXPECT_EQ(moved, (std::vector<std::string>{"If $$CITY. = 'Rome'", "Else If $$CITY. = 'Oslo'",
                                               "Else If $$NAME. = 'Cid'"}));
    EXPECT_TRUE(afterDelete.empty());
    // The deletion was confirmed in the tree, but texts are written back at OK, so the caller's
    // list is unchanged.
    EXPECT_EQ(dialog.conditionTexts, texts) << "Cancel leaves the texts as given";
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Delete selected conditions?", "Delete selected conditions?",
                                                    "Discard changes made to condition tree?",
                                                    "Discard changes made to condition tree?"}));
}

// AN&D on a condition whose child is a set-variable line puts the line
// under the new And If; deleting that And If gives the line back to the
// condition rather than losing it.
TEST_F(ConditionsDialog, AndConditionTakesTheLineAndDeletionGivesItBack)
{
    std::vector<std::string> joined;
    std::vector<std::string> afterDelete;
    ui_.OnDialog(Tree::IDD, [&](platform::DialogDriver& d) {
        auto& tree = static_cast<CTreeCtrl&>(d.Control(Tree::kTree));
        d.SelectTreeItem(Tree::kTree, tree.GetRootItem());
        EXPECT_FALSE(d.IsEnabled(Tree::kAddButton)) << "one loaded condition without Set Variable";
        d.Click(Tree::kAndButton);
        joined = Labels(tree);
        // The only child of the first item is now the new And If, as the line has moved below it.
        d.SelectTreeItem(Tree::kTree, tree.GetChildItem(tree.GetRootItem())).Click(Tree::kDeleteButton);
        afterDelete = Labels(tree);
        d.Click(IDOK);
    });
    ui_.OnDialog(Cond::kTemplateConditions, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetWindowText(), u"Add AND Condition");
        d.Select(Cond::kOperandList, u"NAME").Click(Cond::kEqualButton).Type(Cond::kValueBox, u"Ann").Click(IDOK);
    });
    // Answers the question asked by Delete; OK itself asks nothing here.
    ui_.AnswerMessageBox(IDYES);
    Tree dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    dialog.conditionTexts = {u"{$$CITY.,=,'Oslo',T}(GREETING,'Hei').."};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The line has gone one level deeper, from the condition to the And If. The new item shows the
    // operator in words, the loaded one shows its sign.
    EXPECT_EQ(joined, (std::vector<std::string>{"If $$CITY. = 'Oslo'", "  And If NAME Equal Ann", "    GREETING='Hei'"}));
    EXPECT_EQ(afterDelete, (std::vector<std::string>{"If $$CITY. = 'Oslo'", "  GREETING='Hei'"}));
    // The same text that was given: adding and deleting the And If leaves no trace in the output.
    EXPECT_EQ(dialog.conditionTexts, (CStringArray{u"{$$CITY.,=,'Oslo',T}(GREETING,'Hei').."}));
}

// Set Variable defines a missing variable (a calculation when the value
// reads as a number), offers a field's reference for a field's name, and
// Cancel withdraws the new definition.
TEST_F(ConditionsDialog, SetVariableDefinesAndCancelWithdrawsVariables)
{
    const auto setLine = [](const char16_t* name, const char16_t* value) {
        return [=](platform::DialogDriver& d) { d.Type(Assign::kNameBox, name).Type(Assign::kValueBox, value).Click(IDOK); };
    };
    std::vector<std::string> labels;
    uint32_t totalFlags = 0;
    ui_.OnDialog(Tree::IDD, [&](platform::DialogDriver& d) {
        auto& tree = static_cast<CTreeCtrl&>(d.Control(Tree::kTree));
        d.SelectTreeItem(Tree::kTree, tree.GetRootItem()).Click(Tree::kSetVariableButton);
        // Looked up while the dialog is open, since Cancel takes the variable away again.
        const int total = form_.FindDataFieldIndex(u"TOTAL");
        // A missing variable gives a negative index, which must not be used on the rows. The flags
        // are then 0 and the check after the dialog fails instead.
        totalFlags = total >= 0 ? form_.DataState.fields.rows[total].flags : 0;
        // The second item is the Else, which can hold a line just like a condition.
        d.SelectTreeItem(Tree::kTree, tree.GetNextSiblingItem(tree.GetRootItem())).Click(Tree::kSetVariableButton);
        labels = Labels(tree);
        d.Click(IDCANCEL);
    });
    ui_.OnDialog(Assign::IDD, setLine(u"TOTAL", u"1+2"));
    ui_.OnDialog(Assign::IDD, setLine(u"WHO", u"NAME"));
    // The first Yes accepts NAME as a field, the second confirms the cancelling.
    ui_.AnswerMessageBox(IDYES).AnswerMessageBox(IDYES);  // 15259, 471
    Tree dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    dialog.mainFrame = &window_;
    dialog.allowSetVariable = 1;
    dialog.conditionTexts = {u"{$$CITY.,=,'Oslo',T}.", u"{'',,'',F}."};
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // Both flags are masked and one is expected, so this checks that TOTAL is a calculation and
    // also that it is no concatenation.
    EXPECT_EQ(totalFlags & (kRowCalculation | kRowConcatenated), kRowCalculation);
    // The answer Yes turned the typed NAME into the reference $$NAME., while 1+2 is kept as typed.
    EXPECT_EQ(labels, (std::vector<std::string>{"If $$CITY. = 'Oslo'", "  TOTAL=1+2", "Else", "  WHO=$$NAME."}));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Use 'NAME' as a variable/field?",
                                                    "Discard changes made to condition tree?"}));
    EXPECT_LT(form_.FindDataFieldIndex(u"TOTAL"), 0);
    EXPECT_LT(form_.FindDataFieldIndex(u"WHO"), 0);
}

// The single-condition dialog: the preview line and when OK is offered.
TEST_F(ConditionsDialog, SingleConditionPreviewAndOk)
{
    ui_.OnDialog(Cond::kTemplateConditions, [](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(IDOK));
        d.Select(Cond::kOperandList, u"CITY");
        EXPECT_EQ(d.Text(Cond::kValueKindList), u"Text");
        d.Click(Cond::kGreaterButton);
        EXPECT_FALSE(d.IsEnabled(IDOK)) << "> waits for a value";
        d.Type(Cond::kValueBox, u"Oslo");
        EXPECT_TRUE(d.IsEnabled(IDOK));
        d.Click(Cond::kIfNotRadio);
        // The preview keeps the reference $$CITY., while the line for the actual values puts in
        // the current record's city. Record 0 is Ann's, so both sides read Oslo there.
        EXPECT_EQ(d.Text(Cond::kPreviewEdit), u"If Not '$$CITY.' Greater Than 'Oslo'");
        EXPECT_EQ(d.Text(Cond::kActualEdit), u"If Not 'Oslo' Greater Than 'Oslo'");
        // Makes the comparison numeric while the value is still Oslo, which leads to the question
        // at OK.
        d.Select(Cond::kValueKindList, u"Numbers");
        d.Click(Cond::kEqualButton);
        // No keeps the dialog open with its settings, so the second OK asks the same question
        // again.
        d.Click(IDOK);  // 18008: No stays
        d.Click(IDOK);  // Yes
    });
    ui_.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    // The record is made current before the dialog runs; its values are what the line of actual
    // values shows.
    frame_.m_DataRun.currentRecord = 0;
    frame_.m_ShownRecord.values =
        ReadDataRecord(frame_.m_DataState, form_.DataState, 0, RecordCaching::Bypass);
    Cond dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The name comes back plain, without the $$ and the dot that the preview puts around it.
    EXPECT_EQ(dialog.operandName, u"CITY");
    EXPECT_EQ(dialog.operatorText, u"Equal");
    EXPECT_EQ(dialog.negate, 1);
    EXPECT_EQ(dialog.valueKind, Cond::kNumbers);
    EXPECT_EQ(BoxTexts().at(0), "Fields are set to numeric, but non-numeric characters found.\nContinue?");
}

// Set Variable: a chosen field shows its value under "Actual:" and comes
// back as its plain name; an empty name is refused at OK.
TEST_F(ConditionsDialog, SetVariableShowsTheActualValueAndNeedsAName)
{
    // GREETING is defined beforehand so that the script can pick it from the name box. Being
    // concatenated, it has no formula to edit.
    dataTable variable;
    SetRowName(variable, "GREETING");
    variable.isVariable = 1;
    variable.flags = kRowConcatenated;
    form_.DataState.fields.rows.Add(variable);
    // Record 1 is Bob's row, so choosing CITY shows Rome.
    frame_.m_DataRun.currentRecord = 1;
    frame_.m_ShownRecord.values =
        ReadDataRecord(frame_.m_DataState, form_.DataState, 1, RecordCaching::Bypass);
    ui_.OnDialog(Assign::IDD, [](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(IDOK));
        EXPECT_FALSE(d.IsVisible(Assign::kFieldList)) << "the bookmark group waits for its box";
        d.Select(Assign::kNameBox, u"GREETING");
        EXPECT_FALSE(d.IsEnabled(Assign::kEditFormula)) << "GREETING is no calculation";
        d.Select(Assign::kValueBox, u"CITY");
        EXPECT_EQ(d.Text(Assign::kActualEdit), u"Rome");
        // The refusal leaves the dialog open, so the next line can give the name again and finish
        // with OK.
        d.Type(Assign::kNameBox, u"").PressKey(VK_RETURN);  // refused before the typing is read
        d.Type(Assign::kNameBox, u"GREETING").Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);
    Assign dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.variableName, u"GREETING");
    EXPECT_EQ(dialog.valueText, u"CITY");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Variable assignment missing variable name"}));
}

// Line data offers no "Field" kind; the page events of template 837 make
// an event condition that needs no value.
TEST_F(ConditionsDialog, PageEventsOfLineData)
{
    // A document of its own with line data, as form_ holds the fields of the imported CSV.
    CDravikDoc lines;
    SetLineData(lines.DataState, 1);
    lines.DataState.recordBreakMode = 1;
    dataTable row;
    SetRowName(row, "TOTAL");
    row.isVariable = 1;
    lines.DataState.fields.rows.Add(row);
    ui_.OnDialog(Cond::kTemplateOutput, [](platform::DialogDriver& d) {
        auto& kinds = static_cast<CComboBox&>(d.Control(Cond::kOperandKindList));
        // The first -1 asks for a search of the whole list, the second is the combo box's answer
        // for "not found".
        EXPECT_EQ(kinds.FindStringExact(-1, u"Field"), -1);
        // Choosing this kind fills the operand list with the page events, so the list is counted
        // after it.
        d.Select(Cond::kOperandKindList, u"Page Overflow");
        auto& events = static_cast<CComboBox&>(d.Control(Cond::kOperandList));
        ASSERT_EQ(events.GetCount(), 3);
        d.Select(Cond::kOperandList, u"End of Job");
        EXPECT_TRUE(d.IsEnabled(IDOK));
        EXPECT_EQ(d.Text(Cond::kPreviewEdit), u"If <End of Job>");
        d.Click(IDOK);
    });
    // The template given here must be the one the script was queued for.
    Cond dialog(Cond::kTemplateOutput);
    dialog.document = &lines;
    dialog.workspace = &frame_;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.eventKind, Cond::kEndOfJob);
}

// A copy of a variable that copies it back (a cycle) decides no kind
// instead of recursing without end.
TEST_F(ConditionsDialog, VariableKindsFollowDefinitionsWithoutLooping)
{
    const auto addVariable = [&](const char* name, uint32_t flags, const char* source) {
        dataTable row;
        SetRowName(row, name);
        // sizeof gives the size of the whole field because sourceName is an array member and not a
        // pointer.
        SetRowText(row.sourceName, sizeof row.sourceName, source);
        row.isVariable = 1;
        row.flags = flags;
        form_.DataState.fields.rows.Add(row);
    };
    addVariable("FLAG", kRowSetByCondition, "");
    addVariable("COUNT", 0, "");
    // ALPHA names BETA before that row exists: a source is kept as a name and looked up when the
    // kind is asked for.
    addVariable("ALPHA", kRowFieldBased, "BETA");
    addVariable("BETA", kRowFieldBased, "ALPHA");
    addVariable("COPY", kRowFieldBased, "FLAG");
    // The dialog is not shown; the two questions below are answered from the document alone.
    Cond dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    EXPECT_EQ(dialog.GetVariableValueKind(u"FLAG"), Cond::kLogical);
    EXPECT_EQ(dialog.GetVariableValueKind(u"COUNT"), Cond::kNumbers);
    // COPY has no kind of its own and takes it from its source FLAG, which is set by a condition
    // and so is logical. ALPHA leads to BETA and back to ALPHA, which gives no kind.
    EXPECT_EQ(dialog.GetVariableValueKind(u"COPY"), Cond::kLogical);
    EXPECT_EQ(dialog.GetVariableValueKind(u"ALPHA"), std::nullopt);
    EXPECT_EQ(dialog.GetVariableValueKind(u"CITY"), std::nullopt) << "a data field is no user variable";
    // The allowed kinds depend on the chosen operand: FLAG is logical, so comparing it as a number
    // is refused.
    dialog.operandName = u"FLAG";
    EXPECT_FALSE(dialog.IsValueKindAllowed(Cond::kNumbers));
    EXPECT_TRUE(dialog.IsValueKindAllowed(Cond::kLogical));
}

}  // namespace
