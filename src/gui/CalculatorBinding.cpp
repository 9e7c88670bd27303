// The calculator control: its display over a grid of its keys.

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "gui/BindingKinds.h"
#include "gui/QtText.h"
#include "platform/ui/CCalculatorCtrl.h"

namespace gui {
namespace {

// The number of keys in a row, and the number of columns the display spans.
constexpr int kCalculatorColumns = 4;

// The widget does no arithmetic: a key press goes to the control, and RefreshContent copies the
// control's display text back.
class CalculatorBinding : public ControlBinding {
public:
    // The display is created as a child of the panel in the initialiser list, so panel_ must stay
    // declared before display_.
    CalculatorBinding(CCalculatorCtrl& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), panel_(new QWidget(parent)), display_(new QLineEdit(panel_))
    {
        SetWidget(panel_);
        panel_->setObjectName(QStringLiteral("calculator"));
        auto* grid = new QGridLayout(panel_);
        grid->setContentsMargins(2, 2, 2, 2);
        grid->setSpacing(2);
        display_->setReadOnly(true);
        display_->setAlignment(Qt::AlignRight);
        grid->addWidget(display_, 0, 0, 1, kCalculatorColumns);
        int index = 0;
        for (const char16_t key : CCalculatorCtrl::kKeys) {
            auto* button = new QPushButton(ToQString(CCalculatorCtrl::KeyText(key)), panel_);
            // The name ends in the key's character code, so the key "7" would be
            // calculator-key-55.
            button->setObjectName(QStringLiteral("calculator-key-%1").arg(static_cast<int>(key)));
            // A click on a key leaves the Qt focus where it was.
            button->setFocusPolicy(Qt::NoFocus);
            button->setMinimumWidth(28);
            QObject::connect(button, &QPushButton::clicked, Guard(), [this, key] {
                ActOnControl([key](CWnd& c) { static_cast<CCalculatorCtrl&>(c).PressKey(key); });
            });
            // Row 0 belongs to the display. The key with index 5 lands in row 1 + 5 / 4 = 2,
            // column 5 % 4 = 1.
            grid->addWidget(button, 1 + index / kCalculatorColumns, index % kCalculatorColumns);
            ++index;
        }
        // The selector is the panel's object name, which keeps the border off the display and the
        // keys. Renaming the panel would lose the border.
        if (control.HasBorder())
            panel_->setStyleSheet(QStringLiteral("#calculator { border: 1px solid palette(mid); }"));
    }

private:
    void RefreshContent(CWnd& control) override
    {
        const QString text = ToQString(static_cast<CCalculatorCtrl&>(control).GetDisplay());
        if (display_->text() != text)
            display_->setText(text);
    }

    QWidget* panel_;
    QLineEdit* display_;
};

}  // namespace

// The cast tested here is what the static_casts in the binding rely on.
std::unique_ptr<ControlBinding> MakeCalculatorBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent)
{
    if (auto* calculator = dynamic_cast<CCalculatorCtrl*>(&control))
        return std::make_unique<CalculatorBinding>(*calculator, dialog, runner, parent);
    return nullptr;
}

}  // namespace gui
