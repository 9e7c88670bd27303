// The rule-based image and text dialogs: a rule tree built as a user would,
// stored into its object, and the image or text each record of a data file
// then gets on the record walk; the tree commands and their labels.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "model/ShownRuns.h"
#include "conditions/ui/CDDImageEdit.h"
#include "conditions/ui/CDataAddCond.h"
#include "conditions/ui/CDataTextCond.h"
#include "conditions/ui/CRuleBasedImage.h"
#include "conditions/ui/CRuleBasedText.h"
#include "conditions/ui/CondDDImageName.h"
#include "conditions/ui/RuleObjectDialogs.h"
#include "model/ProjectFolders.h"
#include "model/TextRecordDefaults.h"
#include "data/ConditionEvaluation.h"
#include "data/DataBoxMerge.h"
#include "data/DataImport.h"
#include "data/DataRecordReader.h"
#include "data/DocumentRecord.h"
#include "data/MergeDataFields.h"
#include "dataui/DataUiFixture.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "platform/files/Path.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

namespace {

using Cond = CDataAddCond;
using Image = CRuleBasedImage;

// Labels are cut in the middle so that both ends of a long name stay readable, and a condition's
// wording depends on its operands as well as its And/Or flag.
TEST(RuleTreeLabels, AbbreviateMiddleKeepsBothEnds)
{
    const CString longName(70, u'a');
    const CString shortened = AbbreviateMiddle(longName + u"z", 62);
    // The result is one character shorter than the limit: 62 leaves 29 characters, three dots and
    // 29 characters, 61 in total. When the split is uneven the head gets the extra character, so a
    // limit of 31 gives 14 + 3 + 13 = 30.
    EXPECT_EQ(shortened.size(), 61u);
    EXPECT_EQ(shortened.substr(29, 3), u"...");
    EXPECT_EQ(shortened.back(), u'z');
    EXPECT_EQ(AbbreviateMiddle(longName, 31), CString(14, u'a') + u"..." + CString(13, u'a'));
    // Nine characters are within the limit, so the text comes back whole and without dots.
    EXPECT_EQ(AbbreviateMiddle(u"short.png", 62), u"short.png");
    // Events of AND and OR have no first operand and read as the final Else.
    condition_fields overflow;
    overflow.SetCondition(u"", u"OV", u"", kCondAndIf);
    EXPECT_EQ(RuleConditionLabel(overflow, false), u"Else");
    condition_fields joined;
    joined.SetCondition(u"CITY", u"=", u"Oslo", kCondOrIf | kCondOperand1Field | kCondCompareText);
    EXPECT_EQ(RuleConditionLabel(joined, true), u"Or If $$CITY. = 'Oslo'");
}

// Sets up a form with a four-record data file, a font to measure with and three image files. The
// helpers script the nested dialogs, print a tree as indented labels and walk the records, so a
// test can compare what was built with what each record then gets.
class RuleBasedDialogs : public DataUiFixture {
protected:
    RuleBasedDialogs()
    {
        const std::filesystem::path data = folder_ / "data";
        std::filesystem::create_directories(data);
        // The data folder has to be set before the import, which is given the bare file name only.
        frame_.m_DataState.dataFolder = platform::FromOsPath(data.string() + "/");
        // The temporary stream is closed at the end of this statement, so the import reads a
        // complete file. The last record spells its city "oslo" in lower case, which is what tells
        // a compare that ignores case from one that does not.
        std::ofstream(data / "people.csv") << "NAME,CITY\nAnn,Oslo\nBob,Rome\nCid,Bonn\nDag,oslo\n";
        DataImportDefinition definition;
        definition.textQualifier = 0;
        EXPECT_TRUE(ImportDataFile(form_, frame_, u"people.csv", definition, true, {}));
        // Record 0 (Ann, Oslo) is the shown record when a dialog opens, so the image dialogs are
        // expected to preview NAME as "Ann".
        frame_.m_ShownRecord.values =
            ReadDataRecord(frame_.m_DataState, form_.DataState, 0, RecordCaching::Bypass);
        frame_.m_DataRun.currentRecord = 0;
        // Stored texts are measured, in the texts' font 1 (fixed pitch, so
        // it needs no width table).
        font_.flags = kFontFixedPitch;
        font_.fixedWidth = 3000;
        // The slot points at a member of this fixture, so the form must not be left holding it;
        // the destructor clears it again.
        form_.FontTable.fontSlots[1] = &font_;
        images_ = platform::ToOsPath(GetImagesFolder(form_, false));
        std::filesystem::create_directories(images_);
        // The files hold just the word "image": their names and existence matter here, not their
        // content. "Cid.png" is spelled like the NAME value, so that a name built from that field
        // finds it; the other three people have no such file.
        for (const char* name : {"oslo.png", "rome.png", "Cid.png"})
            std::ofstream(images_ / name) << "image";
    }
    ~RuleBasedDialogs() override
    {
        // Runs before the members are destroyed, so form_ no longer refers to font_ when it goes
        // away.
        form_.FontTable.fontSlots[1] = nullptr;
        CloseDataFile(frame_.m_DataState, form_.DataState);
    }

