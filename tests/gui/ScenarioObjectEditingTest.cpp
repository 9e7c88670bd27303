// Objects of the example card edited the way a user edits them: texts put
// on the card by a click or a drag hold their words, and Undo and Redo walk
// the same steps back and forth.

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <QTreeWidget>

#include "GuiBuildFile.h"
#include "data/ui/CFieldList.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "colours/ui/CFOColorDialog.h"
#include "conditions/ui/CDataAddCond.h"
#include "conditions/ui/CRuleBasedImage.h"
#include "fonts/ui/CFormatFont.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "model/CDravikDoc.h"
#include "model/DocColorSlots.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/MeasurementValues.h"
#include "view/CDravikView.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/QtUiHost.h"

namespace {

using guitest::CommandScenarioTest;

// Drives the running program with real key presses, mouse events and ribbon commands, then checks
// both the document's objects and the pixels on screen. A test starts the example job, some of
// them with the card emptied first, registers handlers for the dialogs to come, and only then
// presses the command that opens them. Object positions are read from displayRect and turned into
// view pixels for clicking and comparing. Most tests end by checking that the saved document
// reopens as it was made. The fixture adds the emptied card and the page's place on screen.
class ObjectEditingScenario : public CommandScenarioTest {
protected:
    // Returns true only if the example job started and select-all with Delete emptied both the
    // text list and the data box list. Pictures are not looked at, so the tests that insert one
    // check its count themselves.
    bool StartOnAnEmptyCard()
    {
        recordCount_ = 20;
        // These answers last only until the helper returns, so a test that expects messages later
        // sets up its own after this call.
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        if (!StartWithExampleJob())
            return false;
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        guitest::Settle(100);
        return Document()->ListOf<CFormText>().IsEmpty() && Document()->ListOf<CFormDataBox>().IsEmpty();
    }

