#pragma once

// The program's main window over CMainFrame: the ribbon (tabs of grouped
// buttons, toggles and combo boxes) whose elements send their command along
// the frame's routing and show the enabled and checked states of its update
// handlers; the status bar with the frame's panes; the docking panes as dock
// widgets; one tabbed MDI window per child frame of the frame with its
// design view and rulers. Closing the window asks the frame (WM_CLOSE: settings
// written back); the window closes once the frame's window is gone, however
// it went (the close box, File Exit, Ctrl+Q), and the program ends.

#include <functional>
#include <map>
#include <set>
#include <span>
#include <vector>

#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>

#include "app/CMainFrameUserToolbars.h"
#include "platform/ui/WinTypes.h"

class CMainFrame;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QTabWidget;
class QToolBar;
struct DockingPane;

namespace gui {

struct RibbonMenuItem;
class DesignViewWidget;
class FormWindowWidget;
class JobTreeWidget;
class RulerWidget;
class QtUiHost;
class ToolbarCustomizeDialog;
struct ToolbarCommandCategory;

class MainWindow : public QMainWindow {
public:
    MainWindow(CMainFrame& frame, QtUiHost& host);
    ~MainWindow() override;

    // Brings every element up to date with the frame.
    void Refresh();

    QAbstractButton* RibbonButton(UINT id) const;
    QComboBox* RibbonCombo(UINT id) const;
    QLineEdit* RibbonEdit(UINT id) const;
    QLabel* StatusPane(UINT id) const;
    QDockWidget* Pane(UINT id) const;
    // The application menu (document commands and recent files) and the
    // window's key sequences: actions that send their command.
    QMenu& ApplicationMenu() { return *applicationMenu_; }
    QAction* CommandAction(UINT id) const;
    // The keys that send command `id`: the desktop's standard keys for it.
    static QList<QKeySequence> StandardKeysOf(UINT id);
    // The rulers of the frame's active form window, by their pane's id.
    RulerWidget* Ruler(UINT id) const;
    QMdiArea& MdiArea() { return *mdi_; }
    // The job window's tree, docked while the frame works on a job.
    JobTreeWidget& JobTree() { return *jobTree_; }
    // What ends the program once the frame's window is gone and this window
    // closed: the application's quit unless replaced.
    void SetProgramEnd(std::function<void()> end) { programEnd_ = std::move(end); }
    // UserToolbars.cpp: the docked toolbars the user made, by name (nullptr
    // when there is none), and the customisation dialog while it is open.
    QToolBar* UserToolbarNamed(const QString& name) const;
    ToolbarCustomizeDialog* CustomizeDialog() const;
    // The commands a user toolbar may carry: the application menu's, then the ribbon's.
    std::vector<ToolbarCommandCategory> ScanCommands() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The pane context menu: the panes and toolbars, and "Customize...".
    QMenu* createPopupMenu() override;

private:
    void BuildRibbon();
    void BuildPanes();
    // ApplicationMenu.cpp: the menu at the ribbon's corner; its states and
    // the recent files' names are brought up to date before it shows.
    void BuildApplicationMenu(QTabWidget& ribbon);
    void RefreshApplicationMenu();
    void RefreshRecentFiles();
    // KeySequences.cpp: the desktop's standard keys for the edit and
    // document commands (the accelerator table), routed as commands.
    void BuildKeySequences();
    QAction* AddCommandAction(UINT id, const QString& text);
    void RefreshCommandActions();
    // RibbonMenus.cpp: a ribbon button's drop-down menu of commands, whose
    // items show their update handlers' checks when it opens.
    QMenu* BuildRibbonMenu(std::span<const RibbonMenuItem> items, QWidget& parent);
    // The frame's title with the active form's name, marked while it is modified.
    void RefreshTitle();
    // The saved pane layout of the frame, put back at start and kept on close.
    void RestorePaneLayout();
    void SavePaneLayout();
    void SendCommand(UINT id);
    // The frame's user toolbars made again when its list changed; their
    // buttons' states follow the update handlers.
    void RebuildUserToolbars();
    void RefreshUserToolbars();
    void ShowCustomizeDialog();
    void RefreshRibbon();
    void RefreshStatusBar();
    void RefreshPane(const DockingPane& pane);
    void RefreshChildren();
    void RefreshJobTree();
    // The rulers follow the active view and are painted again when it moved.
    void RefreshRulers();
    // The design view of the active form window, where a data-pane line may be dropped.
    DesignViewWidget* ActiveDesignView() const;
    // The frame's active form window, whose view the rulers follow.
    FormWindowWidget* FrameFormWindow() const;
    static FormWindowWidget* FormWindowOf(const QMdiSubWindow* sub);
    // The frame's window went: this window closes and the program ends, once.
    void EndWithFrame();
    // The window of the frame's active child; nullptr when it has none.
    QMdiSubWindow* FrameActiveSubWindow() const;

    HWND frameHandle_;
    CMainFrame& frame_;
    QtUiHost& host_;
    int refresher_ = 0;
    std::map<UINT, QAbstractButton*> buttons_;
    std::map<UINT, QComboBox*> combos_;
    std::map<UINT, QLineEdit*> edits_;
    std::vector<std::pair<UINT, QLabel*>> statusPanes_;
    std::map<UINT, QDockWidget*> panes_;
    QMdiArea* mdi_;
    QDockWidget* jobDock_ = nullptr;
    JobTreeWidget* jobTree_ = nullptr;
    std::map<HWND, QPointer<QMdiSubWindow>> children_;
    bool activating_ = false;
    // Set while a click on a form window's tab is activating it.
    bool userPicksTab_ = false;
    // Panes that took their initial size once shown.
    std::set<UINT> sizedPanes_;
    QMenu* applicationMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    std::map<UINT, QAction*> actions_;
    std::function<void()> programEnd_;
    bool ended_ = false;
    std::vector<UserToolbar> builtToolbars_;
    std::vector<QToolBar*> userToolbars_;
    std::vector<std::pair<UINT, QAction*>> toolbarActions_;
    QPointer<ToolbarCustomizeDialog> customizeDialog_;
};

}  // namespace gui
