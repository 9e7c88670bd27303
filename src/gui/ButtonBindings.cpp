// Push, check and radio buttons, and group boxes.

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "gui/BindingKinds.h"
#include "gui/QtText.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CColorWell.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogDriver.h"

namespace gui {
namespace {

using platform::ControlKind;

// A colour well's button shows its colour as a swatch filling the button.
void ShowWellColour(QPushButton& push, COLORREF colour)
{
    const QSize size = (push.size() - QSize(8, 8)).expandedTo(QSize(4, 4));
    QPixmap swatch(size);
    swatch.fill(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    push.setIcon(QIcon(swatch));
    push.setIconSize(size);
}

class ButtonBinding : public ControlBinding {
public:
    ButtonBinding(CButton& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), kind_(control.Kind())
    {
        switch (kind_) {
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(parent);
            box->setTristate(control.HasOption(platform::ctl::ThreeState));
            button_ = box;
            break;
        }
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(parent);
            // The object clears the other buttons of its group.
            radio->setAutoExclusive(false);
            button_ = radio;
            break;
        }
        default: {
            auto* push = new QPushButton(parent);
            // Enter is the dialog's business, as the object decides the default.
            push->setAutoDefault(false);
            button_ = push;
            break;
        }
        }
        SetWidget(button_);
        QObject::connect(button_, &QAbstractButton::clicked, Guard(), [this] {
            Act([id = Id()](platform::DialogDriver& d) { d.Click(id); });
        });
    }

private:
    void RefreshContent(CWnd& control) override
    {
        auto& button = static_cast<CButton&>(control);
        const QString text = ToQString(button.GetWindowText());
        if (button_->text() != text) {
            button_->setText(text);
            // A caption wider than the template's box in this font is shown whole.
            if (kind_ == ControlKind::CheckBox || kind_ == ControlKind::RadioButton)
                button_->setMinimumWidth(std::max(button_->minimumWidth(), button_->sizeHint().width()));
        }
        if (auto* box = qobject_cast<QCheckBox*>(button_)) {
            const int check = button.GetCheck();
            box->setCheckState(check == 1 ? Qt::Checked : check == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        } else if (kind_ == ControlKind::RadioButton) {
            button_->setChecked(button.GetCheck() != 0);
        } else if (auto* push = qobject_cast<QPushButton*>(button_)) {
            const CDialog* dialog = Dialog();
            push->setDefault(button.IsDefault() || (dialog && Id() != 0 && dialog->GetDefID() == Id()));
            if (const auto* well = dynamic_cast<const CColorWell*>(&button))
                ShowWellColour(*push, well->Color());
        }
    }

    ControlKind kind_;
    QAbstractButton* button_ = nullptr;
};

// A group box holds the widgets of the controls inside it. Unlike Qt's, the
// object's disabled or hidden frame leaves those controls alone, so those
// states only grey the title or drop the frame.
class GroupBinding : public ControlBinding {
public:
    GroupBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), box_(new QGroupBox(parent))
    {
        SetWidget(box_);
    }

private:
    void ShowState(CWnd&) override {}
    void RefreshContent(CWnd& control) override
    {
        const QString title = control.IsShown() ? ToQString(control.GetWindowText()) : QString();
        if (box_->title() != title)
            box_->setTitle(title);
        box_->setFlat(!control.IsShown());
    }

    QGroupBox* box_;
};

}  // namespace

std::unique_ptr<ControlBinding> MakeButtonBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent)
{
    if (control.Kind() == ControlKind::GroupBox)
        return std::make_unique<GroupBinding>(control, dialog, runner, parent);
    auto* button = dynamic_cast<CButton*>(&control);
    if (!button)
        return nullptr;
    switch (control.Kind()) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return std::make_unique<ButtonBinding>(*button, dialog, runner, parent);
    default:
        return nullptr;
    }
}

}  // namespace gui