    // Worked out from the view at the moment of the call. A test that keeps the result relies on
    // the view not being zoomed or scrolled afterwards.
    QRect PageShown() { return guitest::ViewPixels(*View(), 0, 0, Document()->PageWidthDots, Document()->PageHeightDots); }
};

// Three nudges a while apart, three undos, three redos: the text is back
// where the third nudge put it, one step at a time.
TEST_F(ObjectEditingScenario, RedoWalksForwardEveryStepUndoWalkedBack)
{
    recordCount_ = 20;
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    ASSERT_FALSE(doc.ListOf<CFormText>().IsEmpty());
    // A copy taken before the first nudge. It serves only to find the text for the click and does
    // not follow later moves.
    const RECT r = doc.ListOf<CFormText>().GetHead()->displayRect;
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {},
                      guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center());
    guitest::Settle();
    ASSERT_EQ(View()->selectedObject, doc.ListOf<CFormText>().GetHead());
    // Looks up the head of the list at each call instead of keeping a pointer, so the reading
    // holds even if an undo or redo puts another object in its place.
    const auto x = [&] { return ResolveValueUnit(doc, doc.ListOf<CFormText>().GetHead()->x); };
    // steps[0] is the starting place and steps[1] to steps[3] are the places after each nudge, so
    // the index equals the number of nudges in force.
    std::vector<int32_t> steps{x()};
    for (int i = 0; i < 3; ++i) {
        guitest::LetTimePass(1100);  // steps within a second are one undo step
        PressKey(Qt::Key_Right);
        steps.push_back(x());
    }
    // Without this check, nudges that moved nothing would leave four equal values and the undo and
    // redo comparisons would pass for no reason.
    ASSERT_LT(steps[0], steps[3]);
    // The text stands at steps[3] here, so the first undo must give steps[2] and the third
    // steps[0].
    for (int i = 2; i >= 0; --i) {
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(x(), steps[static_cast<size_t>(i)]) << "undo back to step " << i;
    }
    // Starts at 1 because the text is back at steps[0]; the third redo must land on steps[3]
    // again.
    for (int i = 1; i <= 3; ++i) {
        PressKey(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(x(), steps[static_cast<size_t>(i)]) << "redo forward to step " << i;
    }
    // An edit after an undo ends the steps Redo had.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    // The second of two undos: the text goes from steps[3] to steps[1], which leaves two steps
    // that Redo could still take.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    guitest::LetTimePass(1100);
    PressKey(Qt::Key_Down);
    // x is compared although the last key was Down: a redo that still had its old steps would
    // bring back a nudge to the right and change x.
    const int32_t afterEdit = x();
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(x(), afterEdit);
    ExpectSavedDocumentReopensAsMade();
}

// Insert Picture is on the ribbon: the picture chosen in the file dialog
// comes onto the card at its own size (centred, as "Center Background
// Import" asks by default), a click selects it and a drag puts it where the
// user wants it.
TEST_F(ObjectEditingScenario, APictureInsertedFromTheRibbonLiesWhereTheUserPutsIt)
{
    ASSERT_TRUE(StartOnAnEmptyCard());
    CDravikDoc& doc = *Document();
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("Should this folder be created") ? QString("Yes") : QString(); });
    const std::filesystem::path file = Root() / "navy-square.png";
    QImage picture(90, 60, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 128));
    // 11811 dots per metre is 300 dots per inch (11811 x 0.0254 = 299.9994), so the 90 by 60
    // pixels measure 0.3 by 0.2 inch.
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(11811);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    // The answer has to be in place before the ribbon is pressed, because that press brings up the
    // file dialog.
    guitest::AnswerFileDialog(file);
    ASSERT_TRUE(PressRibbon(ID_IMPORT_IMAGE)) << "Insert Picture is on the ribbon";
    guitest::Settle();
    ASSERT_EQ(doc.ListOf<CFormImage>().GetCount(), 1) << guitest::ShownWindows().toStdString();
    const CFormImage& image = *doc.ListOf<CFormImage>().GetHead();
    // Its own size means one unit of the rectangle for each of the 90 pixels, with 2 units allowed
    // for rounding.
    EXPECT_NEAR(image.objectRect.right - image.objectRect.left, 90, 2) << "at its own size";
    const QRect page = PageShown();
    // The picture lies in the middle of the card, so this click four pixels inside the corner
    // lands beside it. What is selected afterwards is then due to the next click and not to the
    // insertion.
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, page.bottomRight() - QPoint(4, 4));
    guitest::Settle();
    const RECT r = image.displayRect;
    const QRect shown = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, shown.center());
    guitest::Settle();
    ASSERT_EQ(View()->selectedObject, &image) << "a click on the picture selects it";
    const QPoint to = page.topLeft() + QPoint(page.width() / 5, page.height() / 5);
    QTest::mousePress(ViewWidget(), Qt::LeftButton, {}, shown.center());
    // Moves in quarters of the way, as a hand would, instead of one jump. At step 4 the fraction
    // is whole, so the last move ends exactly on the target where the button is released.
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(ViewWidget(), shown.center() + (to - shown.center()) * step / 4);
        guitest::Settle(20);
    }
    QTest::mouseRelease(ViewWidget(), Qt::LeftButton, {}, to);
    guitest::Settle(100);
    // Read again from the object, since r is a copy from before the drag.
    const RECT moved = image.displayRect;
    const QRect now = guitest::ViewPixels(*View(), moved.left, moved.top, moved.right, moved.bottom);
    // The length is the horizontal plus the vertical distance, so the two together may be off by 6
    // pixels.
    EXPECT_LE((now.center() - to).manhattanLength(), 6) << "the picture lies where the user put it";
    ExpectSavedDocumentReopensAsMade();
}

