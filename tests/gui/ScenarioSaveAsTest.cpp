// Save As and closing a job's tab through the window: Save As moves the
// window onto the new names and leaves the old files as they were; closing
// a tab writes only the pages the user ticked, each into its own file; a
// job file never names a form that was not written.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "WalkFiles.h"
#include "app/CMainFrame.h"
#include "app/CModifiedPages.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "files/ui/CSaveProjectFiles.h"
#include "gui/DesignViewWidget.h"
#include "gui/DialogWidget.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"
#include "wizard/CIdentifyProject.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::Settle;
using guitest::SettleUntil;

std::string SaveAsFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The design files a job file names in its FORMS statement.
std::set<std::string> SaveAsJobForms(const std::filesystem::path& job)
{
    const std::string text = SaveAsFileBytes(job);
    std::set<std::string> names;
    static const std::regex form(R"(([^{},;\t\n"']+\.dtd))", std::regex::icase);
    const size_t start = text.find("FORMS=");
    if (start == std::string::npos)
        return names;
    const std::string forms = text.substr(start, text.find('}', start) - start);
    for (auto it = std::sregex_iterator(forms.begin(), forms.end(), form); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

class SaveAsScenarioTest : public guitest::CommandScenarioTest {
protected:
    SaveAsScenarioTest() { recordCount_ = 10; }

    std::filesystem::path Forms() const { return UserFolder() / "Forms"; }

    // Everything on the form a step right, as the user's keys move it.
    void MoveEverything()
    {
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Right);
        Settle(200);
        ASSERT_TRUE(Document()->IsModified());
    }

    // Application menu Save As: the project's new name typed, the pages
    // renamed with Rename All (the suffix " Copy") or after the project's
    // name, then Save.
    enum class PageNames { RenameAll, ProjectName };
    void SaveProjectAs(const QString& name, PageNames pages)
    {
        bool saved = false;
        guitest::WhenShown(QStringLiteral("dialog-%1").arg(CSaveProjectFiles::IDD), [&](QWidget& dialog) {
            auto* project = guitest::ChildAs<QComboBox>(dialog, ControlName(CSaveProjectFiles::kProjectNameId));
            ASSERT_TRUE(project && project->lineEdit());
            project->lineEdit()->selectAll();
            QTest::keyClicks(project->lineEdit(), name);
            Settle();
            ClickOn(dialog, ControlName(pages == PageNames::RenameAll ? CSaveProjectFiles::kRenameAllId
                                                                      : CSaveProjectFiles::kUseProjectNameId));
            Settle();
            ClickOn(dialog, ControlName(IDOK));
            saved = true;
        });
        ASSERT_TRUE(ChooseFromApplicationMenu("Save As..."));
        ASSERT_TRUE(SettleUntil([&] { return saved; }));
        Settle(100);
    }

    // Every form the job names is on disk.
    void ExpectJobFormsWritten(const std::filesystem::path& job)
    {
        const std::set<std::string> forms = SaveAsJobForms(job);
        EXPECT_FALSE(forms.empty()) << SaveAsFileBytes(job);
        for (const std::string& form : forms)
            EXPECT_TRUE(std::filesystem::exists(Forms() / form)) << form << " named by " << job.filename();
    }

    // The Welcome Menu's Create PDF of the job: the run finds every form.
    void ExpectWelcomeMenuPdf(const guitest::MessageBoxAnswers& answers, const QString& job)
    {
        const qsizetype before = answers.Texts().filter("written successfully").size();
        if (WelcomeMenu() == nullptr) {
            ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
        }
        ASSERT_TRUE(WaitForWelcomeMenu());
        ASSERT_TRUE(WelcomeMenuButton(job, "Create PDF"));
        const auto failed = [&] { return !answers.Texts().filter(QRegularExpression("not found|cancelled")).isEmpty(); };
        ASSERT_TRUE(guitest::WaitLong([&] {
            return failed() || (answers.Texts().filter("written successfully").size() > before && WelcomeMenu() != nullptr);
        }));
        EXPECT_FALSE(failed()) << answers.Texts().join("\n").toStdString();
    }

    // Each form window holds its own document, titled by its own file,
    // which holds what the window shows.
    void ExpectTabsOnTheirOwnFiles()
    {
        ASSERT_EQ(Frame().m_FormWindows.size(), 2u);
        std::set<std::string> files;
        for (const auto& window : Frame().m_FormWindows) {
            CDravikDoc& shown = *window->document;
            const std::filesystem::path file(platform::Utf16ToUtf8(shown.DocumentPath));
            EXPECT_TRUE(files.insert(file.filename().string()).second) << "two tabs on " << file.filename();
            EXPECT_EQ(guitest::CompareWithDesignFile(shown, file, UserFolder()), "") << file.filename();
        }
        std::set<std::string> titles;
        for (QMdiSubWindow* tab : Window().MdiArea().subWindowList())
            titles.insert(tab->windowTitle().remove(QStringLiteral("[*]")).toStdString());
        EXPECT_EQ(titles, files);
    }

    // Ctrl+N adds a form to the open job in a tab of its own; Save As from
    // that tab under the project's own name, then the card changed in its
    // tab and saved.
    void SaveAsFromANewFormsTab(bool renamePages)
    {
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        ASSERT_TRUE(StartWithExampleJob());
        CDravikDoc* card = Document();
        PressKey(Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(SettleUntil([&] { return Frame().m_FormWindows.size() == 2 && Document() != card; }));
        Settle(100);

        if (renamePages) {
            SaveProjectAs("BusinessCards", PageNames::RenameAll);
        } else {
            bool saved = false;
            guitest::WhenShown(QStringLiteral("dialog-%1").arg(CSaveProjectFiles::IDD), [&](QWidget& dialog) {
                ClickOn(dialog, ControlName(IDOK));
                saved = true;
            });
            ASSERT_TRUE(ChooseFromApplicationMenu("Save As..."));
            ASSERT_TRUE(SettleUntil([&] { return saved; }));
            Settle(100);
        }
        ExpectTabsOnTheirOwnFiles();
        const std::string cardFile = renamePages ? "BusinessCard Copy.dtd" : "BusinessCard.dtd";
        EXPECT_EQ(std::filesystem::path(platform::Utf16ToUtf8(card->DocumentPath)).filename(), cardFile);
        EXPECT_EQ(SaveAsJobForms(Forms() / "BusinessCards.hvj").count(cardFile), 1u);

        auto* tabs = Window().MdiArea().findChild<QTabBar*>();
        ASSERT_TRUE(tabs && tabs->count() == 2);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        ASSERT_TRUE(SettleUntil([&] { return Document() == card; }));
        MoveEverything();
        PressKey(Qt::Key_S, Qt::ControlModifier);
        Settle(100);
        EXPECT_FALSE(card->IsModified());
        ExpectTabsOnTheirOwnFiles();
    }
};

TEST_F(SaveAsScenarioTest, SaveAsFromANewFormsTabKeepsEachTabOnItsOwnFile)
{
    SaveAsFromANewFormsTab(false);
}

TEST_F(SaveAsScenarioTest, SaveAsFromANewFormsTabRenamesEachTabsFile)
{
    SaveAsFromANewFormsTab(true);
}

// A job whose first form is None opens on an unnamed form; what the user
// pasted on it stays there when Ctrl+N adds a form in a tab of its own and
// Save As from that tab renames the project's pages: the unnamed form never
// takes the other form's page or name.
TEST_F(SaveAsScenarioTest, SaveAsOverAnUnnamedFormKeepsItsOwnPage)
{
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_C, Qt::ControlModifier);
    Settle();
    {
        std::string job = SaveAsFileBytes(ExampleJob());
        const size_t forms = job.find("FORMS={");
        ASSERT_NE(forms, std::string::npos);
        job.insert(forms + 7, "None,");
        std::ofstream(ExampleJob(), std::ios::binary) << job;
    }
    guitest::AnswerFileDialog(ExampleJob());
    ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document()->DocumentPath.empty(); }));
    Settle(100);
    CDravikDoc* unnamed = Document();
    PressKey(Qt::Key_V, Qt::ControlModifier);
    Settle(100);
    const int boxes = unnamed->ListOf<CFormBox>().GetCount();
    ASSERT_GE(boxes, 1);

    PressKey(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(SettleUntil([&] { return Frame().m_FormWindows.size() == 2 && Document() != unnamed; }));
    Settle(100);
    CDravikDoc* added = Document();
    const std::filesystem::path addedFile =
        std::filesystem::path(platform::Utf16ToUtf8(added->DocumentPath)).filename();
    ASSERT_FALSE(addedFile.empty());
    const std::string addedCopy = addedFile.stem().string() + " Copy.dtd";

    SaveProjectAs("1e9", PageNames::RenameAll);
    ASSERT_TRUE(std::filesystem::exists(Forms() / "1e9.hvj")) << answers.Texts().join("\n").toStdString();
    ExpectJobFormsWritten(Forms() / "1e9.hvj");
    EXPECT_EQ(std::filesystem::path(platform::Utf16ToUtf8(added->DocumentPath)).filename(), addedCopy);
    EXPECT_EQ(guitest::CompareWithDesignFile(*added, Forms() / addedCopy, UserFolder()), "");
    EXPECT_EQ(added->ListOf<CFormBox>().GetCount(), 0);
    ASSERT_EQ(Frame().m_FormWindows.size(), 2u);
    EXPECT_EQ(unnamed->ListOf<CFormBox>().GetCount(), boxes);
    const std::filesystem::path unnamedFile =
        std::filesystem::path(platform::Utf16ToUtf8(unnamed->DocumentPath)).filename();
    EXPECT_NE(unnamedFile, addedCopy);
    EXPECT_NE(unnamedFile, addedFile);
    if (!unnamedFile.empty())
        ExpectTabsOnTheirOwnFiles();
}

