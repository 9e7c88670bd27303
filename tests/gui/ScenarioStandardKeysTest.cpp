// The desktop's standard keys of the commands the program has, pressed in
// the example job's window: each sends its command, and no key belongs to
// two actions.

#include <map>
#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "view/CDravikView.h"
#include "HelpViewerStandIn.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::CommandScenarioTest;

// Qt's complaints of a key that two actions share, while a test runs.
int g_standardKeysAmbiguous = 0;
QtMessageHandler g_standardKeysPrevious = nullptr;
void CountAmbiguousKeys(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QStringLiteral("Ambiguous shortcut")))
        ++g_standardKeysAmbiguous;
    if (g_standardKeysPrevious)
        g_standardKeysPrevious(type, context, message);
}

// Every dialog a command opens is closed again at once (Cancel).
class StandardKeysDialogCloser {
public:
    StandardKeysDialogCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++closed_;
                dialog->reject();
            }
        });
        timer_.start(30);
    }
    int Closed() const { return closed_; }

private:
    QTimer timer_;
    int closed_ = 0;
};

struct StandardKeyCase {
    QKeySequence::StandardKey key;
    UINT id;
    const char* desktopKey;  // what the Linux desktops press for it
};

constexpr StandardKeyCase kStandardKeyCases[] = {
    {QKeySequence::Undo, ID_EDIT_UNDO, "Ctrl+Z"},
    {QKeySequence::Redo, ID_EDIT_REDO, "Ctrl+Shift+Z"},
    {QKeySequence::Cut, ID_EDIT_CUT, "Ctrl+X"},
    {QKeySequence::Copy, ID_EDIT_COPY, "Ctrl+C"},
    {QKeySequence::Paste, ID_EDIT_PASTE, "Ctrl+V"},
    {QKeySequence::SelectAll, ID_EDIT_SELECTALL, "Ctrl+A"},
    {QKeySequence::New, ID_FILE_NEW, "Ctrl+N"},
    {QKeySequence::Open, ID_FILE_OPEN, "Ctrl+O"},
    {QKeySequence::Save, ID_FILE_SAVE, "Ctrl+S"},
    {QKeySequence::SaveAs, ID_FILE_SAVE_AS, "Ctrl+Shift+S"},
    {QKeySequence::Close, ID_FILE_CLOSE, "Ctrl+W"},
    {QKeySequence::Print, ID_FILE_PRINT, "Ctrl+P"},
    {QKeySequence::Quit, ID_APP_EXIT, "Ctrl+Q"},
    {QKeySequence::Find, ID_EDIT_FIND, "Ctrl+F"},
    {QKeySequence::Replace, ID_EDIT_REPLACE, "Ctrl+H"},
    {QKeySequence::HelpContents, ID_HELP, "F1"},
    {QKeySequence::ZoomIn, ID_ZOOM_MAGNIFY, "Ctrl++"},
    {QKeySequence::ZoomOut, ID_ZOOM_DEMAGNIFY, "Ctrl+-"},
    {QKeySequence::Refresh, ID_VIEW_REFRESH, "F10"},
    {QKeySequence::Preferences, ID_PREFERENCES, "Ctrl+,"},
    {QKeySequence::Italic, ID_ITALIC, "Ctrl+I"},
    {QKeySequence::Underline, ID_UNDERLINE, "Ctrl+U"},
};

// The keys pressed in turn, each where its command has something to act
// on: copy and paste of the selected heading before undo, redo and cut.
constexpr const char* kStandardKeyPresses[] = {
    "Ctrl+C", "Ctrl+V", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+X", "Ctrl+Z", "Ctrl+A", "Ctrl+I", "Ctrl+U", "Ctrl+F",
    "Ctrl+H", "F1",     "Ctrl++", "Ctrl+-",       "F10",    "Ctrl+S", "Ctrl+Shift+S", "Ctrl+P", "Ctrl+,",
};
// Pressed once the form is closed: New over an open job would add a form
// to it, and Close acts on a job of one form.
constexpr const char* kStandardKeyPressesWithoutForm[] = {"Ctrl+N", "Ctrl+O"};