// The Conditional image tool: a rectangle dragged beside a text of the
// card, the condition dialog answered (If NAME <> "zzz", the picture). The
// picture fills the dragged rectangle, and a click on the text beside it
// selects the text, not the picture.
TEST_F(ObjectEditingScenario, AConditionalImageFillsTheRectangleDraggedAndLeavesTheTextBesideItClickable)
{
    recordCount_ = 20;
    guitest::MessageBoxAnswers answers([](const QString& text) {
        if (text.contains("off of drawing area"))
            return QString("No");
        return text.contains("Should this folder be created") ? QString("Yes") : QString();
    });
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    // The later count of 1 and the use of the list's head as the new picture both depend on the
    // card having no picture at the start.
    ASSERT_EQ(doc.ListOf<CFormImage>().GetCount(), 0);
    std::filesystem::create_directories(UserFolder() / "Images");
    const std::filesystem::path file = UserFolder() / "Images" / "navy-square.png";
    QImage picture(90, 60, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 128));
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(11811);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));

    // The text nearest the card's top left corner; the rectangle is dragged
    // below and right of it, so that it lies between the corner and the drag.
    const CFormText* beside = nullptr;
    // Nearest means the smallest sum of right and bottom edge: a text ending at 300,100 scores 400
    // and beats one ending at 200,250, which scores 450. With equal sums the earlier text in the
    // list stays.
    for (const CFormText* text : doc.ListOf<CFormText>().Objects()) {
        if (!beside || text->displayRect.right + text->displayRect.bottom
                           < beside->displayRect.right + beside->displayRect.bottom)
            beside = text;
    }
    ASSERT_NE(beside, nullptr);
    const RECT t = beside->displayRect;
    const QRect textShown = guitest::ViewPixels(*View(), t.left, t.top, t.right, t.bottom);
    const QRect page = PageShown();
    // Eight pixels right of and below the text, so the press starts on free card and leaves a gap
    // in which a click can be tried later.
    const QPoint from = textShown.bottomRight() + QPoint(8, 8);
    const QPoint to = from + QPoint(page.width() / 5, page.height() / 4);
    // Stops here if the chosen text lies so far right or down that the drag would leave the card.
    ASSERT_TRUE(page.contains(to));

    bool ruled = false;
    // The handlers for the condition, the file and the rules dialogs are all registered before the
    // tool is used, so each dialog finds its answer ready whenever it opens.
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataAddCond::kTemplateConditions), [](QWidget& condition) {
        guitest::Settle();
        auto* operand = guitest::ChildAs<QComboBox>(condition, guitest::ControlName(CDataAddCond::kOperandList));
        ASSERT_TRUE(operand);
        // findText gives -1 when the list has no such entry, which the next check turns into a
        // failure before the index is used.
        const int name = operand->findText("NAME");
        ASSERT_GE(name, 0);
        operand->setCurrentIndex(name);
        // Qt sends activated only when a user picks an entry, not when setCurrentIndex changes it.
        // It is sent by hand here so that code listening for the user's choice runs.
        Q_EMIT operand->activated(name);
        guitest::Settle();
        guitest::ClickOn(condition, guitest::ControlName(CDataAddCond::kNotEqualButton));
        guitest::TypeInto(condition, guitest::ControlName(CDataAddCond::kValueBox), "zzz");
        guitest::ClickOn(condition, guitest::ControlName(IDOK));
    });
    guitest::AnswerFileDialog(file);
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CRuleBasedImage::IDD), [&](QWidget& rules) {
        // Waits for one entry with one child in the tree, so that OK is not pressed before the
        // condition and its picture have arrived. A failed assertion leaves only this handler;
        // ruled then stays false and the wait after the drag fails the test.
        ASSERT_TRUE(guitest::SettleUntil([&] {
            auto* tree = guitest::ChildAs<QTreeWidget>(rules, guitest::ControlName(CRuleBasedImage::kTree));
            return tree && tree->topLevelItemCount() == 1 && tree->topLevelItem(0)->childCount() == 1;
        })) << guitest::ShownWindows().toStdString();
        ruled = true;
        guitest::ClickOn(rules, guitest::ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_INSERT_CONDITIONALIMAGE)) << "Conditional image is on the ribbon";
    QTest::mousePress(ViewWidget(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(ViewWidget(), from + (to - from) * step / 4);
        guitest::Settle(20);
    }
    QTest::mouseRelease(ViewWidget(), Qt::LeftButton, {}, to);
    // The dialogs are answered while this wait runs or before it. Checking the card earlier could
    // find it without its picture.
    ASSERT_TRUE(guitest::SettleUntil([&] { return ruled; })) << answers.Texts().join(" | ").toStdString();
    guitest::Settle(100);
    ASSERT_EQ(doc.ListOf<CFormImage>().GetCount(), 1);
    const CFormImage& image = *doc.ListOf<CFormImage>().GetHead();
    EXPECT_EQ(image.conditions.GetSize(), 1);
    const RECT r = image.displayRect;
    const QRect shown = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
    // The corners are compared one by one, so a picture that kept its 90 by 60 shape or was
    // centred in the rectangle would fail one of the two checks.
    EXPECT_LE((shown.topLeft() - from).manhattanLength(), 4) << "the picture starts where the drag began";
    EXPECT_LE((shown.bottomRight() - to).manhattanLength(), 4) << "and ends where it ended";

    PressKey(Qt::Key_Escape);
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, textShown.center());
    guitest::Settle();
    EXPECT_EQ(View()->selectedObject, beside) << "the text beside the picture takes its click";
    // One point lies 4 pixels left of the middle of the left edge, the other 4 pixels above the
    // middle of the top edge. Both are within the 8 pixel gap, so a picture that took clicks
    // beyond its own edges would show up here.
    for (const QPoint& outside : {QPoint(from.x() - 4, (from.y() + to.y()) / 2), QPoint((from.x() + to.x()) / 2, from.y() - 4)}) {
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, outside);
        guitest::Settle();
        EXPECT_NE(View()->selectedObject, &image) << "a click beside the picture is no click on it";
    }
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, shown.center());
    guitest::Settle();
    EXPECT_EQ(View()->selectedObject, &image) << "a click on the picture selects it";
    ExpectSavedDocumentReopensAsMade();
}