    CString ImagePath(const char* name) const { return platform::FromOsPath((images_ / name).string()); }

    // Lists the tree from top to bottom, each parent before its children, with two blanks of
    // indent per level. An image under a top-level condition thus reads "  oslo.png", and an empty
    // tree gives an empty list.
    static std::vector<std::string> Labels(const CTreeCtrl& tree)
    {
        std::vector<std::string> labels;
        // The walk loops over siblings and calls itself for children. It is a std::function
        // captured by reference because a lambda held in an auto variable could not name itself.
        const std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM item, int depth) {
            for (; item; item = tree.GetNextSiblingItem(item)) {
                labels.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') +
                                 platform::Utf16ToUtf8(tree.GetItemText(item)));
                walk(tree.GetChildItem(item), depth + 1);
            }
        };
        walk(tree.GetRootItem(), 0);
        return labels;
    }

    // Returns a script that runs later, when the condition dialog opens. It keeps the pointer and
    // not a copy of the text, so the city must outlive the dialog; the string literals passed by
    // the tests do. With ignoreCase the label shows the value in brackets, as in '[Oslo]'.
    static platform::HeadlessUiHost::DialogScript CityIs(const char16_t* city, bool ignoreCase)
    {
        return [=](platform::DialogDriver& d) {
            d.Select(Cond::kOperandList, u"CITY").Click(Cond::kEqualButton).Type(Cond::kValueBox, city);
            if (ignoreCase)
                d.Check(Cond::kIgnoreCaseCheck);
            d.Click(IDOK);
        };
    }
    // A final Else takes no operand or value, so checking its box is enough for OK.
    static void FinalElse(platform::DialogDriver& d) { d.Check(Cond::kFinalElseCheck).Click(IDOK); }

    // The image file name each record's walk of the tree reaches.
    std::vector<std::string> ImagesPerRecord(CFormImage& image)
    {
        std::vector<std::string> names;
        for (int record = 0; record < form_.DataState.recordCount; ++record) {
            // The frame's values and record number are both set before DocumentRecord is built on
            // them, so that the rules and the merged name see the same record.
            frame_.m_ShownRecord.values =
                ReadDataRecord(frame_.m_DataState, form_.DataState, record, RecordCaching::Bypass);
            frame_.m_DataRun.currentRecord = record;
            DocumentRecord current(form_, frame_);
            // The action may lie in a nested child list, so the evaluation hands back the list it
            // was found in along with the index. The index has a meaning only within that list; a
            // negative one means that no rule applied, and is reported as "-".
            OCArray<image_condition>* found = nullptr;
            const int i = current.Conditions().EvaluateImageConditions(&image.conditions, &found, false, false, false);
            // The stored name may itself hold a reference, so it is merged for the record: in
            // "$$NAME..png" the first dot ends the reference and the second starts the extension,
            // which gives "Cid.png" for Cid.
            names.push_back(i >= 0 && found ? platform::Utf16ToUtf8(MergeDataFieldsIntoText(
                                                  current.Fields(), platform::FieldText((*found)[i].image_name), 512,
                                                  true, nullptr))
                                            : std::string("-"));
        }
        return names;
    }

    // The text a data box shows for each record.
    std::vector<std::string> TextsPerRecord(CFormDataBox& box)
    {
        std::vector<std::string> texts;
        for (int record = 0; record < form_.DataState.recordCount; ++record) {
            frame_.m_ShownRecord.values =
                ReadDataRecord(frame_.m_DataState, form_.DataState, record, RecordCaching::Bypass);
            frame_.m_DataRun.currentRecord = record;
            DocumentRecord current(form_, frame_);
            // Both the box's own fields and its rules are resolved here, so the same helper serves
            // a plain box and one with conditional text.
            MergeDataIntoDataBox(current.Fields(), current.Conditions(), form_.WindowMerged(), box, false);
            std::string text;
            // The runs are joined, so the expected texts do not depend on how the text is divided
            // into runs.
            for (const text_data_record& run : ShownRuns(form_, box))
                text += platform::Utf16ToUtf8(run.text);
            texts.push_back(text);
        }
        return texts;
    }

    // Types text into the conditional text dialog's editor, or inserts a
    // field's reference from its list.
    static void TypeText(platform::DialogDriver& d, const char16_t* text)
    {
        // The cast is unchecked, so this may be called only from a script registered for
        // CDataTextCond::IDD.
        static_cast<CDataTextCond&>(d.Dialog()).Editor().Control().InsertText(text);
    }

    font_record font_;
    CDravikDoc form_;
    std::filesystem::path images_;
};

