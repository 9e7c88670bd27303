// What a user sets for the sheet (Multiple-Up Settings, crop marks) marks
// the job changed, is written to the job file by Save and by the exit
// prompt, and comes back when the job is opened again: in the dialog and in
// the PDF.

#include <fstream>
#include <iterator>
#include <string>

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QTimer>
#include <QLineEdit>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/CModifiedPages.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "view/ViewCommandIds.h"
#include "view/ui/CCropMarks.h"
#include "wizard/CIdentifyProject.h"
#include "platform/files/Path.h"
#include "workspace/Workspace.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::Settle;
using guitest::SettleUntil;
using guitest::WhenShown;

// Works the sheet dialogs of the main window as a user would and follows the settings into the job
// file, the reopened dialog and the PDF. The fixture's helpers set the rows, read them back and
// make a PDF, and each puts its dialog handler in place before the ribbon command that opens the
// dialog. A test sets values, saves by one route and reads the job file as text. It then ends the
// program and starts it again, so that the values shown must come from the file. A file that is
// not there yet reads as empty text, so waits can poll it.
std::string JobSheetFileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The line of `keyword` in a job file; "" when it has none.
std::string JobSheetStatement(const std::filesystem::path& path, const std::string& keyword)
{
    const std::string text = JobSheetFileText(path);
    // The newline in front ties the match to the start of a line, so a longer keyword that ends in
    // the same letters is not taken. A statement on the very first line of the file is not found.
    const size_t at = text.find("\n" + keyword + "=");
    if (at == std::string::npos)
        return {};
    // With A=1 on the first line and MULTIUP=1,4,2 on the second, the newlines are at 3 and 17, so
    // 17 - 3 - 1 = 13 characters are taken from position 4. On a last line without a newline the
    // count is huge and substr stops at the end of the text.
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

class JobSheetScenarioTest : public guitest::CommandScenarioTest {
protected:
    // Forty records let the page count tell the layout: 4 rows of 2 columns hold 8 cards, which
    // fills 5 sheets exactly.
    JobSheetScenarioTest() { recordCount_ = 40; }

    // Page Layout ▸ Multiple-Up: `rows` typed, Apply, then OK.
    void SetRowsAndApply(const QString& rows)
    {
        using M = CMultiUpSettings;
        // Set by the handler, so that a dialog that never opens fails the wait below instead of
        // passing unnoticed.
        bool shown = false;
        WhenShown(QString("dialog-%1").arg(M::IDD), [&](QWidget& dialog) {
            shown = true;
            Settle();
            guitest::TypeInto(dialog, ControlName(M::kRows), rows);
            // Tab takes the focus off the edit as a user would, so that what the dialog does on
            // leaving a field is done before Apply.
            QTest::keyClick(guitest::Child(dialog, ControlName(M::kRows)), Qt::Key_Tab);
            Settle();
            ClickOn(dialog, ControlName(M::kApply));
            Settle();
            ClickOn(dialog, ControlName(IDOK));
        });
        ASSERT_TRUE(PressRibbon(ID_MULTIUP_SETTINGS));
        ASSERT_TRUE(SettleUntil([&] { return shown; }));
        Settle(100);
    }

    // The rows the Multiple-Up dialog shows when opened now (closed by Cancel).
    QString RowsShown()
    {
        using M = CMultiUpSettings;
        // Stays empty when the rows edit is not found, which no caller's expected number matches.
        QString rows;
        bool shown = false;
        WhenShown(QString("dialog-%1").arg(M::IDD), [&](QWidget& dialog) {
            shown = true;
            Settle();
            if (auto* edit = guitest::ChildAs<QLineEdit>(dialog, ControlName(M::kRows)))
                rows = edit->text();
            ClickOn(dialog, ControlName(IDCANCEL));
        });
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a method
        // returning QString cannot do.
        EXPECT_TRUE(PressRibbon(ID_MULTIUP_SETTINGS));
        EXPECT_TRUE(SettleUntil([&] { return shown; }));
        Settle(100);
        return rows;
    }

    // Home ▸ Create PDF into `pdf`, saving the pages it offers; the page
    // count of what was written.
    int CreatePdf(const guitest::MessageBoxAnswers& answers, const std::filesystem::path& pdf)
    {
        // The answers keep the texts of the whole test, so a second PDF must wait for one message
        // more than there were, not for the first.
        const qsizetype before = answers.Texts().filter("written successfully").size();
        // The dialog of changed pages comes up only when there is something to save, so a timer
        // looks for it instead of a handler that counts on it. Qt timers also fire in the nested
        // event loop of a modal dialog.
        QTimer saveChangedPages;
        saveChangedPages.setInterval(50);
        QObject::connect(&saveChangedPages, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == QStringLiteral("dialog-%1").arg(CModifiedPages::IDD))
                    ClickOn(*w, ControlName(IDOK));
        });
        saveChangedPages.start();
        guitest::AnswerFileDialog(pdf);
        // -1 stands for a PDF that was not made; it can equal no expected page count.
        if (!PressRibbon(ID_CREATE_PDF))
            return -1;
        if (!guitest::WaitLong([&] { return answers.Texts().filter("written successfully").size() > before; }))
            return -1;
        return guitest::PdfPageCount(pdf);
    }
};

