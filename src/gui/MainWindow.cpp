#include "gui/MainWindow.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CMainFrameSettingsPanes.h"
#include "app/FrameCommandIds.h"
#include "app/FrameMessages.h"
#include "gui/DataPaneWidget.h"
#include "gui/DeferredDeletion.h"
#include "gui/DesignViewWidget.h"
#include "gui/FormWindowWidget.h"
#include "gui/JobTreeWidget.h"
#include "gui/QtText.h"
#include "gui/QtUiHost.h"
#include "gui/RibbonLayout.h"
#include "gui/RulerWidget.h"
#include "gui/RunLogViewer.h"
#include "gui/ThemeIcons.h"
#include "gui/ToolbarCustomizeDialog.h"
#include "data/JobWindowState.h"
#include "platform/ui/CView.h"
#include "platform/ui/Messages.h"

namespace gui {
namespace {

constexpr int kRibbonIconSize = 24;

// A label of more than one word stands on two lines, split at the space
// nearest its middle: the buttons stay narrow enough that a window 1200
// pixels wide shows every label whole.
QString RibbonButtonText(const QString& label)
{
    if (label.contains(QLatin1Char('\n')))
        return label;
    const qsizetype middle = label.size() / 2;
    qsizetype split = -1;
    for (qsizetype i = 0; i < label.size(); ++i)
        if (label[i] == QLatin1Char(' ') && (split < 0 || std::abs(i - middle) < std::abs(split - middle)))
            split = i;
    if (split < 0)
        return label;
    QString wrapped = label;
    wrapped[split] = QLatin1Char('\n');
    return wrapped;
}

Qt::DockWidgetAreas AreasOf(uint32_t sides)
{
    Qt::DockWidgetAreas areas;
    if (sides & DockLeft)
        areas |= Qt::LeftDockWidgetArea;
    if (sides & DockRight)
        areas |= Qt::RightDockWidgetArea;
    if (sides & DockTop)
        areas |= Qt::TopDockWidgetArea;
    if (sides & DockBottom)
        areas |= Qt::BottomDockWidgetArea;
    return areas;
}

Qt::DockWidgetArea AreaOf(DockSide side)
{
    switch (side) {
    case DockRight:
        return Qt::RightDockWidgetArea;
    case DockTop:
        return Qt::TopDockWidgetArea;
    case DockBottom:
        return Qt::BottomDockWidgetArea;
    default:
        return Qt::LeftDockWidgetArea;
    }
}

// The close box of a form window asks its child frame, which decides.
class ChildCloseFilter : public QObject {
public:
    ChildCloseFilter(HWND child, QtUiHost& host, QObject* parent) : QObject(parent), child_(child), host_(host) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !CWnd::FromHandle(child_))
            return false;
        const HWND child = child_;
        host_.RunUserAction([child] {
            if (CWnd* frame = CWnd::FromHandle(child))
                frame->SendMessage(WM_CLOSE);
        });
        event->ignore();
        return true;
    }

private:
    HWND child_;
    QtUiHost& host_;
};

}  // namespace

