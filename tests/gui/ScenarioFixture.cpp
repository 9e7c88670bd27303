/*
 * Runs the whole program inside the test process, over folders of its own, and drives it as a user
 * would. A fixture points the environment at folders below root_. StartProgram then builds host,
 * session, printer, application and main window in that order, and CloseProgram takes them down
 * again, answering closing questions by itself. The lookups for document, view and widget search
 * afresh at each call and give null when there is nothing to find, so tests can ask at any time;
 * Frame() alone needs a started program. The destructor closes the program before it restores the
 * environment and removes the folders.
 */
#include "ScenarioFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/CStartupMenu.h"
#include "gui/DesignViewWidget.h"
#include "gui/DialogWidget.h"
#include "gui/MainWindow.h"
#include "gui/QtPagePrinter.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "workspace/SettingsSection.h"
#include "TestPaths.h"

namespace guitest {
namespace {

// Each variable is pointed at a folder of the same name below the root, so HOME becomes
// root_/HOME. Both constructors walk this list, so a name added here is saved, redirected and
// restored without further change.
constexpr const char* kScenarioEnvironment[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                                "XDG_RUNTIME_DIR"};

// Finds a visible button by its exact caption with the mnemonic marks taken out: "&Discard"
// matches "Discard", while "discard" does not. Hidden buttons are passed over, since a user could
// not press them.
QAbstractButton* CaptionedButton(QWidget& parent, const QString& caption)
{
    for (QAbstractButton* button : parent.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == caption)
            return button;
    }
    return nullptr;
}

// Answers "No" (or Discard) to whatever question a closing program asks,
// until the returned timer goes: one left polling would answer the next
// test's boxes before that test saw them.
std::unique_ptr<QTimer> AnswerNoWhileClosing()
{
    auto poll = std::make_unique<QTimer>();
    // The timer is also the connection's context object, so the lambda goes when the timer does.
    QObject::connect(poll.get(), &QTimer::timeout, poll.get(), [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The program's own question of the modified pages: Discard.
            if (widget->isVisible() && widget->isModal() && !qobject_cast<QMessageBox*>(widget)) {
                if (QAbstractButton* discard = CaptionedButton(*widget, QStringLiteral("Discard")))
                    discard->click();
                // A modal window that is not a message box is done with here, whether or not it
                // had a Discard button; the rest of the loop handles message boxes.
                continue;
            }
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            QAbstractButton* answer = box->button(QMessageBox::No);
            // A box without a "No" gets the last button of its list, so one that has just OK is
            // closed by OK and cannot hold up the closing.
            if (!answer && !box->buttons().isEmpty())
                answer = box->buttons().back();
            if (answer)
                answer->click();
        }
    });
    // The timer also fires in the nested event loop of a modal box, which is what lets it answer
    // while the close() that raised the question has not yet returned.
    poll->start(10);
    return poll;
}

// The bytes examples/make_card_data.py writes for `count` records: the
// script runs once a count in each process (a scenario's start ran it
// every time), in a scratch folder under `root`.
std::optional<std::string> ExampleCardData(int count, const std::filesystem::path& root)
{
    // Keyed by the record count, so scenarios asking for 10 and 20 records run the script twice in
    // a process, however many tests there are. A failed run is not stored, and the next call tries
    // again.
    static std::map<int, std::string> made;
    if (const auto known = made.find(count); known != made.end())
        return known->second;
    const std::filesystem::path scratch = root / "card-data";
    const std::string command = "python3 '" + testpaths::SourceDir() + "/examples/make_card_data.py' '"
                                + scratch.string() + "' --count " + std::to_string(count) + " > /dev/null";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command;
        return std::nullopt;
    }
    // Read in binary, as StartProgram writes it back in binary: the line endings stay as the
    // script made them.
    std::ifstream file(scratch / "Data" / "BusinessCards.csv", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (bytes.empty()) {
        ADD_FAILURE() << command << " wrote no data";
        return std::nullopt;
    }
    return made.emplace(count, std::move(bytes)).first->second;
}

}  // namespace