// The route by keyboard: rows applied, PDF made, Ctrl+S, then the same rows and page count from a
// new run.
TEST_F(JobSheetScenarioTest, MultipleUpRowsMarkTheJobChangedAndCtrlSWritesThem)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    ASSERT_FALSE(Window().isWindowModified());
    SetRowsAndApply("4");
    Settle(100);
    EXPECT_TRUE(Window().isWindowModified()) << Window().windowTitle().toStdString();
    // 40 cards, 8 a sheet.
    EXPECT_EQ(CreatePdf(answers, Root() / "four-rows.pdf"), 5);

    PressKey(Qt::Key_S, Qt::ControlModifier);
    // Only the front of the statement is compared, as further values may follow the rows and
    // columns.
    ASSERT_TRUE(SettleUntil([&] { return JobSheetStatement(ExampleJob(), "MULTIUP").starts_with("MULTIUP=1,4,2"); }))
        << JobSheetFileText(ExampleJob());
    EXPECT_FALSE(Window().isWindowModified());
    CloseProgram();

    ASSERT_TRUE(StartWithExampleJob());
    EXPECT_EQ(RowsShown(), "4");
    EXPECT_EQ(CreatePdf(answers, Root() / "reopened.pdf"), 5);
    ExpectSavedDocumentReopensAsMade();
}

// The same rows as above, but saved only by answering the prompt that Exit brings up.
TEST_F(JobSheetScenarioTest, MultipleUpRowsAreSavedByTheExitPrompt)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    SetRowsAndApply("4");
    // The captions of the prompt's buttons, gathered only to explain a failure.
    QStringList listed;
    WhenShown(QStringLiteral("dialog-%1").arg(CModifiedPages::IDD), [&](QWidget& dialog) {
        for (QAbstractButton* box : dialog.findChildren<QAbstractButton*>())
            listed << box->text();
        if (QAbstractButton* save = ButtonByCaption(dialog, "Save"))
            save->click();
    });
    int ended = 0;
    // Exit is seen through this counter; the wait below wants exactly one end before the job file
    // is read.
    Window().SetProgramEnd([&ended] { ++ended; });
    ASSERT_TRUE(ChooseFromApplicationMenu("Exit"));
    ASSERT_TRUE(SettleUntil([&] { return ended == 1; })) << guitest::ShownWindows().toStdString();
    EXPECT_TRUE(JobSheetStatement(ExampleJob(), "MULTIUP").starts_with("MULTIUP=1,4,2"))
        << listed.join(", ").toStdString() << "\n" << JobSheetFileText(ExampleJob());
    CloseProgram();

    ASSERT_TRUE(StartWithExampleJob());
    EXPECT_EQ(RowsShown(), "4");
    ExpectSavedDocumentReopensAsMade();
}