TEST_F(SaveAsScenarioTest, SaveAsMovesTheWindowToTheNewNamesAndKeepsTheOldFiles)
{
    guitest::MessageBoxAnswers answers(
        [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
    ASSERT_TRUE(StartWithExampleJob());
    const std::string oldForm = SaveAsFileBytes(Forms() / "BusinessCard.dtd");
    const std::string oldJob = SaveAsFileBytes(ExampleJob());
    CDravikDoc* card = Document();

    MoveEverything();
    SaveProjectAs("Second", PageNames::RenameAll);
    const std::filesystem::path second = Forms() / "Second.hvj";
    ASSERT_TRUE(std::filesystem::exists(second)) << answers.Texts().join("\n").toStdString();
    EXPECT_EQ(SaveAsJobForms(second), std::set<std::string>{"BusinessCard Copy.dtd"});
    ExpectJobFormsWritten(second);
    EXPECT_TRUE(SaveAsFileBytes(Forms() / "BusinessCard Copy.dtd") != oldForm) << "the change was not saved";

    // The window shows the new form, saved.
    EXPECT_EQ(Document(), card);
    EXPECT_TRUE(Window().windowTitle().contains("BusinessCard Copy.dtd")) << Window().windowTitle().toStdString();
    EXPECT_FALSE(Window().isWindowModified());
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_EQ(Window().MdiArea().currentSubWindow()->windowTitle(), QStringLiteral("BusinessCard Copy.dtd"));

    // A later change is saved under the new names; Exit asks nothing more.
    MoveEverything();
    const std::string copyBefore = SaveAsFileBytes(Forms() / "BusinessCard Copy.dtd");
    PressKey(Qt::Key_S, Qt::ControlModifier);
    Settle(100);
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_NE(SaveAsFileBytes(Forms() / "BusinessCard Copy.dtd"), copyBefore);
    // Nothing is left for Exit to offer.
    for (const OrvexDocument& entry : Frame().m_Workspace.OpenRecords())
        EXPECT_EQ(entry.record ? entry.record->Modified : 0, 0) << platform::Utf16ToUtf8(platform::FieldText(entry.name));
    ExpectSavedDocumentReopensAsMade();
    EXPECT_TRUE(SaveAsFileBytes(Forms() / "BusinessCard.dtd") == oldForm) << "the old form was written";
    EXPECT_TRUE(SaveAsFileBytes(ExampleJob()) == oldJob) << "the old job was written";
    EXPECT_FALSE(std::filesystem::exists(Forms() / "BusinessCard.BAK"));
    ExpectJobFormsWritten(second);
}

TEST_F(SaveAsScenarioTest, SaveAsOfANewJobWritesEveryFormItsJobNames)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CIdentifyProject::IDD), [](QWidget& dialog) {
        guitest::TypeInto(dialog, ControlName(CIdentifyProject::kWidth), "2.625");
        guitest::TypeInto(dialog, ControlName(CIdentifyProject::kHeight), "1");
        ClickOn(dialog, ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_CREATE_NEW_JOB));
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));

    // A box on the label: an empty form offers no Create PDF.
    ASSERT_TRUE(PressRibbon(ID_BOXDRAW));
    gui::DesignViewWidget& widget = *ViewWidget();
    const QPoint at = widget.rect().center() - QPoint(40, 15);
    QTest::mousePress(&widget, Qt::LeftButton, {}, at);
    QTest::mouseMove(&widget, at + QPoint(80, 30));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at + QPoint(80, 30));
    Settle();
    ASSERT_EQ(Document()->ListOf<CFormBox>().GetCount(), 1);

    SaveProjectAs("LabelJobA", PageNames::ProjectName);
    const std::filesystem::path job = Forms() / "LabelJobA.hvj";
    ASSERT_TRUE(std::filesystem::exists(job)) << answers.Texts().join("\n").toStdString();
    ExpectJobFormsWritten(job);
    EXPECT_TRUE(Window().windowTitle().contains("LabelJobA.dtd")) << Window().windowTitle().toStdString();
    EXPECT_FALSE(Window().isWindowModified());

    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(SettleUntil([&] { return Frame().m_FormWindows.empty(); }));
    guitest::AnswerFileDialog(job);
    ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr; }));
    EXPECT_TRUE(answers.Texts().filter("not found").isEmpty()) << answers.Texts().join("\n").toStdString();
    EXPECT_FALSE(Document()->IsModified());
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(SaveAsScenarioTest, ClosingANewTabUntickedWritesNoOtherFormAndTheJobStillRuns)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    const std::string oldForm = SaveAsFileBytes(Forms() / "BusinessCard.dtd");
    CDravikDoc* card = Document();

    // Welcome Menu ▸ Template over the open job adds a blank form in a tab.
    ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
    ASSERT_TRUE(WaitForWelcomeMenu());
    ASSERT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Template")));
    ASSERT_TRUE(SettleUntil([&] { return Frame().m_FormWindows.size() == 2 && Document() != card; }));
    Settle(100);
    ASSERT_EQ(Window().MdiArea().currentSubWindow()->windowTitle(), QStringLiteral("Job0001.dtd"));

    // The tab closes; the user keeps the job's changes but not the new page.
    QStringList listed;
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CModifiedPages::IDD), [&](QWidget& dialog) {
        auto* list = guitest::ChildAs<QListWidget>(dialog, ControlName(CModifiedPages::kPageListId));
        ASSERT_TRUE(list);
        for (int i = 0; i < list->count(); ++i) {
            listed << list->item(i)->text();
            if (list->item(i)->text() == QStringLiteral("Job0001.dtd"))
                list->item(i)->setCheckState(Qt::Unchecked);
        }
        Settle();
        ClickOn(dialog, ControlName(IDOK));
    });
    Window().MdiArea().currentSubWindow()->close();
    ASSERT_TRUE(SettleUntil([&] { return !listed.isEmpty(); }));
    Settle(200);
    EXPECT_TRUE(listed.contains("Job0001.dtd")) << listed.join(", ").toStdString();
    EXPECT_FALSE(listed.contains("BusinessCard.dtd")) << listed.join(", ").toStdString();

    EXPECT_TRUE(SaveAsFileBytes(Forms() / "BusinessCard.dtd") == oldForm) << "the job's form was written";
    EXPECT_FALSE(std::filesystem::exists(Forms() / "Job0001.dtd"));
    ExpectJobFormsWritten(ExampleJob());
    if (!Frame().m_FormWindows.empty()) {
        ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    }
    ASSERT_TRUE(SettleUntil([&] { return Frame().m_FormWindows.empty(); }));
    // No reopen check: the job ends closed, and its saved state is made
    // into a PDF from the Welcome Menu above.
    ExpectWelcomeMenuPdf(answers, "BusinessCards.hvj");
}

}  // namespace