MainWindow::MainWindow(CMainFrame& frame, QtUiHost& host)
    : frameHandle_(frame.GetSafeHwnd()), frame_(frame), host_(host), mdi_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("main-window"));
    mdi_->setViewMode(QMdiArea::TabbedView);
    mdi_->setTabsClosable(true);
    mdi_->setDocumentMode(true);
    setCentralWidget(mdi_);
    BuildRibbon();
    ShowRunLogsInWindow(frame_);
    for (const ::StatusPane& pane : frame.m_StatusBar.panes) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("status-pane-%1").arg(pane.id));
        if (pane.width > 0)
            label->setMinimumWidth(pane.width);
        // Pane 0 takes the remaining width; the others stand at the right.
        if (statusPanes_.empty())
            statusBar()->addWidget(label, 1);
        else
            statusBar()->addPermanentWidget(label);
        statusPanes_.emplace_back(pane.id, label);
    }
    BuildPanes();
    // Made before the layout is restored, which places them.
    RebuildUserToolbars();
    frame_.m_ToolbarCustomizer = [this] { ShowCustomizeDialog(); };
    RestorePaneLayout();
    // The desktop session ends: the layout is kept and the frame told.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        SavePaneLayout();
        const HWND frameHandle = frameHandle_;
        host_.RunUserAction([frameHandle] {
            if (CWnd* frame = CWnd::FromHandle(frameHandle))
                frame->SendMessage(WM_ENDSESSION, 1);
        });
    });
    // Only the user's choice of a tab reaches the frame: Qt also activates
    // a window it adds or shows, or when the main window is activated,
    // where the frame's own choice (a job's first form) must stay in front.
    if (auto* tabs = mdi_->findChild<QTabBar*>()) {
        QObject::connect(tabs, &QTabBar::tabBarClicked, this, [this] {
            userPicksTab_ = true;
            QTimer::singleShot(0, this, [this] { userPicksTab_ = false; });
        });
    }
    QObject::connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (!window || !std::exchange(userPicksTab_, false)) {
            // The frame's active form is put in front again.
            QTimer::singleShot(0, this, [this] { Refresh(); });
            return;
        }
        for (const auto& [handle, sub] : children_) {
            if (sub == window) {
                const HWND frameHandle = frameHandle_;
                const HWND childHandle = handle;
                // Qt is activating this window: the refresh after the action must not activate another.
                const bool wasActivating = std::exchange(activating_, true);
                host_.RunUserAction([frameHandle, childHandle] {
                    auto* main = dynamic_cast<CMainFrame*>(CWnd::FromHandle(frameHandle));
                    auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(childHandle));
                    if (!main || !child)
                        return;
                    main->MDIActivate(child);
                    // The frame hears which tab the user chose, as from the framework's tab control.
                    const auto& tabs = main->m_MdiTabs;
                    const auto found = std::find(tabs.begin(), tabs.end(), child);
                    if (found != tabs.end())
                        main->SendMessage(kActiveTabChangedMessage, static_cast<WPARAM>(found - tabs.begin()),
                            static_cast<LPARAM>(tabs.size()));
                });
                activating_ = wasActivating;
            }
        }
    });
    const CRect rect = frame.GetWindowRect();
    if (rect.Width() > 0 && rect.Height() > 0)
        setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    else
        resize(1200, 800);
    host_.SetMainWidget(this);
    refresher_ = host_.AddRefresher([this] { Refresh(); });
    Refresh();
}

MainWindow::~MainWindow()
{
    StopShowingRunLogs(frame_);
    if (CWnd::FromHandle(frameHandle_))
        frame_.m_ToolbarCustomizer = nullptr;
    host_.RemoveRefresher(refresher_);
    host_.SetMainWidget(nullptr);
}