// If CITY = Oslo (ignoring case) shows oslo.png, Else If CITY = Rome
// rome.png, Else the image named by the NAME field: built with Add, Image
// Selection and a data-driven name, stored in the image and shown per record.
TEST_F(RuleBasedDialogs, ImageTreeBuiltInTheDialogChoosesEachRecordsImage)
{
    // The labels are taken inside the script because the tree control belongs to the open dialog;
    // they are compared after DoModal returns.
    std::vector<std::string> built;
    // Registering a script runs nothing yet. The scripts and file answers queued below are used up
    // as the clicks open the nested dialogs, so their order must follow the clicks: condition,
    // image, condition, image, Else, image name.
    ui_.OnDialog(Image::IDD, [&](platform::DialogDriver& d) {
        auto& tree = static_cast<CTreeCtrl&>(d.Control(Image::kTree));
        EXPECT_TRUE(d.IsEnabled(Image::kAddButton));
        EXPECT_FALSE(d.IsEnabled(Image::kImageSelectionButton));
        // The condition dialog opens and closes within this click, so the new node is already in
        // the tree and selected when the next line looks at the buttons.
        d.Click(Image::kAddButton);
        EXPECT_TRUE(d.IsEnabled(Image::kImageSelectionButton));
        d.Click(Image::kImageSelectionButton);
        EXPECT_FALSE(d.IsEnabled(Image::kAddButton)) << "an action is selected";
        EXPECT_EQ(d.Text(Image::kContentsEdit), u"oslo.png");
        // Adding an image selects it, which turns Add off, so a top-level condition has to be
        // selected again before the next Add. The new condition goes in on the level of the
        // selected one and reads "Else If".
        d.SelectTreeItem(Image::kTree, tree.GetRootItem()).Click(Image::kAddButton).Click(Image::kImageSelectionButton);
        d.SelectTreeItem(Image::kTree, tree.GetNextSiblingItem(tree.GetRootItem())).Click(Image::kAddButton);
        // The handler is called directly instead of through a button; it opens the CondDDImageName
        // dialog scripted below.
        static_cast<Image&>(d.Dialog()).OnFieldDefinesImage();
        built = Labels(tree);
        d.Click(IDOK);
    });
    ui_.OnDialog(Cond::kTemplateConditions, CityIs(u"Oslo", true));
    ui_.AnswerFileDialog({ImagePath("oslo.png")}, 1);
    ui_.OnDialog(Cond::kTemplateConditions, CityIs(u"Rome", false));
    // The filter passed here differs from the first answer's, and it is this choice that leaves
    // s_filePattern at "*.png", as checked after the dialog.
    ui_.AnswerFileDialog({ImagePath("rome.png")}, 6);
    ui_.OnDialog(Cond::kTemplateConditions, FinalElse);
    ui_.OnDialog(CondDDImageName::IDD, [](platform::DialogDriver& d) {
        d.Select(CondDDImageName::kFieldsList, u"NAME");
        // Choosing a field writes its reference, and the second edit shows it merged for record 0.
        // The name typed next replaces the whole reference, so the extension's dot comes on top of
        // the one that ends the reference.
        EXPECT_EQ(d.Text(CondDDImageName::kImageNameEdit), u"$$NAME.");
        EXPECT_EQ(d.Text(CondDDImageName::kActualNameEdit), u"Ann");
        d.Type(CondDDImageName::kImageNameEdit, u"$$NAME..png").Click(IDOK);
    });
    CFormImage image;
    Image dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    dialog.ruleObject = &image;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(built, (std::vector<std::string>{"If $$CITY. = '[Oslo]'", "  oslo.png", "Else If $$CITY. = 'Rome'",
                                               "  rome.png", "Else", "  $$NAME..png"}));
    ASSERT_EQ(image.conditions.GetSize(), 3);
    // Dag's "oslo" gets oslo.png because the first condition ignores case; Cid's Bonn meets
    // neither condition and reaches the Else, whose name merges to Cid.png.
    EXPECT_EQ(ImagesPerRecord(image), (std::vector<std::string>{"oslo.png", "rome.png", "Cid.png", "oslo.png"}));
    EXPECT_EQ(Image::s_filePattern, u"*.png") << "a file chosen under another filter sets the next pattern";
    // These settings are static and outlive the dialog, so they are put back for the tests that
    // run after this one in the same process.
    Image::s_filterIndex = 1;
    Image::s_defaultExtension = u"*";
    Image::s_filePattern = u"*.*";

    // Opened again, the stored tree shows the same labels.
    std::vector<std::string> reloaded;
    ui_.OnDialog(Image::IDD, [&](platform::DialogDriver& d) {
        reloaded = Labels(static_cast<CTreeCtrl&>(d.Control(Image::kTree)));
        d.Click(IDCANCEL);
    });
    // A new dialog object makes sure the labels come from the tree stored in the image and not
    // from what the first dialog still holds.
    Image again;
    again.document = &form_;
    again.workspace = &frame_;
    again.ruleObject = &image;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(reloaded, built);
    EXPECT_EQ(image.conditions.GetSize(), 3) << "Cancel without changes stores the same tree";
}