ScenarioTest::ScenarioTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep test processes running side by side out of each
    // other's folders. The removal below clears what an earlier process with the same id may have
    // left.
    root_ = std::filesystem::temp_directory_path()
            / ("torvanis-scenario-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "test"));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    for (const char* name : kScenarioEnvironment) {
        const char* old = std::getenv(name);
        // A variable that was not set is kept as an empty string, which the destructor takes as
        // the sign to unset it.
        savedEnvironment_.emplace_back(name, old ? old : "");
        const std::filesystem::path folder = root_ / name;
        std::filesystem::create_directories(folder);
        // Replaces the folder's permissions with owner-only access, which XDG_RUNTIME_DIR is
        // required to have.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        ::setenv(name, folder.c_str(), 1);
    }
    std::filesystem::copy(std::filesystem::path(testpaths::ExampleDir()), UserFolder(),
                          std::filesystem::copy_options::recursive);
}

// Starts over the folders of an earlier scenario. Nothing is cleared, copied or created here, so
// `root` must already have the layout the other constructor makes. With ownsRoot_ false,
// StartProgram leaves the data file alone and the destructor leaves the folders to their owner.
ScenarioTest::ScenarioTest(std::filesystem::path root) : root_(std::move(root)), ownsRoot_(false)
{
    for (const char* name : kScenarioEnvironment) {
        const char* old = std::getenv(name);
        savedEnvironment_.emplace_back(name, old ? old : "");
        ::setenv(name, (root_ / name).c_str(), 1);
    }
}