void MainWindow::BuildRibbon()
{
    auto* ribbon = new QTabWidget(this);
    ribbon->setObjectName(QStringLiteral("ribbon"));
    ribbon->setDocumentMode(true);
    for (const RibbonCategory& category : RibbonCategories()) {
        auto* page = new QWidget(ribbon);
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(4, 2, 4, 2);
        for (const RibbonGroup& group : category.groups) {
            auto* box = new QGroupBox(ToQString(group.caption), page);
            auto* line = new QHBoxLayout(box);
            line->setContentsMargins(4, 2, 4, 2);
            // A group's edit boxes stand two to a column, so that each keeps
            // the width of its value.
            QGridLayout* editGrid = nullptr;
            int editCount = 0;
            for (const RibbonElement& element : group.elements) {
                if (element.kind == RibbonElementKind::Combo) {
                    auto* combo = new QComboBox(box);
                    combo->setObjectName(QStringLiteral("ribbon-%1").arg(element.id));
                    combo->setEditable(true);
                    combo->setInsertPolicy(QComboBox::NoInsert);
                    combo->setToolTip(ToQString(element.label));
                    // Wide enough for a family's name in the box and in its list;
                    // filled after the window shows, it would not grow by itself.
                    const int characters = element.id == ID_SELECT_FONT_SIZE ? 4 : 18;
                    combo->setMinimumContentsLength(characters);
                    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                    combo->view()->setMinimumWidth(
                        combo->fontMetrics().horizontalAdvance(QLatin1Char('x')) * characters * 3 / 2);
                    // A ribbon wider than the window squeezes its elements; the
                    // boxes keep room for their text.
                    combo->setMinimumWidth(combo->minimumSizeHint().width());
                    const UINT id = element.id;
                    const auto choose = [this, id](const QString& text) {
                        if (RibbonComboBox* model = frame_.m_Ribbon.FindCombo(id))
                            model->text = FromQString(text);
                        SendCommand(id);
                    };
                    QObject::connect(combo, &QComboBox::textActivated, this, choose);
                    QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                        [combo, choose] { choose(combo->currentText()); });
                    line->addWidget(combo);
                    combos_[element.id] = combo;
                    continue;
                }
                if (element.kind == RibbonElementKind::Edit) {
                    auto* edit = new QLineEdit(box);
                    edit->setObjectName(QStringLiteral("ribbon-%1").arg(element.id));
                    edit->setPlaceholderText(ToQString(element.label));
                    edit->setToolTip(ToQString(element.label));
                    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000.000")));
                    const UINT id = element.id;
                    QObject::connect(edit, &QLineEdit::editingFinished, this, [this, edit, id] {
                        // Leaving a box the user did not change sends nothing.
                        if (!edit->isModified())
                            return;
                        edit->setModified(false);
                        if (RibbonEditBox* model = frame_.m_Ribbon.FindEdit(id))
                            model->text = FromQString(edit->text());
                        SendCommand(id);
                    });
                    if (!editGrid) {
                        editGrid = new QGridLayout;
                        line->addLayout(editGrid);
                    }
                    editGrid->addWidget(edit, editCount % 2, editCount / 2);
                    ++editCount;
                    edits_[element.id] = edit;
                    continue;
                }
                auto* button = new QToolButton(box);
                button->setObjectName(QStringLiteral("ribbon-%1").arg(element.id));
                button->setText(RibbonButtonText(ToQString(element.label)));
                button->setToolTip(ToQString(element.label));
                // Never narrower than its label: a squeezed button would cut it.
                button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
                if (const QIcon icon = ThemeIcon(element.icon); !icon.isNull()) {
                    button->setIcon(icon);
                    button->setIconSize(QSize(kRibbonIconSize, kRibbonIconSize));
                    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                } else {
                    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
                }
                button->setCheckable(element.kind == RibbonElementKind::Toggle);
                const UINT id = element.id;
                const bool split = !element.menu.empty() && element.kind == RibbonElementKind::Toggle;
                if (!element.menu.empty()) {
                    button->setMenu(BuildRibbonMenu(element.menu, *button));
                    button->setPopupMode(split ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
                }
                if (element.menu.empty() || split) {
                    // The check shown is the update handler's, not the button's own.
                    QObject::connect(button, &QToolButton::clicked, this, [this, id] { SendCommand(id); });
                }
                line->addWidget(button);
                buttons_[element.id] = button;
            }
            row->addWidget(box);
        }
        row->addStretch();
        ribbon->addTab(page, ToQString(category.caption));
    }
    BuildApplicationMenu(*ribbon);
    BuildKeySequences();
    setMenuWidget(ribbon);
}

void MainWindow::BuildPanes()
{
    // The rulers are no panes of their own: each form window holds its pair.
    for (const DockingPane* pane : {&frame_.m_DataPane}) {
        auto* dock = new QDockWidget(ToQString(pane->caption), this);
        dock->setObjectName(QStringLiteral("pane-%1").arg(pane->id));
        dock->setWidget(new DataPaneWidget(frame_.m_DataWnd, host_.Runner(), [this] { return ActiveDesignView(); },
                                           dock));
        QDockWidget::DockWidgetFeatures features;
        if (pane->canFloat)
            features |= QDockWidget::DockWidgetFloatable;
        if (pane->canClose)
            features |= QDockWidget::DockWidgetClosable;
        if (pane->dockingEnabled)
            features |= QDockWidget::DockWidgetMovable;
        dock->setFeatures(features);
        dock->setAllowedAreas(AreasOf(pane->allowedSides));
        addDockWidget(AreaOf(pane->side), dock);
        const bool across = pane->side == DockLeft || pane->side == DockRight;
        if (pane->initialSize.cx > 0 && pane->initialSize.cy > 0)
            resizeDocks({dock}, {across ? pane->initialSize.cx : pane->initialSize.cy},
                across ? Qt::Horizontal : Qt::Vertical);
        panes_[pane->id] = dock;
    }
    jobDock_ = new QDockWidget(this);
    jobDock_->setObjectName(QStringLiteral("job-window"));
    jobDock_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    jobTree_ = new JobTreeWidget(frame_.m_Workspace.m_JobWindow, host_.Runner(), jobDock_);
    jobDock_->setWidget(jobTree_);
    addDockWidget(Qt::LeftDockWidgetArea, jobDock_);
    jobDock_->hide();
}

