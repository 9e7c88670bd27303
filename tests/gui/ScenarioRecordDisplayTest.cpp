// The example card follows the records the user walks to: after every step
// of the ribbon's Records group (and after an undo) the view shows what a
// full redraw shows, with the record's values and its QR Code.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#ifdef TORVANIS_HAVE_ZXING
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

#include "model/ShownRuns.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioRepaint.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "dataui/CDataGoto.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/text_data_record.h"
#include "richtext/ui/CFindReplaceDlg.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

using ScenarioRecordDisplay = guitest::RepaintScenarioTest;

// The text of the QR Code the view shows (the card has one); "" when none is
// read, and "?" when no reader is built in.
QString RecordDisplayCodeText(const QImage& shown)
{
#ifdef TORVANIS_HAVE_ZXING
    const QImage grey = shown.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    const auto result = ZXing::ReadBarcode(
        {grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, static_cast<int>(grey.bytesPerLine())},
        hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
#else
    (void)shown;
    return QStringLiteral("?");
#endif
}

TEST_F(ScenarioRecordDisplay, EveryRecordStepShowsThatRecordsValuesAndCode)
{
    recordCount_ = 40;
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    CMainFrame& frame = Frame();
    const auto current = [&] { return frame.m_Workspace.m_DataRun.currentRecord + 1; };
    ASSERT_EQ(current(), 1);

    // The card shows record `record`: the screen is a full redraw, the name
    // box holds the record's name and the QR Code reads its number.
    const auto expectRecordShown = [&](const char* step, int record, const QImage& before) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(guitest::SettleUntil([&] { return current() == record; })) << current();
        ExpectSettled(step, before);
        const std::vector<QString> fields = RecordFields(record);
        ASSERT_FALSE(fields.empty());
        bool nameShown = false;
        for (CFormDataBox* box : Document()->ListOf<CFormDataBox>().Objects())
            for (const text_data_record& run : ShownRuns(*Document(), *box))
                nameShown = nameShown || QString::fromStdU16String(run.text).contains(fields[0]);
        EXPECT_TRUE(nameShown) << fields[0].toStdString();
        const QString code = RecordDisplayCodeText(GrabView());
        if (code != QStringLiteral("?"))
            EXPECT_TRUE(code.contains(QStringLiteral(".%1").arg(record, 5, 10, QChar(u'0')))) << code.toStdString();
    };

    QImage before = GrabView();
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATAFORWARD));
    expectRecordShown("next", 2, before);
    before = GrabView();
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATAFORWARD));
    expectRecordShown("next again", 3, before);
    before = GrabView();
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATABACK));
    expectRecordShown("previous", 2, before);
    before = GrabView();
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATAEND));
    expectRecordShown("last", 40, before);
    before = GrabView();
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATAREWIND));
    expectRecordShown("first", 1, before);

    // The record typed into the ribbon's record box.
    before = GrabView();
    QLineEdit* position = Window().RibbonEdit(ID_DATA_POSITION);
    ASSERT_TRUE(position);
    position->setFocus();
    position->selectAll();
    QTest::keyClicks(position, QStringLiteral("17"));
    QTest::keyClick(position, Qt::Key_Return);
    expectRecordShown("record typed", 17, before);

    // Go to Record's dialog.
    before = GrabView();
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataGoto::IDD), [&](QWidget& dialog) {
        guitest::TypeInto(dialog, guitest::ControlName(CDataGoto::kRecordEdit), QStringLiteral("3"));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(PressRibbon(ID_DATA_GOTO));
    expectRecordShown("go to", 3, before);

    // A change made on record 3, a step to record 4, then undo: the change
    // goes, the card stays on record 4.
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Down);
    guitest::Settle(300);
    before = GrabView();
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATAFORWARD));
    expectRecordShown("next after a change", 4, before);
    before = GrabView();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    expectRecordShown("undo", 4, before);
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace

namespace {

// Find, opened with Ctrl+F, leaves the card on the record shown: its values
// and its QR Code stay while the dialog is open.
TEST_F(ScenarioRecordDisplay, FindKeepsTheRecordAndItsCodeInView)
{
    recordCount_ = 20;
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    ASSERT_TRUE(PressRibbon(ID_INSERT_DATAFORWARD));
    guitest::Settle(100);
    const QImage before = GrabView();
    ASSERT_TRUE(RecordDisplayCodeText(before) == QStringLiteral("?")
                || RecordDisplayCodeText(before).contains(QStringLiteral(".00002")));
    PressKey(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(guitest::SettleUntil([] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->objectName() == QStringLiteral("dialog-%1").arg(CFindReplaceDlg::kFindIdd))
                return true;
        return false;
    })) << guitest::ShownWindows().toStdString();
    EXPECT_FALSE(View()->fieldNamesShown);
    ExpectSettled("find open", before, false);
    EXPECT_TRUE(GrabView() == before) << "the card changed when Find opened";
    const QString code = RecordDisplayCodeText(GrabView());
    if (code != QStringLiteral("?"))
        EXPECT_TRUE(code.contains(QStringLiteral(".00002"))) << code.toStdString();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == QStringLiteral("dialog-%1").arg(CFindReplaceDlg::kFindIdd))
            widget->close();
    guitest::Settle(100);
}

}  // namespace

namespace {

// What the card's data boxes show, joined.
QString RecordDisplayShownText(CDravikDoc& doc)
{
    QString shown;
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
        for (const text_data_record& run : ShownRuns(doc, *box))
            shown += QString::fromStdU16String(run.text) + QLatin1Char('|');
    return shown;
}

// Cut and paste, an undone change and a save, each made while a record is
// shown, keep the boxes' field references: the next record still shows in
// them, and the saved form reopens as made.
TEST_F(ScenarioRecordDisplay, EditsWhileARecordIsShownKeepTheFieldReferences)
{
    recordCount_ = 10;
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    CMainFrame& frame = Frame();
    const auto stepTo = [&](int record) {
        ASSERT_TRUE(PressRibbon(ID_INSERT_DATAFORWARD));
        ASSERT_TRUE(guitest::SettleUntil([&] { return frame.m_Workspace.m_DataRun.currentRecord + 1 == record; }));
        guitest::Settle(60);
    };
    // Record `record` shows, and nothing of record `left` stays.
    const auto expectShown = [&](const char* step, int record, int left) {
        SCOPED_TRACE(step);
        const QString shown = RecordDisplayShownText(*Document());
        EXPECT_TRUE(shown.contains(RecordFields(record)[0])) << shown.toStdString();
        EXPECT_FALSE(shown.contains(RecordFields(left)[0])) << shown.toStdString();
    };
    stepTo(2);
    const int boxes = Document()->ListOf<CFormDataBox>().GetCount();
    ASSERT_GT(boxes, 0);

    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Document()->ListOf<CFormDataBox>().GetCount(), 0);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Document()->ListOf<CFormDataBox>().GetCount(), boxes);
    stepTo(3);
    expectShown("pasted", 3, 2);

    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Down);
    guitest::Settle(300);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    guitest::Settle(60);
    stepTo(4);
    expectShown("undone", 4, 3);

    PressKey(Qt::Key_S, Qt::ControlModifier);
    guitest::Settle(100);
    EXPECT_FALSE(Document()->IsModified());
    stepTo(5);
    expectShown("saved", 5, 4);
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