ScenarioTest::~ScenarioTest()
{
    // First, while the environment still leads to the scenario's folders, so that whatever closing
    // looks up through it stays below root_.
    CloseProgram();
    for (const auto& [name, value] : savedEnvironment_) {
        if (value.empty())
            ::unsetenv(name.c_str());
        else
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::error_code ignored;
    if (ownsRoot_)
        std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path ScenarioTest::ExampleJob() const
{
    return UserFolder() / "Forms" / "BusinessCards.hvj";
}

std::vector<QString> ScenarioTest::RecordFields(int number) const
{
    std::ifstream data(UserFolder() / "Data" / "BusinessCards.csv");
    std::string line;
    // Reads on until `line` holds the wanted line. Counting starts at 0 with the first line of the
    // file, so number 1 gives the second line.
    for (int i = 0; i <= number && std::getline(data, line); ++i) {
    }
    std::vector<QString> fields;
    // Trimming drops a carriage return left at the line's end. The split is at each comma, with no
    // regard to quotes.
    for (const QString& field : QString::fromStdString(line).trimmed().split(QLatin1Char(',')))
        fields.push_back(field);
    return fields;
}

// Returns false as soon as a step fails and leaves what was built so far to CloseProgram, which
// copes with a missing window. A test sets recordCount_ before this call, because the data is made
// here.
bool ScenarioTest::StartProgram(const std::vector<std::filesystem::path>& commandLine)
{
    // The example's data, as the developers' run makes it (a later start
    // over an earlier scenario's folders finds what that one left).
    if (ownsRoot_) {
        const std::optional<std::string> data = ExampleCardData(recordCount_, root_);
        if (!data)
            return false;
        std::filesystem::create_directories(UserFolder() / "Data");
        std::ofstream(UserFolder() / "Data" / "BusinessCards.csv", std::ios::binary) << *data;
    }
    // As main() does for a user with a display.
    host_ = std::make_unique<gui::QtUiHost>();
    session_ = std::make_unique<platform::UiSession>(*host_, platform::ClockMode::Steady);
    printer_ = std::make_unique<gui::QtPagePrinter>();
    app_ = std::make_unique<CDravikApp>();
    // Settings, command line and printer are handed over before InitInstance, so the program
    // starts with them in place. The settings lie below root_, where a second start over the same
    // root finds them again.
    app_->Profile().SetFolder(platform::FromOsPath((root_ / "settings").string()));
    app_->Profile().SetRegistryKey(kCompanyName);
    app_->Profile().WriteProfileString(g_SettingsSection, u"User Folder",
                                       platform::FromOsPath(UserFolder().string()));
    for (const std::filesystem::path& argument : commandLine)
        app_->m_CommandLine.push_back(platform::FromOsPath(argument.string()));
    app_->m_Printer = printer_.get();
    if (!app_->InitInstance())
        return false;
    // InitInstance may succeed and still leave no live frame, and the main window needs one.
    CMainFrame* frame = app_->MainFrame();
    if (!frame || !frame->IsWindow())
        return false;
    // The PDF module of this build, where the program would find its own.
    frame->m_Workspace.PDFLibraryPath = platform::FromOsPath(testpaths::PdfModulePath());
    window_ = std::make_unique<gui::MainWindow>(*frame, *host_);
    window_->show();
    Settle(100);
    return true;
}

// Does nothing without an application, so a test may call it early and the destructor's own call
// is then harmless. The window goes first, as it was built on the frame and the host. The printer
// outlives the application, which holds a plain pointer to it, and the session goes before the
// host it was given.
void ScenarioTest::CloseProgram()
{
    if (!app_)
        return;
    // Kept until the function returns, so questions raised by ExitInstance are answered as well as
    // those of the window's close.
    const std::unique_ptr<QTimer> answers = AnswerNoWhileClosing();
    if (window_) {
        window_->close();
        Settle();
        window_.reset();
    }
    app_->ExitInstance();
    app_.reset();
    SetMainFrame(nullptr);
    printer_.reset();
    session_.reset();
    host_.reset();
}

CMainFrame& ScenarioTest::Frame()
{
    // Not checked: call it after StartProgram has returned true and before CloseProgram.
    // Document() and View() test for the frame themselves first.
    return *app_->MainFrame();
}

gui::DialogWidget* ScenarioTest::WelcomeMenu() const
{
    if (!host_)
        return nullptr;
    for (gui::DialogWidget* dialog : host_->ModelessDialogs()) {
        // Recognised by the list control it contains, not by its title.
        if (dialog->isVisible() && dialog->findChild<QWidget*>(ControlName(CStartupMenu::kList)))
            return dialog;
    }
    return nullptr;
}

bool ScenarioTest::WaitForWelcomeMenu() const
{
    return WaitPassingIdleTime([&] { return WelcomeMenu() != nullptr; });
}

QAbstractButton* ScenarioTest::ButtonByCaption(QWidget& parent, const QString& caption)
{
    return CaptionedButton(parent, caption);
}

bool ScenarioTest::ClickButton(QWidget& parent, const QString& caption)
{
    QAbstractButton* button = ButtonByCaption(parent, caption);
    // A disabled button would swallow the click without a sign, so it is reported as false just
    // like a missing one.
    if (!button || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool ScenarioTest::PressRibbon(UINT id)
{
    QAbstractButton* button = window_ ? window_->RibbonButton(id) : nullptr;
    if (!button)
        return false;
    // The user brings the button's ribbon tab to the front first.
    if (auto* tabs = qobject_cast<QTabWidget*>(window_->menuWidget()))
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(button) && tabs->currentIndex() != i) {
                // The click goes to the tab bar, at the middle of the tab's rectangle in the bar's
                // own coordinates. A button on the tab already in front needs no click.
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                Settle();
            }
    // A change the test made without the user's route shows on the ribbon
    // at the window's next idle refresh, as a user would wait to see it.
    constexpr int kIdleRefreshesMs = 300;
    // Returns as soon as the button is enabled; one still disabled after 300 ms makes the press
    // fail instead of being clicked in vain.
    if (!QTest::qWaitFor([button] { return button->isEnabled(); }, kIdleRefreshesMs))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

CDravikDoc* ScenarioTest::Document()
{
    if (!app_ || !app_->MainFrame())
        return nullptr;
    return Frame().GetActiveDocAndView(nullptr);
}

CDravikView* ScenarioTest::View()
{
    if (!app_ || !app_->MainFrame())
        return nullptr;
    CView* view = nullptr;
    Frame().GetActiveDocAndView(&view);
    // Gives null both when there is no active view and when the active one is of another type.
    return dynamic_cast<CDravikView*>(view);
}

gui::DesignViewWidget* ScenarioTest::ViewWidget()
{
    CDravikView* view = View();
    if (!view || !window_)
        return nullptr;
    // The widget has no meta-object of its own: found by its C++ type.
    for (QWidget* child : window_->findChildren<QWidget*>()) {
        auto* widget = dynamic_cast<gui::DesignViewWidget*>(child);
        // Compared with the active view, so that among several design widgets the one the user is
        // working in is found.
        if (widget && widget->View() == view)
            return widget;
    }
    return nullptr;
}

void ScenarioTest::TypeKey(int key, Qt::KeyboardModifiers modifiers)
{
    gui::DesignViewWidget* widget = ViewWidget();
    if (!widget) {
        ADD_FAILURE() << "no design view to type into";
        return;
    }
    // Focus first, as a user's keys go to the widget that has it.
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
    Settle();
}

QImage ScenarioTest::GrabView()
{
    gui::DesignViewWidget* widget = ViewWidget();
    if (!widget)
        return {};
    // Lets pending work finish, so that the picture shows the state after the last action. Without
    // a design view the result is a null image.
    Settle();
    return widget->Picture();
}

}  // namespace guitest
