#pragma once

// Scenario tests: the real windowed program on Qt's offscreen platform, as a
// user starts it. Each test gets a fresh copy of the example user folder
// (examples/Torvanis) with `recordCount_` records as
// examples/make_card_data.py writes them, and settings, home, XDG and
// runtime folders of its own under one temporary folder. StartProgram runs the application's
// start-up with the given command line and shows the main window through the
// Qt host; the helpers act as the user's mouse and keys would.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "platform/ui/WinTypes.h"

class CDravikApp;
class CDravikDoc;
class CDravikView;
class CMainFrame;
class QAbstractButton;
class QWidget;

namespace platform {
class UiSession;
}

namespace gui {
class DesignViewWidget;
class DialogWidget;
class MainWindow;
class QtPagePrinter;
class QtUiHost;
}  // namespace gui

namespace guitest {

// What ExpectSavedDocumentReopensAsMade leaves out while a known fault
// stands (each use says which fault): report fields whose names start with
// one of `fieldsLeftOut`, and the comparisons of the PDFs.
struct ReopenComparison {
    std::vector<std::string> fieldsLeftOut;
    // The new window's Create PDF against the one made before the save;
    // without it the new window makes none and --create-pdf is compared
    // with the one made before the save.
    bool reopenedPdf = true;
    bool headlessPdf = true;  // --create-pdf of the saved document against the new window's
};

class ScenarioTest : public ::testing::Test {
protected:
    ScenarioTest();
    // A start over the folders an earlier scenario left (`root`), used as
    // they are and kept afterwards: the new process of a saved document.
    explicit ScenarioTest(std::filesystem::path root);
    ~ScenarioTest() override;

    // The application started with `commandLine` (e.g. a FILE) and its main
    // window shown; false when start-up ended.
    bool StartProgram(const std::vector<std::filesystem::path>& commandLine = {});
    // The user closes the main window, answering "No" to every question.
    void CloseProgram();

    // Records the example's data file gets when the program starts: enough
    // for several sheets, few enough that each Create PDF of the scenario's
    // saved-and-reopened check stays quick.
    int recordCount_ = 40;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path UserFolder() const { return root_ / "Torvanis"; }
    // Forms/BusinessCards.hvj of the copied user folder.
    std::filesystem::path ExampleJob() const;
    // The fields of record `number` (from 1) of the example's data file.
    std::vector<QString> RecordFields(int number) const;

    CDravikApp& App() { return *app_; }
    gui::QtUiHost& Host() { return *host_; }
    CMainFrame& Frame();
    gui::MainWindow& Window() { return *window_; }

    // The Welcome Menu when it shows; nullptr otherwise.
    gui::DialogWidget* WelcomeMenu() const;
    // Waits for the Welcome Menu, which the program's deferred work shows
    // (its timer's idle time passes at once); false when it never showed.
    bool WaitForWelcomeMenu() const;
    // The visible button of `parent` whose caption is `caption` (without
    // its mnemonic ampersand); nullptr when there is none.
    static QAbstractButton* ButtonByCaption(QWidget& parent, const QString& caption);
    // A left click on that button; false when there is none or it is disabled.
    static bool ClickButton(QWidget& parent, const QString& caption);
    // A left click on the ribbon's button of command `id`; false when it is
    // not there or disabled.
    bool PressRibbon(UINT id);

    // The frame's active document and view; nullptr when none is open.
    CDravikDoc* Document();
    CDravikView* View();
    // The design view widget of the frame's active form window.
    gui::DesignViewWidget* ViewWidget();
    // Keys typed into the design view (it takes the focus first).
    void TypeKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The design view's pixels as shown now (what the screen holds).
    QImage GrabView();

    // The example card as the user sees it once opened (ScenarioChecks.cpp):
    // its frame box, heading and data boxes drawn where the form keeps them
    // (within a pixel at the view's zoom), nothing piled at the page's
    // corner, and the data pane listing the current record's fields.
    void ExpectExampleCardShown();

    // Ends a scenario that edited its job or form (ScenarioSavedCheck.cpp):
    // the window's report (each form's objects, its Multiple-Up Settings and
    // data settings as their dialogs show them) and its Create PDF; then
    // Save from the application menu, Exit, the saved document opened in a
    // new process of the window, which writes its report and its Create
    // PDF, and `torvanis --create-pdf` of it. The reports must match and the
    // three PDFs be the same bytes; a failure names the field that differed.
    void ExpectSavedDocumentReopensAsMade(const ReopenComparison& comparison = {});

    // What the window shows now of its forms, field by field, as
    // ExpectSavedDocumentReopensAsMade compares it.
    std::vector<std::pair<std::string, std::string>> ShownDocumentReport();
    // Create PDF from the ribbon, written to `pdf`; false when it was not.
    bool CreatePdfFromRibbon(const std::filesystem::path& pdf);

private:
    void ReportForm(std::vector<std::pair<std::string, std::string>>& report, const std::string& form);

    std::filesystem::path root_;
    std::unique_ptr<gui::QtUiHost> host_;
    std::unique_ptr<platform::UiSession> session_;
    std::unique_ptr<gui::QtPagePrinter> printer_;
    std::unique_ptr<CDravikApp> app_;
    std::unique_ptr<gui::MainWindow> window_;
    std::vector<std::pair<std::string, std::string>> savedEnvironment_;
    bool ownsRoot_ = true;
};

}  // namespace guitest
