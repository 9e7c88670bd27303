// The application menu at the ribbon's corner: New, Open, Save, Save As,
// Close, Print, the recent files and Exit, each sending its command along
// the frame's routing.

#include <QKeySequence>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/MainWindow.h"
#include "gui/QtText.h"
#include "model/CDravikDoc.h"
#include "core/FileNames.h"
#include "data/CVplJob.h"
#include "platform/profile/RecentFileList.h"
#include "view/ViewCommandIds.h"

namespace gui {
namespace {

// The text is UTF-8 and carries the "&" of its mnemonic. A separator leaves it null, so the id has
// to be tested before the text is read.
struct ApplicationMenuItem {
    UINT id;  // 0: a separator
    const char* text;
};

constexpr ApplicationMenuItem kApplicationMenuItems[] = {
    {ID_FILE_NEW, "&New"},     {ID_FILE_OPEN, "&Open..."}, {ID_FILE_SAVE, "&Save"},
    {ID_FILE_SAVE_AS, "Save &As..."}, {ID_FILE_CLOSE, "&Close"}, {0, nullptr},
    {ID_FILE_PRINT, "&Print..."}, {0, nullptr},
};

// Both ends of the id range count, hence the + 1: ids 10 to 13 would give four entries.
constexpr int kMostRecentShown = ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1;

}  // namespace

// Creates the fixed entries once. The recent files are left out here, since they change while the
// window lives, and Exit stands outside the table because it follows their submenu.
void MainWindow::BuildApplicationMenu(QTabWidget& ribbon)
{
    auto* button = new QToolButton(&ribbon);
    button->setObjectName(QStringLiteral("application-menu"));
    button->setText(tr("File"));
    button->setPopupMode(QToolButton::InstantPopup);
    applicationMenu_ = new QMenu(button);
    applicationMenu_->setObjectName(QStringLiteral("application-menu-popup"));
    for (const ApplicationMenuItem& item : kApplicationMenuItems) {
        if (item.id == 0)
            applicationMenu_->addSeparator();
        else
            applicationMenu_->addAction(AddCommandAction(item.id, QString::fromUtf8(item.text)));
    }
    recentMenu_ = applicationMenu_->addMenu(tr("&Recent Files"));
    recentMenu_->setObjectName(QStringLiteral("recent-files"));
    applicationMenu_->addSeparator();
    applicationMenu_->addAction(AddCommandAction(ID_APP_EXIT, tr("E&xit")));
    // aboutToShow comes before the popup is displayed, so each opening shows the current command
    // states and files.
    QObject::connect(applicationMenu_, &QMenu::aboutToShow, this, [this] { RefreshApplicationMenu(); });
    button->setMenu(applicationMenu_);
    ribbon.setCornerWidget(button, Qt::TopLeftCorner);
}

void MainWindow::RefreshApplicationMenu()
{
    RefreshCommandActions();
    RefreshRecentFiles();
}

void MainWindow::RefreshRecentFiles()
{
    // Clearing also deletes the old actions, which the menu owns, and their connections with them,
    // so repeated openings don't pile up entries.
    recentMenu_->clear();
    CDravikApp* app = frame_.App();
    // Without an application the count is 0 and the loop never touches app. The cap keeps the ids
    // below from running past ID_FILE_MRU_LAST.
    const size_t count = app ? std::min<size_t>(app->RecentFiles().Size(), kMostRecentShown) : 0;
    for (size_t i = 0; i < count; ++i) {
        // The id stands for a position in the list: the third file gets ID_FILE_MRU_FILE1 + 2 and
        // is shown with the number 3.
        const UINT id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        const QString path = ToQString(app->RecentFiles()[i]);
        QAction* action = recentMenu_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(ToQString(CString(FileNamePart(app->RecentFiles()[i])))));
        action->setToolTip(path);
        action->setEnabled(frame_.UpdateCommand(id).IsEnabled());
        QObject::connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
    }
    recentMenu_->setEnabled(count > 0);
}

// Puts names in front of the frame's text. With a frame text "Main", a document "a.dat" and an
// open job "roof", the title grows to "a.dat - Main" and then "roof.hvj - a.dat - Main". A name
// already there isn't added again.
void MainWindow::RefreshTitle()
{
    // The frame names the program and the active form; Qt marks it modified.
    QString title = ToQString(frame_.GetWindowText());
    const CDravikDoc* document = frame_.GetActiveDocAndView(nullptr);
    if (document) {
        const QString name = ToQString(document->GetTitle().empty() ? CString(FileNamePart(document->DocumentPath))
                                                                     : document->GetTitle());
        if (!name.isEmpty() && !title.contains(name))
            title = name + QStringLiteral(" - ") + title;
        // A job's form is shown under its job's name: the job is what was opened and is saved.
        if (document->Job && frame_.m_Workspace.m_ProjectOpen && !document->Job->name.empty()) {
            const QString job = ToQString(document->Job->name) + QStringLiteral(".hvj");
            if (!title.startsWith(job))
                title = job + QStringLiteral(" - ") + title;
        }
    }
    // Qt replaces this placeholder with its modified mark, or with nothing. windowTitle() returns
    // it unreplaced, so the comparison below must include it.
    title += QStringLiteral("[*]");
    if (windowTitle() != title)
        setWindowTitle(title);
    const bool modified = document && document->IsModified();
    if (isWindowModified() != modified)
        setWindowModified(modified);
}

}  // namespace gui