// If CITY = Rome prints "Ciao " and the NAME field, Or If NAME = Dag
// prints the same, Else "Hello": built with Add, OR, Text Formatting and a
// field chosen from the text dialog's list; stored in the box and printed
// per record.
TEST_F(RuleBasedDialogs, TextTreeBuiltInTheDialogPrintsEachRecordsText)
{
    using Text = CRuleBasedText;
    std::vector<std::string> built;
    ui_.OnDialog(Text::IDD, [&](platform::DialogDriver& d) {
        auto& tree = static_cast<CTreeCtrl&>(d.Control(Text::kTree));
        // Or acts on the condition Add has just selected and puts the new one beneath it as its
        // child, which then becomes the selection; the text is therefore attached to the Or
        // condition.
        d.Click(Text::kAddButton).Click(Text::kOrButton);
        EXPECT_EQ(tree.GetSelectedItem(), tree.GetChildItem(tree.GetRootItem()));
        EXPECT_TRUE(d.IsEnabled(Text::kTextFormattingButton));
        d.Click(Text::kTextFormattingButton);
        EXPECT_TRUE(d.IsEnabled(Text::kAddButton)) << "Add stays on with an action selected";
        EXPECT_FALSE(d.IsEnabled(Text::kTextFormattingButton));
        d.SelectTreeItem(Text::kTree, tree.GetRootItem()).Click(Text::kAddButton).Click(Text::kTextFormattingButton);
        built = Labels(tree);
        d.Click(IDOK);
    });
    ui_.OnDialog(Cond::kTemplateConditions, CityIs(u"Rome", false));
    ui_.OnDialog(Cond::kTemplateConditions, [](platform::DialogDriver& d) {
        // Add and Or share one dialog template, so the caption is what shows which of them opened
        // it.
        EXPECT_EQ(d.Dialog().GetWindowText(), u"Add OR Condition");
        d.Select(Cond::kOperandList, u"NAME").Click(Cond::kEqualButton).Type(Cond::kValueBox, u"Dag").Click(IDOK);
    });
    ui_.OnDialog(CDataTextCond::IDD, [](platform::DialogDriver& d) {
        TypeText(d, u"Ciao ");
        d.Select(CDataTextCond::kFieldList, u"NAME").Click(IDOK);
    });
    ui_.OnDialog(Cond::kTemplateConditions, FinalElse);
    ui_.OnDialog(CDataTextCond::IDD, [](platform::DialogDriver& d) {
        TypeText(d, u"Hello");
        d.Click(IDOK);
    });
    CFormDataBox box;
    box.InitFromDefaults(&form_);
    // The dialog is run directly on the box here, so the test marks the box as conditional itself;
    // the test that goes through the view leaves this unset.
    box.conditionalText = 1;
    Text dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    dialog.ruleObject = &box;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(built, (std::vector<std::string>{"If $$CITY. = 'Rome'", "  Or If $$NAME. = 'Dag'", "    Ciao $$NAME.",
                                               "Else", "  Hello"}));
    // Two top-level nodes: the Or condition is a child of the If and does not count here.
    ASSERT_EQ(box.textConditions.GetSize(), 2);
    // Bob matches by his city and Dag through the Or by his name; both then get the same text,
    // merged with their own NAME. Ann and Cid fall to the Else.
    EXPECT_EQ(TextsPerRecord(box), (std::vector<std::string>{"Hello", "Ciao Bob", "Hello", "Ciao Dag"}));
}

