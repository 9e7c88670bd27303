/*
 * Ties one dialog control to one Qt widget. Refresh carries state, font and content from the
 * control to the widget; Act and ActOnControl carry input back through the runner. Handles are
 * kept instead of pointers and looked up at each use, so a control or dialog that has gone shows
 * up as null. A concrete binding must call SetWidget before Refresh can do anything.
 */
#include "gui/ControlBinding.h"

#include <cstring>

#include <QSignalBlocker>

#include "gui/BindingKinds.h"
#include "gui/ColourBindings.h"
#include "gui/QtFont.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogDriver.h"

namespace gui {

ControlBinding::ControlBinding(CWnd& control, CDialog& dialog, ActionRunner runner)
    : handle_(control.GetSafeHwnd()),
      dialogHandle_(dialog.GetSafeHwnd()),
      id_(control.GetDlgCtrlID()),
      runner_(std::move(runner))
{
}

ControlBinding::~ControlBinding() = default;

void ControlBinding::SetWidget(QWidget* widget)
{
    widget_ = widget;
    widget_->setObjectName(QStringLiteral("control-%1").arg(id_));
    widget_->setProperty("torvanisHandle", QVariant::fromValue<qulonglong>(handle_));
}

CWnd* ControlBinding::Control() const
{
    return CWnd::FromHandle(handle_);
}

CDialog* ControlBinding::Dialog() const
{
    return dynamic_cast<CDialog*>(CWnd::FromHandle(dialogHandle_));
}

void ControlBinding::Refresh()
{
    CWnd* control = Control();
    if (!widget_)
        return;
    if (!control) {
        widget_->hide();
        return;
    }
    // Setting the widget's values would otherwise emit its change signals, as if the user had made
    // the change.
    const QSignalBlocker quiet(widget_);
    ShowState(*control);
    ShowFont(*control);
    RefreshContent(*control);
}

void ControlBinding::ShowFont(CWnd& control)
{
    const LOGFONTW* font = control.GetFontSpec();
    // The same means equal bytes, or no font on either side. Going from a font to none counts as a
    // change.
    const bool same = font ? shownFont_ && std::memcmp(&*shownFont_, font, sizeof(LOGFONTW)) == 0 : !shownFont_;
    if (same)
        return;
    // A default font lets the widget inherit its dialog's again.
    widget_->setFont(font ? ToQFont(*font) : QFont());
    shownFont_ = font ? std::optional<LOGFONTW>(*font) : std::nullopt;
}

void ControlBinding::ShowState(CWnd& control)
{
    if (widget_->isEnabled() != control.IsWindowEnabled())
        widget_->setEnabled(control.IsWindowEnabled());
    // Hidden equal to shown means the two disagree. isHidden() reports the widget's own flag,
    // whereas isVisible() would also be false under a hidden parent.
    if (widget_->isHidden() == control.IsShown())
        widget_->setHidden(!control.IsShown());
}

void ControlBinding::Act(const std::function<void(platform::DialogDriver&)>& action)
{
    // Copies: the action may rebuild the dialog's widgets and end this binding.
    const HWND dialogHandle = dialogHandle_;
    const ActionRunner runner = runner_;
    runner([dialogHandle, action] {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(dialogHandle));
        if (!dialog)
            return;
        platform::DialogDriver driver(*dialog);
        action(driver);
    });
}

void ControlBinding::ActOnControl(const std::function<void(CWnd&)>& action)
{
    const HWND handle = handle_;
    const UINT id = id_;
    Act([handle, id, action](platform::DialogDriver& driver) {
        // Id 0 can't name one control, so the focus stays put. The control is looked up after the
        // focus change, in case that removed it.
        if (id != 0)
            driver.Focus(id);
        if (CWnd* control = CWnd::FromHandle(handle))
            action(*control);
    });
}

std::unique_ptr<ControlBinding> MakeBinding(CWnd& control, CDialog& dialog, ActionRunner runner, QWidget* parent)
{
    // The first factory to return a binding wins, so the order decides for a control that several
    // would accept.
    for (auto* make : {&MakeRichTextBinding, &MakeCalculatorBinding, &MakeColourBinding, &MakeColourStaticBinding, &MakeButtonBinding,
             &MakeTextBinding, &MakeListBinding, &MakeItemViewBinding, &MakeRangeBinding}) {
        if (auto binding = make(control, dialog, runner, parent))
            return binding;
    }
    return nullptr;
}

}  // namespace gui