TEST_F(CommandScenarioTest, EveryStandardKeySendsItsCommandAndNoKeyIsShared)
{
    // No reopen check: the keys' own edits are saved by Ctrl+S, and the
    // scenario ends by closing the form and the program with its keys.
    g_standardKeysAmbiguous = 0;
    g_standardKeysPrevious = qInstallMessageHandler(CountAmbiguousKeys);
    struct Restore {
        ~Restore() { qInstallMessageHandler(g_standardKeysPrevious); }
    } restore;
    guitest::MessageBoxAnswers answers([](const QString&) { return QStringLiteral("No"); });
    ASSERT_TRUE(StartWithExampleJob());
    guitest::Settle(100);

    // Each command's action holds the platform's keys for it and the desktop's.
    for (const StandardKeyCase& c : kStandardKeyCases) {
        SCOPED_TRACE(c.desktopKey);
        QAction* action = Window().CommandAction(c.id);
        ASSERT_TRUE(action);
        const QList<QKeySequence> keys = action->shortcuts();
        EXPECT_TRUE(keys.contains(QKeySequence(QString::fromLatin1(c.desktopKey))));
        // F2 and F5 are the view's own keys (Tie Object, Position Object).
        for (const QKeySequence& platformKey : QKeySequence::keyBindings(c.key))
            if (platformKey != QKeySequence(Qt::Key_F2) && platformKey != QKeySequence(Qt::Key_F5))
                EXPECT_TRUE(keys.contains(platformKey)) << platformKey.toString().toStdString();
    }
    // No key sequence belongs to two actions of the window, its form
    // windows' menus among them.
    std::map<QString, QString> owners;
    for (QAction* action : Window().findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            const auto [it, first] = owners.emplace(key.toString(), action->text());
            EXPECT_TRUE(first) << key.toString().toStdString() << " is " << it->second.toStdString() << " and "
                               << action->text().toStdString();
        }
    }

    // View, Help is there to press. Every key sends its command (whose
    // dialogs are cancelled); F1 opens the user guide in the desktop's
    // viewer, a stand-in here.
    QAbstractButton* help = Window().RibbonButton(ID_HELP);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isEnabled());
    const guitest::HelpViewerStandIn viewer(Root());
    auto closer = std::make_unique<StandardKeysDialogCloser>();
    const auto sent = [&](UINT id, int key, Qt::KeyboardModifiers modifiers) {
        QSignalSpy spy(Window().CommandAction(id), &QAction::triggered);
        if (ViewWidget()) {
            PressKey(key, modifiers);
        } else {
            Window().activateWindow();
            QApplication::setActiveWindow(&Window());
            QTest::keyClick(&Window(), static_cast<Qt::Key>(key), modifiers);
        }
        guitest::Settle(100);
        return spy.count();
    };
    const auto idOf = [](const QKeySequence& pressed) {
        for (const StandardKeyCase& c : kStandardKeyCases)
            if (QKeySequence(QString::fromLatin1(c.desktopKey)) == pressed)
                return c.id;
        return UINT{0};
    };
    const RECT heading = Document()->ListOf<CFormText>().GetHead()->displayRect;
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {},
                      guitest::ViewPixels(*View(), heading.left, heading.top, heading.right, heading.bottom).center());
    guitest::Settle();
    const auto pressAll = [&](const auto& presses) {
        for (const char* press : presses) {
            SCOPED_TRACE(press);
            const QKeySequence pressed(QString::fromLatin1(press));
            const UINT id = idOf(pressed);
            ASSERT_NE(id, 0u);
            EXPECT_TRUE(Window().CommandAction(id)->isEnabled());
            EXPECT_EQ(sent(id, pressed[0].key(), pressed[0].keyboardModifiers()), 1)
                << guitest::ShownWindows().toStdString() << " / " << answers.Texts().join(" | ").toStdString();
        }
    };
    pressAll(kStandardKeyPresses);
    // Ctrl+B is the view's background plane editing, as its menu shows.
    EXPECT_EQ(sent(ID_EDIT_BACKGROUND, Qt::Key_B, Qt::ControlModifier), 1);
    EXPECT_EQ(sent(ID_EDIT_BACKGROUND, Qt::Key_B, Qt::ControlModifier), 1);
    EXPECT_TRUE(guitest::SettleUntil([&] { return !viewer.Opened().empty(); })) << "the user guide";
    EXPECT_GE(closer->Closed(), 1) << "the Preferences dialog";

    // Find and Replace stay open beside the design; the user closes them.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName().startsWith(QStringLiteral("dialog-")))
            widget->close();
    guitest::Settle(100);

    // Ctrl+W closes the form; New and Open then start afresh; Ctrl+Q ends the program.
    EXPECT_EQ(sent(ID_FILE_CLOSE, Qt::Key_W, Qt::ControlModifier), 1) << guitest::ShownWindows().toStdString();
    EXPECT_TRUE(guitest::SettleUntil(
        [&] { return Frame().m_FormWindows.empty() && Window().MdiArea().subWindowList().isEmpty(); }))
        << guitest::ShownWindows().toStdString() << " / " << answers.Texts().join(" | ").toStdString();
    pressAll(kStandardKeyPressesWithoutForm);
    closer.reset();
    EXPECT_EQ(g_standardKeysAmbiguous, 0);
    Window().activateWindow();
    QApplication::setActiveWindow(&Window());
    QTest::keyClick(&Window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(guitest::SettleUntil([&] { return !Window().isVisible(); }));
}

}  // namespace