// A picture named by a data field: Insert Data of a file whose PHOTO field
// names each record's picture, Field Selection of PHOTO, then a click or a
// drag on the card. The picture stands where the press was, at its own
// size, and the job keeps it.
TEST_F(ObjectEditingScenario, APictureNamedByAFieldLiesWhereItWasPut)
{
    ASSERT_TRUE(StartOnAnEmptyCard());
    CDravikDoc& doc = *Document();
    guitest::MessageBoxAnswers answers([](const QString& text) {
        return text.contains("image file name") || text.contains("Should this folder be created") ? QString("Yes")
                                                                                                    : QString();
    });
    // Each picture is one flat colour, so a single pixel from its middle tells which record's file
    // is drawn.
    const QColor colours[] = {QColor(0, 0, 160), QColor(200, 0, 0)};  // each record's own
    std::filesystem::create_directories(UserFolder() / "Images");
    // The names become photo-1.png and photo-2.png, matching the PHOTO values of the first and
    // second record in the data file below.
    for (int i = 0; i < 2; ++i) {
        QImage picture(90, 60, QImage::Format_RGB32);
        picture.fill(colours[i]);
        picture.setDotsPerMeterX(11811);
        picture.setDotsPerMeterY(11811);
        ASSERT_TRUE(picture.save(QString::fromStdString((UserFolder() / "Images" / ("photo-" + std::to_string(i + 1) + ".png")).string())));
    }
    const std::filesystem::path data = UserFolder() / "Data" / "People.csv";
    // Binary mode writes the line ends exactly as given. The stream is a temporary that is closed
    // at the end of this statement, so the file is complete before the import wizard reads it.
    std::ofstream(data, std::ios::binary) << "NAME,PHOTO\r\nAda Abbott,photo-1.png\r\nBruno Brennan,photo-2.png\r\n";

    // Data, Insert Data, through the import wizard as it proposes.
    guitest::AnswerFileDialog(data);
    guitest::WhenShown("sheet", [&](QWidget& sheet) {
        guitest::Settle();
        // Presses Next until the button is gone, hidden or disabled, then goes on to Finish. The
        // limit of 8 keeps a wizard that never reaches its last page from looping for ever.
        for (int page = 0; page < 8; ++page) {
            QWidget* next = guitest::Child(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
            if (!next || !next->isVisible() || !next->isEnabled())
                break;
            guitest::ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
            guitest::Settle();
        }
        guitest::ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZFINISH));
    });
    // The emptied card maps no field of the old file.
    guitest::WhenShown(QStringLiteral("dialog-906"), [](QWidget& mapping) {
        guitest::Settle();
        guitest::ClickOn(mapping, guitest::ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_IMPORT_DATA));
    // The field's index stays negative until the data is in, so this wait holds back Field
    // Selection until PHOTO can be listed.
    ASSERT_TRUE(guitest::SettleUntil([&] { return doc.FindDataFieldIndex(u"PHOTO") >= 0; }))
        << answers.Texts().join("\n").toStdString() << guitest::ShownWindows().toStdString();
    guitest::Settle(100);

    const QRect page = PageShown();
    // The second pass runs with the first picture still on the card, which is why counts are
    // compared with the number before and the newest picture is taken from the tail.
    for (const bool drag : {false, true}) {
        SCOPED_TRACE(drag ? "dragged" : "clicked");
        bool chosen = false;
        guitest::WhenShown(QString("dialog-%1").arg(CFieldList::IDD), [&](QWidget& dialog) {
            guitest::Settle();
            auto* list = guitest::ChildAs<QTreeWidget>(dialog, guitest::ControlName(CFieldList::kList));
            for (int i = 0; list && i < list->topLevelItemCount() && !chosen; ++i)
                if (QTreeWidgetItem* row = list->topLevelItem(i); row->text(0) == QStringLiteral("PHOTO")) {
                    // visualItemRect gives the row's place within the viewport, so the click is
                    // sent to the viewport and not to the list itself.
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
                    chosen = true;
                }
            guitest::Settle();
            // If PHOTO is not in the list the dialog is cancelled instead of left open, and the
            // wait for chosen then reports the failure.
            guitest::ClickOn(dialog, guitest::ControlName(chosen ? IDOK : IDCANCEL));
        });
        ASSERT_TRUE(PressRibbon(ID_FIELD_SELECTION));
        ASSERT_TRUE(guitest::SettleUntil([&] { return chosen; }));
        guitest::Settle(100);
        const int images = doc.ListOf<CFormImage>().GetCount();
        // The click goes to one fifth of the page width and the drag to three fifths, so the
        // second picture does not cover the first and both can be checked by their middle pixel.
        const QPoint from = page.topLeft() + QPoint(page.width() * (drag ? 3 : 1) / 5, page.height() / 4);
        // The drag covers 60 by 40 pixels of the view, yet the width expected below is still the
        // picture's own 90: the drag gives the place but not the size.
        const QPoint to = drag ? from + QPoint(60, 40) : from;
        QTest::mousePress(ViewWidget(), Qt::LeftButton, {}, from);
        if (drag)
            for (int step = 1; step <= 4; ++step) {
                QTest::mouseMove(ViewWidget(), from + (to - from) * step / 4);
                guitest::Settle(20);
            }
        QTest::mouseRelease(ViewWidget(), Qt::LeftButton, {}, to);
        ASSERT_TRUE(guitest::SettleUntil([&] { return doc.ListOf<CFormImage>().GetCount() == images + 1; }))
            << answers.Texts().join(" | ").toStdString();
        PressKey(Qt::Key_Escape);
        guitest::Settle(100);
        const CFormImage& image = *doc.ListOf<CFormImage>().GetTail();
        EXPECT_TRUE(image.dataDriven);
        const RECT r = image.displayRect;
        const QRect shown = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
        EXPECT_LE((shown.topLeft() - from).manhattanLength(), 4) << "the picture stands where the press was";
        EXPECT_NEAR(r.right - r.left, 90, 6) << "at its own size";
        // No record step has been made yet, so the first record's colour is expected in both
        // passes.
        EXPECT_EQ(GrabView().pixelColor(shown.center()), colours[0]) << "the card shows the record's picture";
    }
    // Each record step shows that record's picture in both.
    const auto expectShown = [&](const QColor& colour) {
        const QImage view = GrabView();
        // Goes through both pictures, the clicked and the dragged one, against one grab of the
        // view.
        for (const CFormImage* image : doc.ListOf<CFormImage>().Objects()) {
            const RECT r = image->displayRect;
            const QRect shown = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
            EXPECT_EQ(view.pixelColor(shown.center()), colour) << r.left << "," << r.top;
            // The width is checked again after the record step, since loading another record's
            // file must not resize the frame.
            EXPECT_NEAR(r.right - r.left, 90, 6);
        }
    };
    // Forward shows the second record and so the second colour; back must return to the first.
    // Stepping both ways shows that the picture follows the record and is not just replaced once.
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATAFORWARD));
    guitest::Settle(100);
    expectShown(colours[1]);
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATABACK));
    guitest::Settle(100);
    expectShown(colours[0]);
    ExpectSavedDocumentReopensAsMade();
}