// A plain data box given rules through the view's Edit Conditions prints
// them at once, as it does once saved and read again; a Cancel keeps it plain.
TEST_F(RuleBasedDialogs, RulesGivenToAPlainBoxInTheViewPrintAtOnce)
{
    using Text = CRuleBasedText;
    CDravikView view;
    view.SetDocument(&form_);
    CFormDataBox& box = *form_.AddNewDataBox(0);
    box.InitFromDefaults(&form_);
    text_data_record field;
    InitTextDataRecord(field, u"$$NAME.");
    box.runs.Add(field);
    // Cancel comes first because both passes use the same box: the second pass has to start from a
    // box that is still plain.
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        ui_.OnDialog(Text::IDD, [answer](platform::DialogDriver& d) {
            // No node is selected again between the two rounds, since in the text dialog Add stays
            // available while an action is selected.
            d.Click(Text::kAddButton).Click(Text::kTextFormattingButton);
            d.Click(Text::kAddButton).Click(Text::kTextFormattingButton);
            d.Click(answer);  // Cancel asks 33216: Yes, the changes are dropped
        });
        ui_.OnDialog(Cond::kTemplateConditions, CityIs(u"Rome", false));
        ui_.OnDialog(CDataTextCond::IDD, [](platform::DialogDriver& d) {
            TypeText(d, u"Ciao");
            d.Click(IDOK);
        });
        ui_.OnDialog(Cond::kTemplateConditions, FinalElse);
        ui_.OnDialog(CDataTextCond::IDD, [](platform::DialogDriver& d) {
            TypeText(d, u"Hello");
            d.Click(IDOK);
        });
        // The question comes up on Cancel only. An answer queued for the OK pass would stay unused
        // and fail the check for pending steps.
        if (answer == IDCANCEL)
            ui_.AnswerMessageBox(IDYES);
        EXPECT_EQ(EditRuleBasedText(view, form_, box, false), answer);
        EXPECT_EQ(ui_.PendingSteps(), 0u);
        if (answer == IDCANCEL)
            EXPECT_EQ(TextsPerRecord(box), (std::vector<std::string>{"Ann", "Bob", "Cid", "Dag"})) << "the box's own field";
    }
    ASSERT_EQ(box.textConditions.GetSize(), 2);
    // The rules now replace the box's own field: only Bob's Rome gives "Ciao", and the field's
    // value is printed for no record.
    EXPECT_EQ(TextsPerRecord(box), (std::vector<std::string>{"Hello", "Ciao", "Hello", "Hello"}));
}