// A two-sided postcard job made through the window: New Job, Multiple-Up
// 2 x 2 on a 12 x 18 in sheet with a bleed (the counts typed, not
// determined), crop marks; Save; the job opened again holds them all.
TEST_F(JobSheetScenarioTest, TwoSidedPostcardSheetSettingsComeBackWithTheJob)
{
    using M = CMultiUpSettings;
    // The name the new job is expected to get; the second run looks for it in the Welcome Menu.
    const std::filesystem::path job = UserFolder() / "Forms" / "Job0001.hvj";
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.startsWith("Multiple-Up is not active") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithPdfModule());
    WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [](QWidget& dialog) {
        guitest::TypeInto(dialog, ControlName(CIdentifyProject::kWidth), "6");
        guitest::TypeInto(dialog, ControlName(CIdentifyProject::kHeight), "4");
        // A click toggles the button, so it is made only when two-sided is still off.
        if (auto* twoSided = guitest::ChildAs<QAbstractButton>(dialog, ControlName(CIdentifyProject::kTwoSided));
            twoSided && !twoSided->isChecked())
            QTest::mouseClick(twoSided, Qt::LeftButton);
        ClickOn(dialog, ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_CREATE_NEW_JOB));
    // The order matters: the document is tested for null before its job is read.
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr && Document()->Job; }));
    Settle(200);

    bool laidOut = false;
    WhenShown(QString("dialog-%1").arg(M::IDD), [&](QWidget& dialog) {
        Settle();
        const auto type = [&](UINT id, const QString& text) {
            QWidget* edit = guitest::Child(dialog, ControlName(id));
            // A failed ASSERT leaves only this small lambda; the handler goes on to the next field
            // and the failure stays recorded.
            ASSERT_TRUE(edit && edit->isEnabled()) << id;
            guitest::TypeInto(dialog, ControlName(id), text);
            QTest::keyClick(edit, Qt::Key_Tab);
            Settle();
        };
        type(M::kSheetWidth, "12");
        type(M::kSheetHeight, "18");
        type(M::kRows, "2");
        type(M::kColumns, "2");
        // The bleed is ticked and the events settled first, because the value's edit must be
        // enabled when type() reaches it.
        if (auto* bleed = guitest::ChildAs<QAbstractButton>(dialog, ControlName(M::kBleed)); bleed && !bleed->isChecked())
            QTest::mouseClick(bleed, Qt::LeftButton);
        Settle();
        type(M::kBleedValue, "0.125");
        laidOut = true;
        ClickOn(dialog, ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_MULTIUP_SETTINGS));
    ASSERT_TRUE(SettleUntil([&] { return laidOut; }));
    Settle(200);

    bool marked = false;
    WhenShown(QString("dialog-%1").arg(CCropMarks::IDD), [&](QWidget& dialog) {
        Settle();
        for (const UINT id : {CCropMarks::kHorizontalCount, CCropMarks::kVerticalCount}) {
            auto* list = guitest::ChildAs<QComboBox>(dialog, ControlName(id));
            ASSERT_TRUE(list && list->isEnabled()) << id;
            list->setCurrentIndex(2);
            // In Qt setCurrentIndex does not emit activated, which is kept for a user's choice, so
            // the test emits it itself.
            Q_EMIT list->activated(2);
            Settle();
        }
        marked = true;
        ClickOn(dialog, ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_EDIT_CROP_MARKS));
    ASSERT_TRUE(SettleUntil([&] { return marked; }));
    Settle(100);
    EXPECT_TRUE(Window().isWindowModified());

    ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
    ASSERT_TRUE(SettleUntil([&] { return !JobSheetStatement(job, "MULTIUP").empty(); })) << JobSheetFileText(job);
    EXPECT_TRUE(JobSheetStatement(job, "MULTIUP").starts_with("MULTIUP=1,2,2")) << JobSheetFileText(job);
    // The file holds 300 units an inch: 12 x 300 = 3600 and 18 x 300 = 5400.
    EXPECT_EQ(JobSheetStatement(job, "PAPERSIZE"), "PAPERSIZE=3600,5400") << JobSheetFileText(job);
    // This asks only that the statement is there, since the reader gives either an empty string or
    // text starting with the keyword.
    EXPECT_TRUE(JobSheetStatement(job, "CROPMARKS").starts_with("CROPMARKS=")) << JobSheetFileText(job);
    CloseProgram();

    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WelcomeMenuButton(QStringLiteral("Job0001.hvj"), QStringLiteral("Open")));
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr; }));
    EXPECT_EQ(RowsShown(), "2");
    const CVplJob& reopened = *Document()->Job;
    EXPECT_TRUE(reopened.multiUp);
    EXPECT_EQ(reopened.rows * reopened.columns, 4);
    // In memory an inch is 300000 units: 12 inches give 3600000, 18 give 5400000, and the bleed of
    // 0.125 gives 37500.
    EXPECT_EQ(reopened.paperWidth, 3600000);
    EXPECT_EQ(reopened.paperHeight, 5400000);
    EXPECT_EQ(reopened.options.bleed, 37500);
    EXPECT_TRUE(reopened.options.cropMarks.on);
    // No shared reopen check: the job has no data inserted, so Create PDF,
    // with which the check begins, is not offered; the sheet settings the
    // job saved are compared above in a new run.
}

}  // namespace
