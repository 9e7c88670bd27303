// Statics the program colours or paints: a label that fills its background
// and draws its text in the colours the control holds, and a picture of the
// pixels the program painted for the control.

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include "gui/BindingKinds.h"
#include "gui/QtText.h"
#include "platform/ui/CColorStatic.h"
#include "platform/ui/CDrawnPicture.h"

namespace gui {
namespace {

// A COLORREF holds red in its low byte: 0x0080FF gives red 255, green 128 and blue 0.
QColor ColourStaticQColor(COLORREF ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }

class ColourStaticBinding : public ControlBinding {
public:
    ColourStaticBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), label_(new QLabel(parent))
    {
        SetWidget(label_);
        label_->setAlignment(Qt::AlignCenter);
        // Without this the label would not paint its Window colour, and the background set in
        // RefreshContent would stay unseen.
        label_->setAutoFillBackground(true);
    }

private:
    void RefreshContent(CWnd& control) override
    {
        const auto& coloured = static_cast<const CColorStatic&>(control);
        // Starts from the label's own palette so that the roles not set here keep their colours.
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

// Shows the program's pixels unscaled from the top left corner.
class DrawnPictureBinding : public ControlBinding {
public:
    DrawnPictureBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), label_(new QLabel(parent))
    {
        SetWidget(label_);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

private:
    void RefreshContent(CWnd& control) override
    {
        const platform::PixelImage* picture = static_cast<const CDrawnPicture&>(control).Picture();
        // With no picture the label is emptied, or the previous one would stay on view.
        if (picture == nullptr || picture->IsEmpty()) {
            label_->clear();
            return;
        }
        // This QImage only wraps the control's pixels. The bytes per line are passed because a row
        // may be longer than its visible pixels, and RGB32 ignores the fourth byte of each pixel.
        const QImage image(reinterpret_cast<const uchar*>(picture->Bits()), picture->Width(), picture->Height(),
                           picture->BytesPerLine(), QImage::Format_RGB32);
        // The copy gives the image pixels of its own, so the pixmap doesn't hang on the control's
        // buffer, which may be repainted or released later.
        label_->setPixmap(QPixmap::fromImage(image.copy()));
    }

    QLabel* label_;
};

}  // namespace

// The casts tested here back the static_casts in both RefreshContent methods. Any other control
// gets nullptr, and MakeBinding goes on to the next factory.
std::unique_ptr<ControlBinding> MakeColourStaticBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent)
{
    if (dynamic_cast<CDrawnPicture*>(&control))
        return std::make_unique<DrawnPictureBinding>(control, dialog, runner, parent);
    if (!dynamic_cast<CColorStatic*>(&control))
        return nullptr;
    return std::make_unique<ColourStaticBinding>(control, dialog, runner, parent);
}

}  // namespace gui
