/*
 * Shows a property sheet as a dialog with tabs, a stack of page panels and a row of buttons. The
 * sheet keeps the state: clicks and keys are sent to it through runner_, and Refresh copies its
 * caption, pages, active tab and buttons back into the widgets. The sheet is remembered by window
 * handle and looked up at each use, so a sheet that has gone turns these calls into no-ops.
 */
#include "gui/SheetWidget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "gui/DeferredDeletion.h"
#include "gui/QtText.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/Messages.h"

namespace gui {
namespace {

struct ButtonText {
    int id;
    const char* text;
};

// In the order they stand.
constexpr ButtonText kButtons[] = {
    {ID_WIZBACK, "< &Back"},
    {ID_WIZNEXT, "&Next >"},
    {ID_WIZFINISH, "Finish"},
    {IDOK, "OK"},
    {IDCANCEL, "Cancel"},
    {ID_APPLY_NOW, "&Apply"},
    {IDHELP, "Help"},
};

}  // namespace

SheetWidget::SheetWidget(CPropertySheet& sheet, ActionRunner runner, QWidget* parent)
    : QDialog(parent),
      sheetHandle_(sheet.GetSafeHwnd()),
      runner_(std::move(runner)),
      tabs_(new QTabBar(this)),
      pages_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("sheet"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(pages_, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    layout->addLayout(row);
    // Every possible button is made once, and RefreshButtons later hides those the sheet lacks.
    // AddButton appends to buttons_, which is why back() is the new one.
    for (const ButtonText& button : kButtons) {
        AddButton(button.id, QString::fromLatin1(button.text));
        row->addWidget(buttons_.back().second);
    }
    tabs_->setVisible(!sheet.IsWizard());
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        // The handle is copied so that the action does not need this widget when it runs; the
        // lookup inside copes with a sheet destroyed by then.
        const HWND handle = sheetHandle_;
        runner_([handle, index] {
            if (auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(handle)))
                sheet->SelectTab(index);
        });
    });
    Refresh();
}

CPropertySheet* SheetWidget::Sheet() const
{
    return dynamic_cast<CPropertySheet*>(CWnd::FromHandle(sheetHandle_));
}

void SheetWidget::AddButton(int id, const QString& text)
{
    auto* button = new QPushButton(text, this);
    // With auto-default on, a focused button would take Enter for itself before keyPressEvent
    // could choose one.
    button->setAutoDefault(false);
    button->setObjectName(QStringLiteral("sheet-button-%1").arg(id));
    QObject::connect(button, &QPushButton::clicked, this, [this, id] { Press(id); });
    buttons_.emplace_back(id, button);
}

QPushButton* SheetWidget::Button(int id) const
{
    for (const auto& [buttonId, button] : buttons_) {
        if (buttonId == id)
            return button;
    }
    return nullptr;
}

void SheetWidget::Press(int id)
{
    const HWND handle = sheetHandle_;
    runner_([handle, id] {
        if (auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(handle)))
            sheet->PressButton(id);
    });
}

ControlPanel* SheetWidget::ActivePanel() const
{
    return dynamic_cast<ControlPanel*>(pages_->currentWidget());
}

void SheetWidget::Refresh()
{
    CPropertySheet* sheet = Sheet();
    if (!sheet)
        return;
    const QString caption = ToQString(sheet->GetWindowText());
    if (windowTitle() != caption)
        setWindowTitle(caption);
    RefreshPages(*sheet);
    RefreshButtons(*sheet);
}

void SheetWidget::RefreshPages(CPropertySheet& sheet)
{
    // Adding, removing or selecting tabs here would emit currentChanged and send SelectTab back to
    // the sheet that is being copied.
    const QSignalBlocker quiet(tabs_);
    while (tabs_->count() > sheet.GetPageCount())
        tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < sheet.GetPageCount())
        tabs_->addTab(QString());
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        const QString text = WithoutMnemonic(sheet.GetPage(i)->Template().caption);
        if (tabs_->tabText(i) != text)
            tabs_->setTabText(i, text);
    }
    // Page windows come with their first activation and go with the sheet.
    for (auto it = panels_.begin(); it != panels_.end();) {
        // A handle that no longer resolves means the page's window is destroyed, so its panel goes
        // too. Deletion is deferred because one of the panel's own handlers may still be running.
        if (!CWnd::FromHandle(it->first)) {
            pages_->removeWidget(it->second);
            DeleteWhenHandlersReturn(it->second);
            it = panels_.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        CPropertyPage* page = sheet.GetPage(i);
        // A page not yet activated has no window and so no handle to key a panel by; a later
        // Refresh picks it up.
        if (page->IsWindow() && !panels_.count(page->GetSafeHwnd())) {
            auto* panel = new ControlPanel(*page, runner_, pages_);
            pages_->addWidget(panel);
            panels_[page->GetSafeHwnd()] = panel;
        }
    }
    for (const auto& [handle, panel] : panels_)
        panel->Refresh();
    if (CPropertyPage* active = sheet.GetActivePage(); active && panels_.count(active->GetSafeHwnd())) {
        ControlPanel* panel = panels_[active->GetSafeHwnd()];
        if (pages_->currentWidget() != panel)
            pages_->setCurrentWidget(panel);
        // Focus is followed only while this window is active, so a refresh in the background
        // leaves it alone.
        if (isActiveWindow())
            panel->FollowProgramFocus();
    }
    if (tabs_->currentIndex() != sheet.GetActiveIndex())
        tabs_->setCurrentIndex(sheet.GetActiveIndex());
}

void SheetWidget::RefreshButtons(CPropertySheet& sheet)
{
    for (const auto& [id, button] : buttons_) {
        button->setHidden(!sheet.HasButton(id));
        button->setEnabled(sheet.IsButtonEnabled(id));
        // An empty finish text keeps whatever label the button already has.
        if (id == ID_WIZFINISH && !sheet.GetFinishText().empty())
            button->setText(ToQString(sheet.GetFinishText()));
    }
}

void SheetWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const CPropertySheet* sheet = Sheet();
        if (!sheet)
            break;
        // The first of these that the sheet has is pressed: on a wizard page with both Next and
        // Finish, Enter means Finish.
        for (int id : {ID_WIZFINISH, ID_WIZNEXT, IDOK}) {
            if (sheet->HasButton(id)) {
                Press(id);
                break;
            }
        }
        break;
    }
    case Qt::Key_Escape:
        Press(IDCANCEL);
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

void SheetWidget::closeEvent(QCloseEvent* event)
{
    // The window does not close itself: the request becomes Cancel, and the sheet decides what
    // follows.
    event->ignore();
    Press(IDCANCEL);
}

// QDialog's own reject would hide the dialog without telling the sheet, so it is turned into
// Cancel as well.
void SheetWidget::reject()
{
    Press(IDCANCEL);
}

}  // namespace gui
