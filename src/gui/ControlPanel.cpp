/*
 * Turns a dialog's child windows into widgets and keeps the two in step. Build makes the bindings
 * and hands their widgets to the form layout; Refresh compares the live handles with those of the
 * last build, builds again on a difference, then lets each binding copy its control's state. The
 * dialog is kept as a handle and looked up on use, so a destroyed one yields an empty panel.
 */
#include "gui/ControlPanel.h"

#include <QVBoxLayout>

#include "gui/DeferredDeletion.h"
#include "gui/FormLayout.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/UiSession.h"

namespace gui {

ControlPanel::ControlPanel(CDialog& dialog, ActionRunner runner, QWidget* parent)
    : QWidget(parent), dialogHandle_(dialog.GetSafeHwnd()), runner_(std::move(runner))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setObjectName(QStringLiteral("panel-%1").arg(dialog.GetTemplateId()));
    // Build adds the body to layout(), so the layout has to be installed first.
    Build();
}

ControlPanel::~ControlPanel() = default;

CDialog* ControlPanel::Dialog() const
{
    return dynamic_cast<CDialog*>(CWnd::FromHandle(dialogHandle_));
}

std::vector<HWND> ControlPanel::CurrentControls() const
{
    std::vector<HWND> handles;
    if (const CDialog* dialog = Dialog()) {
        for (const CWnd* child : dialog->Children()) {
            // A property sheet's pages are children of the sheet, not controls.
            if (!dynamic_cast<const CDialog*>(child))
                handles.push_back(child->GetSafeHwnd());
        }
    }
    return handles;
}

void ControlPanel::Build()
{
    // Replaced widgets go with their bindings; the old body is deleted later
    // since a signal of one of its widgets may be running this.
    bindings_.clear();
    if (body_) {
        body_->hide();
        DeleteWhenHandlersReturn(body_);
    }
    body_ = new QWidget(this);
    layout()->addWidget(body_);
    // Every handle is recorded, even one that gets no binding below; otherwise Refresh would see a
    // difference each time and rebuild endlessly.
    built_ = CurrentControls();
    CDialog* dialog = Dialog();
    if (!dialog)
        return;
    std::vector<LayoutItem> items;
    for (HWND handle : built_) {
        CWnd* control = CWnd::FromHandle(handle);
        auto binding = MakeBinding(*control, *dialog, runner_, body_);
        if (!binding)
            continue;
        items.push_back({control->GetWindowRect(), control->Kind(), control->GetDlgCtrlID(), control->GetOptions(),
            binding->Widget()});
        bindings_.push_back(std::move(binding));
    }
    LayOutControls(*body_, items);
}

void ControlPanel::Refresh()
{
    // Order counts too: handles {A, B} turned into {B, A} also cause a rebuild.
    if (CurrentControls() != built_)
        Build();
    for (const auto& binding : bindings_)
        binding->Refresh();
}

QWidget* ControlPanel::WidgetOf(UINT id) const
{
    // When several controls share an id, the first in child order is returned.
    for (const auto& binding : bindings_) {
        if (binding->Id() == id)
            return binding->Widget();
    }
    return nullptr;
}

void ControlPanel::FollowProgramFocus()
{
    const platform::UiSession* session = platform::UiSession::CurrentOrNull();
    if (!session)
        return;
    for (const auto& binding : bindings_) {
        QWidget* widget = binding->Widget();
        // A widget that already has the focus is left alone, so repeated calls raise no further
        // focus events.
        if (binding->Handle() == session->Focus() && widget && !widget->hasFocus() && widget->isVisible())
            widget->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace gui