// The text's context menu's Font...: the list shows the text's face, the
// sample follows the face picked, and the Color well colours the text.
TEST_F(ObjectEditingScenario, TheFontDialogsColorWellColoursTheTextAndItsSampleFollowsTheFace)
{
    recordCount_ = 20;
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    CDravikDoc& doc = *Document();
    CFormText& text = *doc.ListOf<CFormText>().GetHead();
    const RECT r = text.displayRect;
    const QPoint onText = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center();
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, onText);
    guitest::Settle();
    ASSERT_EQ(View()->selectedObject, &text);

    bool currentInSight = false;
    QString currentFace;
    QString sampleBefore, sampleAfter;
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CFormatFont::IDD), [&](QWidget& w) {
        guitest::Settle();
        auto* list = guitest::ChildAs<QListWidget>(w, guitest::ControlName(CFormatFont::kFontList));
        auto* sample = guitest::ChildAs<QLabel>(w, guitest::ControlName(CFormatFont::kSample));
        if (list && sample) {
            const QList<QListWidgetItem*> current = list->selectedItems();
            currentFace = current.isEmpty() ? QString("no entry selected") : current.front()->text();
            // A row scrolled out of view has a rectangle outside the viewport. A face that is
            // selected but not visible therefore counts as not in sight.
            currentInSight = !current.isEmpty() &&
                             list->viewport()->rect().intersects(list->visualItemRect(current.front()));
            sampleBefore = sample->font().family();
            // Another face, picked from the list as the user picks it.
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                // An entry that is already selected is passed over, because picking it again would
                // leave the sample as it was and the comparison of the two faces would fail.
                if (!item->isSelected() && item->text().startsWith("Liberation Mono")) {
                    // The row has to be scrolled into view first, as a click at the place of a
                    // hidden row would miss it.
                    list->scrollToItem(item);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
                    break;
                }
            }
            guitest::Settle();
            sampleAfter = sample->font().family();
        }
        // Watched from here: the wait for it starts when the well is clicked,
        // and the font dialog's OK waits until the colour was given.
        const auto coloured = std::make_shared<bool>(false);
        // The flag is shared and copied into the handler, so it stays alive even if the colour
        // dialog opens after the font dialog's handler has given up waiting and returned.
        guitest::WhenShown(QStringLiteral("dialog-%1").arg(CFOColorDialog::IDD), [coloured](QWidget& colours) {
            guitest::TypeInto(colours, guitest::ControlName(CFOColorDialog::kRed), "200");
            guitest::TypeInto(colours, guitest::ControlName(CFOColorDialog::kGreen), "0");
            guitest::TypeInto(colours, guitest::ControlName(CFOColorDialog::kBlue), "0");
            guitest::ClickOn(colours, guitest::ControlName(IDOK));
            *coloured = true;
        });
        guitest::ClickOn(w, guitest::ControlName(CFormatFont::kColourWell));
        EXPECT_TRUE(guitest::SettleUntil([&] { return *coloured; })) << "the Color well opens the colour dialog";
        guitest::Settle();
        guitest::ClickOn(w, guitest::ControlName(IDOK));
    });
    guitest::WhenShown("context-menu", [](QWidget& w) {
        auto* menu = qobject_cast<QMenu*>(&w);
        // Without a Font... entry the menu is closed with Escape, so that it does not stay open
        // over the view; the wait for the sample's face then fails.
        if (QAction* action = menu ? guitest::MenuAction(*menu, "Font...") : nullptr) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        } else if (menu) {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    QTest::mousePress(ViewWidget(), Qt::RightButton, {}, onText);
    QTest::mouseRelease(ViewWidget(), Qt::RightButton, {}, onText);
    // Both names stay empty if the font dialog does not open or its list or sample is not found,
    // and the test stops here.
    ASSERT_TRUE(guitest::SettleUntil([&] { return !sampleAfter.isEmpty() || !sampleBefore.isEmpty(); }));
    guitest::Settle(200);
    EXPECT_TRUE(currentInSight) << "the list shows the text's face: " << currentFace.toStdString();
    EXPECT_NE(sampleBefore, sampleAfter) << "the sample follows the face picked";
    ASSERT_FALSE(text.runs.IsEmpty());
    EXPECT_TRUE(text.runs[0].SetsColour());
    // The value holds red in its lowest byte, so red 200 with green 0 and blue 0 is the plain
    // number 200.
    EXPECT_EQ(GetDocColorValue(doc, ColorReference{text.runs[0].ColourSlot()}, false), 200u)
        << "the text takes the colour of the Color well";
    ExpectSavedDocumentReopensAsMade();
}

// Fields typed into a frame drawn on the card, short, long and in bold: each
// frame holds the record's words the card shows, not the field's name.
TEST_F(ObjectEditingScenario, ATypedFieldsFrameHoldsItsRecordsWords)
{
    ASSERT_TRUE(StartOnAnEmptyCard());
    CDravikDoc& doc = *Document();
    // One way of typing text: the lines are typed with Return between them, and bold switches the
    // ribbon's Bold on before the text is drawn and off again after it.
    struct Case {
        const char* name;
        QStringList lines;
        bool drag;
        bool bold;
        bool turn;
    };
    const Case cases[] = {
        {"a field by a drag", {"$$NAME."}, true, false, false},
        {"a long field by a drag", {"$$NAME., $$TITLE."}, true, false, false},
        {"a bold field by a drag", {"$$NAME."}, true, true, false},
    };
    const QRect page = PageShown();
    const QPoint at = page.topLeft() + QPoint(page.width() / 5, page.height() / 3);
    // A point four pixels inside the card's bottom right corner, away from the text, used to take
    // the selection off it.
    const QPoint away = page.bottomRight() - QPoint(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bold)
            ASSERT_TRUE(PressRibbon(ID_BOLD));
        ASSERT_TRUE(PressRibbon(ID_TEXTDRAW));
        if (c.drag) {
            QTest::mousePress(ViewWidget(), Qt::LeftButton, {}, at);
            QTest::mouseMove(ViewWidget(), at + QPoint(page.width() / 2, 30));
            QTest::mouseRelease(ViewWidget(), Qt::LeftButton, {}, at + QPoint(page.width() / 2, 30));
        } else {
            QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
        }
        guitest::Settle();
        auto* editor = ViewWidget()->findChild<QWidget*>("in-place-editor");
        ASSERT_TRUE(editor && editor->isVisible());
        for (int i = 0; i < c.lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(editor, Qt::Key_Return);
            QTest::keyClicks(editor, c.lines[i]);
        }
        // Escape ends the typing but keeps the text, as the count of 1 below requires.
        QTest::keyClick(editor, Qt::Key_Escape);
        guitest::Settle(100);
        // Bold is pressed a second time so that the setting does not carry over to whatever is
        // typed next.
        if (c.bold)
            ASSERT_TRUE(PressRibbon(ID_BOLD));
        const bool field = c.lines.front().startsWith("$$");
        ASSERT_EQ(field ? doc.ListOf<CFormDataBox>().GetCount() : doc.ListOf<CFormText>().GetCount(), 1);
        // Typed words that begin with $$ are looked for among the data boxes, others among the
        // plain texts. Either way the object is handled as a CFormText, so the checks below are
        // the same for both.
        const CFormText& text = field ? *doc.ListOf<CFormDataBox>().GetHead() : *doc.ListOf<CFormText>().GetHead();
        if (c.turn) {
            Host().RunUserAction([&] { Frame().SendMessage(WM_COMMAND, ID_ROTATE_90, 0); });
            guitest::Settle(100);
        }
        const RECT r = text.displayRect;
        EXPECT_LE(r.right - r.left, doc.PageWidthDots) << "the frame is no wider than the card";
        const QRect frame = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
        // The words as the card shows them, the text deselected.
        PressKey(Qt::Key_Escape);
        // With the text still selected, its selection marks could be dark pixels too and would be
        // counted as part of the words.
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, away);
        guitest::Settle(100);
        const QImage shown = GrabView();
        // Grows into the smallest rectangle around the dark pixels, those with a grey value under
        // 128. It starts empty, so it stays empty if no words are drawn. The scan keeps 2 pixels
        // away from the page's edges to leave the border out.
        QRect ink;
        for (int y = page.top() + 2; y < page.bottom() - 1; ++y)
            for (int x = page.left() + 2; x < page.right() - 1; ++x)
                if (qGray(shown.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty()) << "the words show";
        // Two pixels are allowed on each side for rounding between document units and view pixels.
        const QRect holds = frame.adjusted(-2, -2, 2, 2);
        EXPECT_TRUE(holds.contains(ink)) << "frame " << frame.left() << "," << frame.top() << " " << frame.width()
                                         << "x" << frame.height() << " ink " << ink.left() << "," << ink.top() << " "
                                         << ink.width() << "x" << ink.height();
        // A click on the words' middle selects the text.
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, ink.center());
        guitest::Settle();
        EXPECT_EQ(View()->selectedObject, &text) << "a click on the words selects them";
        // Empties the card for the next case, which again expects to find exactly one object in
        // its list.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        guitest::Settle(100);
    }
    ExpectSavedDocumentReopensAsMade();
}

