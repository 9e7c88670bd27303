// Statics with their own colours: a label that fills its background and
// draws its text in the colours the control holds.

#include <QLabel>
#include <QPalette>

#include "gui/BindingKinds.h"
#include "gui/QtText.h"
#include "platform/ui/CColorStatic.h"

namespace gui {
namespace {

QColor ColourStaticQColor(COLORREF ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }

class ColourStaticBinding : public ControlBinding {
public:
    ColourStaticBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), label_(new QLabel(parent))
    {
        SetWidget(label_);
        label_->setAlignment(Qt::AlignCenter);
        label_->setAutoFillBackground(true);
    }

private:
    void RefreshContent(CWnd& control) override
    {
        const auto& coloured = static_cast<const CColorStatic&>(control);
        QPalette palette = label_->palette();
        palette.setColor(QPalette::Window, ColourStaticQColor(coloured.BackgroundColor()));
        palette.setColor(QPalette::WindowText, ColourStaticQColor(coloured.TextColor()));
        label_->setPalette(palette);
        const QString text = WithoutMnemonic(control.GetWindowText());
        if (label_->text() != text)
            label_->setText(text);
    }

    QLabel* label_;
};

}  // namespace

std::unique_ptr<ControlBinding> MakeColourStaticBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent)
{
    if (!dynamic_cast<CColorStatic*>(&control))
        return nullptr;
    return std::make_unique<ColourStaticBinding>(control, dialog, runner, parent);
}

}  // namespace gui