// Builds a stored rule as a dialog would leave it: a condition whose child list holds the image as
// a node of its own. An empty left operand also drops the relation and the compare flags, which
// makes the node an Else; a null image leaves the condition without an action.
image_condition ImageCondition(const char16_t* left, const char16_t* right, uint32_t flags, const char16_t* image)
{
    image_condition node;
    node.SetCondition(left, left[0] ? u"=" : u"", right, flags | (left[0] ? kCondOperand1Field | kCondCompareText : 0));
    if (image) {
        image_condition action;
        action.node_type = kNodeImage;
        platform::CopyToField(action.image_name, image);
        node.children.Create().Add(action);
    }
    return node;
}

// A stored tree loads with If / Else If / Else words; AND twice builds a
// chain that takes the image along; the final Else never moves and moving
// relabels the top level; OK stores the new shape.
TEST_F(RuleBasedDialogs, AndChainsMovesAndLoadedLabels)
{
    CFormImage image;
    image.conditions.Add(ImageCondition(u"CITY", u"Oslo", 0, u"oslo.png"));
    image.conditions.Add(ImageCondition(u"CITY", u"Rome", 0, u"rome.png"));
    image.conditions.Add(ImageCondition(u"", u"", 0, u"Cid.png"));
    std::vector<std::string> loaded, chained, moved;
    ui_.OnDialog(Image::IDD, [&](platform::DialogDriver& d) {
        auto& tree = static_cast<CTreeCtrl&>(d.Control(Image::kTree));
        loaded = Labels(tree);
        const HTREEITEM oslo = tree.GetRootItem();
        // The new And becomes a child of the Oslo condition and takes over its image. A second
        // And, added from the first, lands beside it on the same level, and the image moves on
        // beneath that one.
        d.SelectTreeItem(Image::kTree, oslo).Click(Image::kAndButton);
        const HTREEITEM b = tree.GetChildItem(oslo);
        d.SelectTreeItem(Image::kTree, b).Click(Image::kAndButton);
        chained = Labels(tree);
        const HTREEITEM last = tree.GetNextSiblingItem(tree.GetNextSiblingItem(tree.GetRootItem()));
        d.SelectTreeItem(Image::kTree, last);
        EXPECT_FALSE(d.IsEnabled(Image::kMoveUpButton)) << "the final Else stays last";
        // The node is looked up by its place in the tree: the one after the first is still Rome,
        // as the And conditions were added below the first node and not next to it.
        const HTREEITEM rome = tree.GetNextSiblingItem(tree.GetRootItem());
        d.SelectTreeItem(Image::kTree, rome);
        EXPECT_FALSE(d.IsEnabled(Image::kMoveDownButton)) << "nothing passes the final Else";
        // The whole branch moves, and the words follow the new places: Rome now reads "If" and
        // Oslo "Else If", while the And conditions and images beneath them stay as they were.
        d.Click(Image::kMoveUpButton);
        moved = Labels(tree);
        d.Click(IDOK);
    });
    const auto nameIs = [](const char16_t* name) {
        return [=](platform::DialogDriver& d) {
            d.Select(Cond::kOperandList, u"NAME").Click(Cond::kEqualButton).Type(Cond::kValueBox, name).Click(IDOK);
        };
    };
    // The scripts match the two And clicks in order: Ann for the first, Dag for the second.
    ui_.OnDialog(Cond::kTemplateConditions, nameIs(u"Ann"));
    ui_.OnDialog(Cond::kTemplateConditions, nameIs(u"Dag"));
    Image dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    dialog.ruleObject = &image;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(loaded, (std::vector<std::string>{"If $$CITY. = 'Oslo'", "  oslo.png", "Else If $$CITY. = 'Rome'",
                                                "  rome.png", "Else", "  Cid.png"}));
    EXPECT_EQ(chained, (std::vector<std::string>{"If $$CITY. = 'Oslo'", "  And If $$NAME. = 'Ann'",
                                                 "  And If $$NAME. = 'Dag'", "    oslo.png", "Else If $$CITY. = 'Rome'",
                                                 "  rome.png", "Else", "  Cid.png"}));
    EXPECT_EQ(moved, (std::vector<std::string>{"If $$CITY. = 'Rome'", "  rome.png", "Else If $$CITY. = 'Oslo'",
                                               "  And If $$NAME. = 'Ann'", "  And If $$NAME. = 'Dag'", "    oslo.png",
                                               "Else", "  Cid.png"}));
    ASSERT_EQ(image.conditions.GetSize(), 3);
    // And If Ann or Dag (both must hold with Oslo): only record 4 (Dag, oslo) is not Ann.
    EXPECT_EQ(ImagesPerRecord(image), (std::vector<std::string>{"Cid.png", "rome.png", "Cid.png", "Cid.png"}));
}