// A picture placed and sized through the ribbon's Position and Size boxes:
// a place and a size inside the card (3.5 by 2 inches, 240 dpi) are taken
// as typed, with no message that they lie off the page.
TEST_F(ObjectEditingScenario, APictureTakesAPlaceAndSizeTypedInsideTheCardWithoutAnOffPageMessage)
{
    ASSERT_TRUE(StartOnAnEmptyCard());
    CDravikDoc& doc = *Document();
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("Should this folder be created") ? QString("Yes") : QString(); });
    const std::filesystem::path file = Root() / "navy-square.png";
    QImage picture(90, 60, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 128));
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(11811);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
    guitest::AnswerFileDialog(file);
    ASSERT_TRUE(PressRibbon(ID_IMPORT_IMAGE));
    guitest::Settle();
    ASSERT_EQ(doc.ListOf<CFormImage>().GetCount(), 1) << guitest::ShownWindows().toStdString();
    CFormImage& image = *doc.ListOf<CFormImage>().GetHead();
    const RECT r = image.displayRect;
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {},
                      guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center());
    guitest::Settle();
    ASSERT_EQ(View()->selectedObject, &image);
    // Puts a value into a ribbon box as a user would: the old value is selected so that the typing
    // replaces it, and Return hands it over. A missing or disabled box fails the test.
    const auto type = [&](UINT id, const QString& value) {
        QLineEdit* box = Window().RibbonEdit(id);
        ASSERT_TRUE(box && box->isEnabled()) << id;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, value);
        QTest::keyClick(box, Qt::Key_Return);
        guitest::Settle(100);
    };
    // Inserting the picture may already have brought up a question, so only messages beyond this
    // number count against the typed values.
    const int asked = static_cast<int>(answers.Texts().size());
    type(ID_FORMAT_WIDTH, "0.3");
    type(ID_FORMAT_X, "3.15");
    type(ID_FORMAT_Y, "1.65");
    // 3.15 inches at 300 to the inch is 945, and 1.65 inches is 495. At 240 dpi the 3.5 by 2 inch
    // card is only 840 by 480 dots, so mixing the two scales would make this place look off the
    // page.
    EXPECT_EQ(ResolveValueUnitDots(doc, image.xPos), 945);
    EXPECT_EQ(ResolveValueUnitDots(doc, image.yPos), 495);
    // 0.3 inch at 300 to the inch is 90, the picture's own width in pixels.
    EXPECT_EQ(image.GetScaledPixelSize().cx, 90);
    EXPECT_EQ(answers.Texts().size(), asked) << answers.Texts().join(" | ").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

