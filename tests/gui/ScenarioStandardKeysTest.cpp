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
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTimer>

#include "GuiTestSupport.h"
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
    {QKeySequence::Refresh, ID_VIEW_REFRESH, "F5"},
    {QKeySequence::Preferences, ID_PREFERENCES, "Ctrl+,"},
};

TEST_F(CommandScenarioTest, EveryStandardKeySendsItsCommandAndNoKeyIsShared)
{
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
        for (const QKeySequence& platformKey : QKeySequence::keyBindings(c.key))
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

    // View, Help is there to press; F1, Ctrl+F and Ctrl+Shift+S send their
    // commands (whose dialogs are cancelled).
    QAbstractButton* help = Window().RibbonButton(ID_HELP);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isEnabled());
    // F1 opens the user guide in the desktop's viewer, a stand-in here.
    const guitest::HelpViewerStandIn viewer(Root());
    auto closer = std::make_unique<StandardKeysDialogCloser>();
    const auto sent = [&](UINT id, int key, Qt::KeyboardModifiers modifiers) {
        QSignalSpy spy(Window().CommandAction(id), &QAction::triggered);
        PressKey(key, modifiers);
        guitest::Settle(100);
        return spy.count();
    };
    EXPECT_EQ(sent(ID_HELP, Qt::Key_F1, Qt::NoModifier), 1);
    EXPECT_EQ(sent(ID_EDIT_FIND, Qt::Key_F, Qt::ControlModifier), 1);
    EXPECT_EQ(sent(ID_FILE_SAVE_AS, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier), 1);
    EXPECT_TRUE(guitest::SettleUntil([&] { return !viewer.Opened().empty(); })) << "the user guide";
    EXPECT_GE(closer->Closed(), 1) << "the Find dialog";
    closer.reset();

    // Ctrl+W closes the form, Ctrl+Q the program.
    EXPECT_EQ(sent(ID_FILE_CLOSE, Qt::Key_W, Qt::ControlModifier), 1) << guitest::ShownWindows().toStdString();
    EXPECT_TRUE(guitest::SettleUntil(
        [&] { return Frame().m_FormWindows.empty() && Window().MdiArea().subWindowList().isEmpty(); }))
        << guitest::ShownWindows().toStdString() << " / " << answers.Texts().join(" | ").toStdString();
    EXPECT_EQ(g_standardKeysAmbiguous, 0);
    Window().activateWindow();
    QApplication::setActiveWindow(&Window());
    QTest::keyClick(&Window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(guitest::SettleUntil([&] { return !Window().isVisible(); }));
}

}  // namespace