// OK with a condition that leads to no image asks 469 and, answered No,
// drops it; Cancel after a change asks 33216 and No stays; deleting the
// first condition of a level takes the rest of the level along.
TEST_F(RuleBasedDialogs, IncompleteTreesCancelAndDelete)
{
    CFormImage image;
    image.conditions.Add(ImageCondition(u"CITY", u"Oslo", 0, u"oslo.png"));
    image.conditions.Add(ImageCondition(u"CITY", u"Rome", 0, u"rome.png"));
    ui_.OnDialog(Image::IDD, [&](platform::DialogDriver& d) {
        auto& tree = static_cast<CTreeCtrl&>(d.Control(Image::kTree));
        // The condition is added after Rome and no image is chosen for it, which makes the tree
        // incomplete.
        d.SelectTreeItem(Image::kTree, tree.GetNextSiblingItem(tree.GetRootItem())).Click(Image::kAddButton);
        d.Click(IDOK);  // 469: Yes, stay
        d.Click(IDOK);  // 469: No, close
    });
    ui_.OnDialog(Cond::kTemplateConditions, CityIs(u"Bonn", false));
    // Yes keeps the dialog open, so the second OK in the script meets the same question; No then
    // closes it with IDOK.
    ui_.AnswerMessageBox(IDYES).AnswerMessageBox(IDNO);
    Image dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    dialog.ruleObject = &image;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(image.conditions.GetSize(), 2) << "the condition without an image is dropped";

    std::vector<std::string> afterDelete;
    ui_.OnDialog(Image::IDD, [&](platform::DialogDriver& d) {
        auto& tree = static_cast<CTreeCtrl&>(d.Control(Image::kTree));
        // The selected node is the first of the top level, so the deletion takes every condition
        // and leaves an empty tree.
        d.SelectTreeItem(Image::kTree, tree.GetRootItem()).PressKey(VK_DELETE);
        afterDelete = Labels(tree);
        d.Click(IDCANCEL);  // 33216: No, stays
        d.Click(IDCANCEL);  // 33216: Yes
    });
    // In the order asked: confirm the deletion, refuse to discard, then agree to discard.
    ui_.AnswerMessageBox(IDYES).AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    Image again;
    again.document = &form_;
    again.workspace = &frame_;
    again.ruleObject = &image;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_TRUE(afterDelete.empty());
    // The list covers both dialogs of this test: two questions at OK, one for the deletion and two
    // at Cancel.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Condition tree changes were incomplete, stay in dialog to correct?",
                              "Condition tree changes were incomplete, stay in dialog to correct?",
                              "Delete selected conditions?", "Discard changes made in dialog box?",
                              "Discard changes made in dialog box?"}));
}

