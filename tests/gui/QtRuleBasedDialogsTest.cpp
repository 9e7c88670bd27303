// The rule-based image and text dialogs and the conditional font dialog
// shown by the Qt host from their templates; screenshots are kept as test
// artefacts.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "conditions/ui/CDDImageEdit.h"
#include "conditions/ui/CDataFontCond.h"
#include "conditions/ui/CDataTextCond.h"
#include "conditions/ui/CRuleBasedImage.h"
#include "conditions/ui/CRuleBasedText.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

// Builds a rule node of either kind, image or text. An empty left side gives a node without a
// comparison, used for the branch that applies otherwise: ("CITY", "Oslo") gets the operator "="
// and kCondCompareText, while ("", "") gets an empty operator and 0. The left pointer must not be
// null, since its first character is read.
template <class Node>
Node RuleCondition(const char16_t* left, const char16_t* right)
{
    Node node;
    node.SetCondition(left, left[0] ? u"=" : u"", right, left[0] ? kCondCompareText : 0);
    return node;
}

// Shows the dialog, saves its picture and cancels; the number of top-level items shown.
int ShowRuleDialog(CDialog& dialog, UINT idd, const char* picture)
{
    // Stays -1 for a dialog without a rule tree, which keeps that case apart from a tree with no
    // items, which gives 0.
    int shownItems = -1;
    WhenShown(QStringLiteral("dialog-%1").arg(idd), [&](QWidget& w) {
        guitest::Settle();
        // Only these two dialogs are asked for the tree control; for the others the pointer is
        // null and the counting is skipped.
        const bool ruleTree = idd == CRuleBasedImage::IDD || idd == CRuleBasedText::IDD;
        auto* tree = ruleTree ? guitest::ChildAs<QTreeWidget>(w, ControlName(CRuleTreeDlg::kTree)) : nullptr;
        if (tree) {
            // Opens the branches so that the picture also shows the nodes below each rule. The
            // count is not affected, as it takes top-level items only.
            tree->expandAll();
            shownItems = tree->topLevelItemCount();
        }
        guitest::Settle();
        w.grab().save(QStringLiteral(TORVANIS_BUILD_DIR "/") + QString::fromLatin1(picture));
        ClickOn(w, ControlName(IDCANCEL));
    });
    // A failed expectation does not leave the function, so the caller still gets its count.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    return shownItems;
}

TEST(QtRuleBasedDialogs, TheFontSampleShowsTheChosenFaceStyleAndSize)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMainFrame frame;
    // The frame is made the main frame before any dialog opens, and the pointer is cleared at the
    // end of the test while the frame is still alive.
    SetMainFrame(&frame);
    CDravikDoc doc;
    CDataFontCond fontDialog;
    fontDialog.document = &doc;
    fontDialog.fontName = u"Arial";
    fontDialog.styleText = u"Bold";
    fontDialog.sizeText = u"12";
    WhenShown(QStringLiteral("dialog-%1").arg(CDataFontCond::IDD), [&](QWidget& w) {
        guitest::Settle();
        auto* sample = guitest::ChildAs<QLabel>(w, ControlName(CDataFontCond::kSample));
        // A missing label is reported but does not end the handler, so the Cancel click below is
        // still reached and DoModal can return.
        EXPECT_NE(sample, nullptr);
        if (sample) {
            EXPECT_TRUE(sample->text().startsWith(QStringLiteral("AaBbCc")));
            EXPECT_TRUE(sample->font().bold());
            // A point is 1/72 inch, so 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels.
            EXPECT_EQ(sample->font().pixelSize(), 16) << "12 points at 96 dots per inch";
        }
        ClickOn(w, ControlName(IDCANCEL));
    });
    EXPECT_EQ(fontDialog.DoModal(), IDCANCEL);
    SetMainFrame(nullptr);
}

TEST(QtRuleBasedDialogs, RuleTreesAndTheFontDialogAreShown)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMainFrame frame;
    SetMainFrame(&frame);
    CDravikDoc doc;

    CFormImage image;
    image_condition oslo = RuleCondition<image_condition>(u"CITY", u"Oslo");
    image_condition shown;
    // Marks the node as an image to show, in contrast to the condition nodes, and it goes in as a
    // child of one.
    shown.node_type = kNodeImage;
    platform::CopyToField(shown.image_name, u"oslo.png");
    oslo.children.Create().Add(shown);
    image.conditions.Add(oslo);
    image_condition otherwise = RuleCondition<image_condition>(u"", u"");
    platform::CopyToField(shown.image_name, u"world.png");
    otherwise.children.Create().Add(shown);
    image.conditions.Add(otherwise);
    CRuleBasedImage imageDialog;
    imageDialog.document = &doc;
    // The dialog works on the caller's object through this pointer, so the image must outlive the
    // dialog's run.
    imageDialog.ruleObject = &image;
    // Two top-level items are expected: the rule for Oslo and the otherwise branch. The image node
    // under each is a child and does not count.
    EXPECT_EQ(ShowRuleDialog(imageDialog, CRuleBasedImage::IDD, "rule-based-image.png"), 2);

    CFormDataBox box;
    text_condition rome = RuleCondition<text_condition>(u"CITY", u"Rome");
    text_condition text;
    text.node_type = kNodeTextRuns;
    text_data_record run;
    run.text = u"Ciao $$NAME.";
    text.text_runs.Create().Add(run);
    rome.children.Create().Add(text);
    box.textConditions.Add(rome);
    CRuleBasedText textDialog;
    textDialog.document = &doc;
    textDialog.ruleObject = &box;
    // One rule was added, so one top-level item is expected; its text node sits below it.
    EXPECT_EQ(ShowRuleDialog(textDialog, CRuleBasedText::IDD, "rule-based-text.png"), 1);

    CDataFontCond fontDialog;
    fontDialog.document = &doc;
    fontDialog.fontName = u"Arial";
    fontDialog.styleText = u"Bold";
    fontDialog.sizeText = u"12";
    // The result is not used from here on, since these dialogs have no rule tree and the function
    // returns -1. What is still checked is that each one opens and closes with Cancel.
    ShowRuleDialog(fontDialog, CDataFontCond::IDD, "conditional-font.png");

    CFormDataBox working;
    CDataTextCond textCond;
    textCond.document = &doc;
    // The text dialog gets an empty data box, so it is shown without any rules.
    textCond.textObject = &working;
    ShowRuleDialog(textCond, CDataTextCond::IDD, "conditional-text.png");

    CDDImageEdit imageEdit;
    imageEdit.document = &doc;
    imageEdit.fieldName = u"PHOTO";
    ShowRuleDialog(imageEdit, CDDImageEdit::IDD, "data-driven-image.png");
    SetMainFrame(nullptr);
}

}  // namespace
