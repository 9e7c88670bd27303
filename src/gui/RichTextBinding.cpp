// The rich-text editor control of a dialog: the editing widget over the
// control's own document, repainted whenever the dialog's content changes.

#include "gui/BindingKinds.h"
#include "gui/RichTextEditWidget.h"
#include "richtext/CTer.h"

namespace gui {
namespace {

constexpr int kVisibleRows = 8;

class RichTextBinding : public ControlBinding {
public:
    RichTextBinding(CTer& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), editor_(new RichTextEditWidget(control.Control(), parent))
    {
        SetWidget(editor_);
        editor_->setObjectName(QStringLiteral("rich-text-editor"));
        editor_->setAutoFillBackground(true);
        editor_->setFocusPolicy(Qt::StrongFocus);
        // The layout makes only list-like kinds tall; an editor needs rows.
        editor_->setMinimumHeight(editor_->fontMetrics().height() * kVisibleRows);
    }

private:
    void RefreshContent(CWnd&) override { editor_->update(); }

    RichTextEditWidget* editor_;
};

}  // namespace

std::unique_ptr<ControlBinding> MakeRichTextBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent)
{
    if (auto* editor = dynamic_cast<CTer*>(&control))
        return std::make_unique<RichTextBinding>(*editor, dialog, runner, parent);
    return nullptr;
}

}  // namespace gui