// A just-drawn object opens with Add; its OK leads on to the image choice,
// its Cancel to nothing more.
TEST_F(RuleBasedDialogs, NewObjectStartsWithAddThenTheAction)
{
    for (const bool cancelAdd : {false, true}) {
        std::vector<std::string> shown;
        if (cancelAdd) {
            ui_.OnDialog(Cond::kTemplateConditions, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
        } else {
            ui_.OnDialog(Cond::kTemplateConditions, CityIs(u"Oslo", false));
            ui_.AnswerFileDialog({ImagePath("oslo.png")}, 1);
        }
        // With openAddFirst the Add dialog, and the image choice after an OK, are finished before
        // this script gets control, so its first line already sees the result.
        ui_.OnDialog(Image::IDD, [&](platform::DialogDriver& d) {
            shown = Labels(static_cast<CTreeCtrl&>(d.Control(Image::kTree)));
            d.Click(IDCANCEL);
        });
        // A cancelled Add leaves nothing to discard, so no question comes up in that pass, and an
        // answer queued for it would remain pending.
        if (!cancelAdd)
            ui_.AnswerMessageBox(IDYES);  // 33216
        CFormImage image;
        Image dialog;
        dialog.document = &form_;
        dialog.workspace = &frame_;
        dialog.ruleObject = &image;
        dialog.openAddFirst = 1;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        const std::vector<std::string> expected =
            cancelAdd ? std::vector<std::string>{} : std::vector<std::string>{"If $$CITY. = 'Oslo'", "  oslo.png"};
        EXPECT_EQ(shown, expected) << cancelAdd;
        EXPECT_EQ(ui_.PendingSteps(), 0u);
    }
}

// "Data-Driven Image Edit": a plain field name is made a reference and
// merged; a value naming no file shows "Find...", which copies the file
// found into the images folder; a default image typed and left alone for
// three seconds is checked; one browsed from the images folder is kept as
// its bare name. OK stays off until something changes.
TEST_F(RuleBasedDialogs, DataDrivenImageEditChecksFieldAndDefault)
{
    const std::filesystem::path elsewhere = folder_ / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // The file has no extension because the field's value is used as the complete file name: NAME
    // merges to "Ann", and the images folder has no such file yet.
    std::ofstream(elsewhere / "Ann") << "image";
    std::ofstream(images_ / "oslo.png") << "image";
    ui_.OnDialog(CDDImageEdit::IDD, [&](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(IDOK));
        EXPECT_EQ(d.Text(CDDImageEdit::kFieldValueEdit), u"Ann");
        EXPECT_TRUE(d.IsVisible(CDDImageEdit::kFindButton));
        d.Click(CDDImageEdit::kFindButton);
        EXPECT_FALSE(d.IsVisible(CDDImageEdit::kFindButton));
        EXPECT_EQ(static_cast<CButton&>(d.Control(CDDImageEdit::kImageExistsCheck)).GetCheck(), BST_CHECKED);
        EXPECT_TRUE(d.IsEnabled(IDOK));
        // The typed default is evaluated after a pause and not at each keystroke, so the script
        // has to let the three seconds pass before it reads the value. "$$CITY..png" then merges
        // to "Oslo.png".
        d.Type(CDDImageEdit::kDefaultImageEdit, u"$$CITY..png").Wait(3000);
        EXPECT_EQ(d.Text(CDDImageEdit::kDefaultValueEdit), u"Oslo.png");
        d.Click(CDDImageEdit::kBrowseButton);
        EXPECT_EQ(d.Text(CDDImageEdit::kDefaultImageEdit), u"oslo.png");
        EXPECT_EQ(static_cast<CButton&>(d.Control(CDDImageEdit::kDefaultExistsCheck)).GetCheck(), BST_CHECKED);
        d.Click(IDOK);
    });
    // The first answer belongs to Find and the second to Browse, in the order the script clicks
    // them.
    ui_.AnswerFileDialog({platform::FromOsPath((elsewhere / "Ann").string())});
    ui_.AnswerFileDialog({ImagePath("oslo.png")});
    CDDImageEdit dialog;
    dialog.document = &form_;
    dialog.workspace = &frame_;
    dialog.fieldName = u"NAME";
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(std::filesystem::exists(images_ / "Ann")) << "the file found is copied into the images folder";
    EXPECT_EQ(dialog.defaultImage, u"oslo.png");
    // The dialog works with a reference internally but hands the field back as the plain name it
    // was given.
    EXPECT_EQ(dialog.fieldName, u"NAME");
}

}  // namespace