// Captions and columns show their whole text: the Multi-Up Settings check
// box for the data record of both sides, and the size and date columns of
// the file dialog Insert Picture opens.
TEST_F(ObjectEditingScenario, CaptionsAndFileColumnsShowTheirWholeText)
{
    // No reopen check: the dialogs are looked at and cancelled; nothing is made to be kept.
    ASSERT_TRUE(StartOnAnEmptyCard());
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("Should this folder be created") ? QString("Yes") : QString(); });
    // Set by the handler, because its checks would otherwise be skipped without a failure if the
    // dialog did not open.
    bool shown = false;
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CMultiUpSettings::IDD), [&](QWidget& dialog) {
        shown = true;
        guitest::Settle();
        auto* same = guitest::ChildAs<QCheckBox>(dialog, guitest::ControlName(CMultiUpSettings::kSameRecord));
        ASSERT_TRUE(same);
        EXPECT_EQ(same->text(), QStringLiteral("Same data record on front and back sides"));
        // The size hint is the width the check box needs for its mark and whole caption, so
        // anything narrower cuts the text.
        EXPECT_GE(same->width(), same->sizeHint().width()) << "the caption is cut";
        guitest::ClickOn(dialog, guitest::ControlName(IDCANCEL));
    });
    ASSERT_TRUE(PressRibbon(ID_MULTIUP_SETTINGS));
    ASSERT_TRUE(guitest::SettleUntil([&] { return shown; }));
    guitest::Settle(100);

    // A picture of some 59 KiB in the folder the dialog opens on.
    const std::filesystem::path folder = UserFolder() / "Images";
    std::filesystem::create_directories(folder);
    QImage noise(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x * 7 + y * 91) % 256));
    ASSERT_TRUE(noise.save(QString::fromStdString((folder / "a-picture-of-some-size.bmp").string())));
    bool listed = false;
    guitest::WhenShown(QStringLiteral("file-dialog"), [&](QWidget& dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_TRUE(fileDialog);
        fileDialog->setDirectory(QString::fromStdString(folder.string()));
        QTreeView* view = nullptr;
        // Takes a tree view that is visible. If the dialog shows none, view stays null, the loops
        // are skipped and listed remains false, which fails the test at the end.
        for (QTreeView* each : dialog.findChildren<QTreeView*>())
            if (each->isVisible())
                view = each;
        if (view) {
            // Qt's file dialog reads a folder in the background, so the rows appear some time
            // after setDirectory.
            guitest::SettleUntil([&] { return view->model()->rowCount(view->rootIndex()) > 0; });
            guitest::Settle(200);
            const QAbstractItemModel& model = *view->model();
            // Columns start at 1 because column 0 holds the file name, which is not among the
            // columns checked here.
            for (int row = 0; row < model.rowCount(view->rootIndex()); ++row)
                for (int column = 1; column < model.columnCount(view->rootIndex()); ++column) {
                    if (view->isColumnHidden(column))
                        continue;
                    const QString text = model.index(row, column, view->rootIndex()).data().toString();
                    // The picture is large enough for its size to be given in KiB, so finding that
                    // text proves that a real file row with its size was measured.
                    listed = listed || text.contains("KiB");
                    EXPECT_GE(view->columnWidth(column), view->fontMetrics().horizontalAdvance(text))
                        << text.toStdString() << " is cut";
                }
        }
        // Closes the dialog without a choice, so no picture is put on the card.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ASSERT_TRUE(PressRibbon(ID_IMPORT_IMAGE));
    guitest::Settle(100);
    EXPECT_TRUE(listed) << "the dialog listed no picture with its size";
    CloseProgram();
}

}  // namespace