namespace {

constexpr int kJobTreeWidth = 220;

}  // namespace

void MainWindow::RefreshJobTree()
{
    const JobWindowState& window = frame_.m_Workspace.m_JobWindow;
    const bool shown = window.job && !window.tree.IsEmpty();
    if (jobDock_->isHidden() == shown) {
        jobDock_->setHidden(!shown);
        // Wide enough for the form names when it comes into view.
        if (shown)
            resizeDocks({jobDock_}, {kJobTreeWidth}, Qt::Horizontal);
    }
    const QString title = ToQString(window.jobName);
    if (jobDock_->windowTitle() != title)
        jobDock_->setWindowTitle(title);
    jobTree_->Refresh();
}

void MainWindow::SendCommand(UINT id)
{
    const HWND handle = frameHandle_;
    host_.RunUserAction([handle, id] {
        if (CWnd* frame = CWnd::FromHandle(handle))
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
}

void MainWindow::Refresh()
{
    if (!CWnd::FromHandle(frameHandle_)) {
        EndWithFrame();
        return;
    }
    RefreshTitle();
    RefreshRibbon();
    RefreshUserToolbars();
    RefreshCommandActions();
    RefreshStatusBar();
    RefreshPane(frame_.m_DataPane);
    RefreshJobTree();
    RefreshChildren();
    RefreshRulers();
}

void MainWindow::RefreshRibbon()
{
    for (const auto& [id, button] : buttons_) {
        const CCmdUI state = frame_.UpdateCommand(id);
        if (button->isEnabled() != state.IsEnabled())
            button->setEnabled(state.IsEnabled());
        if (button->isCheckable() && button->isChecked() != (state.GetCheck() != 0))
            button->setChecked(state.GetCheck() != 0);
        if (state.GetText()) {
            const QString text = RibbonButtonText(ToQString(*state.GetText()));
            if (button->text() != text)
                button->setText(text);
        }
    }
    for (const auto& [id, combo] : combos_) {
        const CCmdUI state = frame_.UpdateCommand(id);
        combo->setEnabled(state.IsEnabled());
        const RibbonComboBox* model = frame_.m_Ribbon.FindCombo(id);
        if (!model)
            continue;
        const QSignalBlocker quiet(combo);
        QStringList items;
        for (const CString& item : model->items)
            items << ToQString(item);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        if (!combo->lineEdit()->hasFocus() && combo->currentText() != ToQString(model->text))
            combo->setEditText(ToQString(model->text));
    }
    for (const auto& [id, edit] : edits_) {
        const CCmdUI state = frame_.UpdateCommand(id);
        if (edit->isEnabled() != state.IsEnabled())
            edit->setEnabled(state.IsEnabled());
        const RibbonEditBox* model = frame_.m_Ribbon.FindEdit(id);
        const QString text = model ? ToQString(model->text) : QString();
        // What the user is typing is left alone until it is sent.
        if (!edit->hasFocus() && edit->text() != text) {
            const QSignalBlocker quiet(edit);
            edit->setText(text);
        }
    }
}

void MainWindow::RefreshStatusBar()
{
    // The panes' update handlers run as the frame's idle time runs them.
    frame_.UpdateCommandUINow();
    for (const auto& [id, label] : statusPanes_) {
        const ::StatusPane* pane = frame_.m_StatusBar.FindPane(id);
        const QString text = pane ? ToQString(pane->text) : QString();
        if (label->text() != text)
            label->setText(text);
    }
}

FormWindowWidget* MainWindow::FormWindowOf(const QMdiSubWindow* sub)
{
    return sub ? dynamic_cast<FormWindowWidget*>(sub->widget()) : nullptr;
}

DesignViewWidget* MainWindow::ActiveDesignView() const
{
    const FormWindowWidget* form = FormWindowOf(mdi_->activeSubWindow());
    return form ? &form->Design() : nullptr;
}

void MainWindow::RefreshPane(const DockingPane& pane)
{
    QDockWidget* dock = Pane(pane.id);
    if (!dock)
        return;
    if (dock->isHidden() == pane.visible)
        dock->setHidden(!pane.visible);
    // A pane made while hidden takes its size when it first shows.
    const bool across = pane.side == DockLeft || pane.side == DockRight;
    const int size = across ? pane.initialSize.cx : pane.initialSize.cy;
    if (dock->isVisible() && !dock->isFloating() && size > 0 && !sizedPanes_.count(pane.id)) {
        sizedPanes_.insert(pane.id);
        resizeDocks({dock}, {size}, across ? Qt::Horizontal : Qt::Vertical);
    }
    // A side command moves the pane.
    if (dockWidgetArea(dock) != AreaOf(pane.side) && !dock->isFloating())
        addDockWidget(AreaOf(pane.side), dock);
    if (pane.needsRedraw && dock->widget()) {
        dock->widget()->update();
        if (&pane == &frame_.m_DataPane)
            frame_.m_DataPane.needsRedraw = false;
    }
    const QString caption = ToQString(pane.caption);
    if (dock->windowTitle() != caption)
        dock->setWindowTitle(caption);
}

void MainWindow::RefreshRulers()
{
    const FormWindowWidget::RulerPlaces places{
        frame_.m_HorizontalRuler.visible, frame_.m_HorizontalRuler.side == DockBottom,
        frame_.m_VerticalRuler.visible, frame_.m_VerticalRuler.side == DockRight};
    for (const auto& [handle, sub] : children_)
        if (FormWindowWidget* form = FormWindowOf(sub))
            form->PlaceRulers(places);
    // The rulers follow the frame's active view. Where the view's client
    // area begins, in each ruler's pixels: none while they lie along it.
    FormWindowWidget* active = FrameFormWindow();
    int acrossOffset = 0, downOffset = 0;
    if (active) {
        const QPoint origin = active->Design().mapToGlobal(QPoint(0, 0));
        acrossOffset = origin.x() - active->AcrossRuler().mapToGlobal(QPoint(0, 0)).x();
        downOffset = origin.y() - active->DownRuler().mapToGlobal(QPoint(0, 0)).y();
    }
    bool changed = false;
    host_.Runner()([&] { changed = frame_.UpdateRulers(acrossOffset, downOffset); });
    const bool redraw = frame_.m_HorizontalRuler.needsRedraw || frame_.m_VerticalRuler.needsRedraw;
    frame_.m_HorizontalRuler.needsRedraw = false;
    frame_.m_VerticalRuler.needsRedraw = false;
    if ((changed || redraw) && active) {
        active->AcrossRuler().update();
        active->DownRuler().update();
    }
}

FormWindowWidget* MainWindow::FrameFormWindow() const
{
    // The window's active form may lag behind the frame's (no focus yet).
    CView* active = nullptr;
    frame_.GetActiveDocAndView(&active);
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (FormWindowWidget* form = FormWindowOf(sub); form && form->Design().View() == active)
            return form;
    return FormWindowOf(mdi_->activeSubWindow());
}

RulerWidget* MainWindow::Ruler(UINT id) const
{
    FormWindowWidget* form = FrameFormWindow();
    if (!form)
        return nullptr;
    if (id == frame_.m_HorizontalRuler.id)
        return &form->AcrossRuler();
    if (id == frame_.m_VerticalRuler.id)
        return &form->DownRuler();
    return nullptr;
}

void MainWindow::RefreshChildren()
{
    for (auto it = children_.begin(); it != children_.end();) {
        const bool open = CWnd::FromHandle(it->first) != nullptr;
        if (!open || !it->second) {
            // Its tab goes at once; the window itself waits until no handler
            // of it runs.
            if (it->second) {
                mdi_->removeSubWindow(it->second);
                it->second->hide();
                DeleteWhenHandlersReturn(it->second);
            }
            it = children_.erase(it);
        } else {
            ++it;
        }
    }
    for (CChildFrame* child : frame_.m_MdiTabs) {
        if (!child || !child->IsWindow() || children_.count(child->GetSafeHwnd()))
            continue;
        QWidget* content = nullptr;
        if (CView* view = child->GetActiveView())
            content = new FormWindowWidget(*view, frame_.m_HorizontalRulerBar, frame_.m_VerticalRulerBar,
                                           host_.Runner(), [this](UINT id) { SendCommand(id); });
        else
            content = new QLabel;
        // Qt makes a window it adds the active one: the frame, not Qt, chose
        // which form is in front (a job's first), and it is put there below.
        const QSignalBlocker quiet(mdi_);
        QMdiSubWindow* sub = mdi_->addSubWindow(content);
        sub->setObjectName(QStringLiteral("child-%1").arg(child->GetSafeHwnd()));
        sub->installEventFilter(new ChildCloseFilter(child->GetSafeHwnd(), host_, sub));
        // The window's own keys close and move its forms: the sub-window's
        // menu keeps its items without keys of their own.
        if (QMenu* menu = sub->systemMenu())
            for (QAction* item : menu->actions())
                item->setShortcuts({});
        sub->showMaximized();
        children_[child->GetSafeHwnd()] = sub;
    }
    for (const auto& [handle, sub] : children_) {
        const QString title = ToQString(CWnd::FromHandle(handle)->GetWindowText());
        if (sub->windowTitle() != title)
            sub->setWindowTitle(title);
        if (FormWindowWidget* form = FormWindowOf(sub))
            form->Design().RepaintInvalidated();
    }
    // The frame's active child (chosen by the program or its windows dialog) is the one in front.
    // Not inside a refresh: activation resizes the views, whose actions refresh again.
    if (QMdiSubWindow* sub = FrameActiveSubWindow(); sub && mdi_->currentSubWindow() != sub && !activating_) {
        activating_ = true;
        // The frame's choice when the activation runs holds: a tab the user
        // picks meanwhile (whose view's resize refreshed before the frame
        // heard of it) must not be undone by the choice seen here.
        QTimer::singleShot(0, this, [this] {
            if (QMdiSubWindow* chosen = FrameActiveSubWindow(); chosen && mdi_->currentSubWindow() != chosen) {
                const QSignalBlocker quiet(mdi_);
                mdi_->setActiveSubWindow(chosen);
            }
            activating_ = false;
        });
    }
}

QMdiSubWindow* MainWindow::FrameActiveSubWindow() const
{
    const CMDIChildWnd* active = frame_.MDIGetActive();
    if (!active)
        return nullptr;
    const auto found = children_.find(active->GetSafeHwnd());
    return found != children_.end() ? found->second.data() : nullptr;
}

QAbstractButton* MainWindow::RibbonButton(UINT id) const
{
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

QComboBox* MainWindow::RibbonCombo(UINT id) const
{
    const auto it = combos_.find(id);
    return it == combos_.end() ? nullptr : it->second;
}

QLineEdit* MainWindow::RibbonEdit(UINT id) const
{
    const auto it = edits_.find(id);
    return it == edits_.end() ? nullptr : it->second;
}

QLabel* MainWindow::StatusPane(UINT id) const
{
    for (const auto& [paneId, label] : statusPanes_) {
        if (paneId == id)
            return label;
    }
    return nullptr;
}

QDockWidget* MainWindow::Pane(UINT id) const
{
    const auto it = panes_.find(id);
    return it == panes_.end() ? nullptr : it->second;
}

namespace {
// Layouts saved by another arrangement of panes are not restored.
constexpr int kPaneLayoutVersion = 2;
}  // namespace

void MainWindow::RestorePaneLayout()
{
    if (const auto layout = GetSavedPaneLayout(frame_))
        restoreState(QByteArray(reinterpret_cast<const char*>(layout->data()), static_cast<qsizetype>(layout->size())),
            kPaneLayoutVersion);
    // What the frame decides after the restore (the data pane hidden again,
    // the rulers on their sides) the next refresh shows.
}

void MainWindow::SavePaneLayout()
{
    if (!CWnd::FromHandle(frameHandle_))
        return;
    const QByteArray state = saveState(kPaneLayoutVersion);
    const auto* bytes = reinterpret_cast<const uint8_t*>(state.constData());
    SetSavedPaneLayout(frame_, std::span<const uint8_t>(bytes, static_cast<std::size_t>(state.size())));
}

void MainWindow::EndWithFrame()
{
    if (std::exchange(ended_, true))
        return;
    // The customisation dialog works on the frame, which is gone.
    if (customizeDialog_)
        customizeDialog_->close();
    // Not inside the action that closed the frame: the window goes once it is done.
    QTimer::singleShot(0, this, [this] {
        close();
        if (programEnd_)
            programEnd_();
        else
            QCoreApplication::quit();
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    const HWND handle = frameHandle_;
    SavePaneLayout();
    if (CWnd::FromHandle(handle)) {
        host_.RunUserAction([handle] {
            if (CWnd* frame = CWnd::FromHandle(handle))
                frame->SendMessage(WM_CLOSE);
        });
    }
    if (CWnd::FromHandle(handle))
        event->ignore();  // the frame stays open
    else
        event->accept();
}

}  // namespace gui
