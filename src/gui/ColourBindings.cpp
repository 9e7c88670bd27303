/*
 * Paints three kinds of colour control with QPainter and passes the input that two of them take
 * back to the program. Each binding creates one widget, which keeps the control's handle instead
 * of its colours or a pointer. Every paint looks the control up again and draws nothing if it is
 * gone or of another type, so a refresh need only ask for a repaint. Input runs from the widget
 * through a callback into the binding, and from there through ActOnControl or Act to the control
 * or its dialog.
 */
#include "gui/ColourBindings.h"

#include <algorithm>
#include <functional>

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QWidget>

#include "colours/SystemColourTable.h"
#include "colours/ui/CFOColorButton.h"
#include "colours/ui/CFODropPaletteWnd.h"
#include "colours/ui/CFOImageStatic.h"
#include "gui/DialogPictures.h"
#include "gui/QtText.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace gui {
namespace {

// Red is in the low byte and blue in the third, the reverse of Qt's own packed colours: 0x0000FF
// is pure red and 0xFF0000 pure blue.
QColor FromColourRef(uint32_t ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }

// A 3D rectangle: one colour on the top and left edges, another on the bottom and right.
void Draw3dRect(QPainter& p, const QRect& r, uint32_t topLeft, uint32_t bottomRight)
{
    p.setPen(FromColourRef(topLeft));
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    // Drawn second, so the top right and bottom left corner pixels take this colour.
    p.setPen(FromColourRef(bottomRight));
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

// The points are not closed by repeating the first one, as drawPolygon joins the last to it.
QPolygon HexagonPolygon(const PaletteCell& cell)
{
    QPolygon polygon;
    for (const POINT& p : cell.points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

// A RECT's right and bottom lie just outside it, while QRect's corners are both inside, hence the
// - 1. A RECT from 0 to 10 becomes 0 to 9, still 10 pixels wide.
QRect FromRect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

void PaintPaletteCell(QPainter& p, const PaletteCell& cell, const SystemColourTable& colours)
{
    if (cell.hexagon) {
        p.setPen(Qt::NoPen);
        p.setBrush(FromColourRef(cell.color));
        p.drawPolygon(HexagonPolygon(cell));
        return;
    }
    if (cell.rect.right <= cell.rect.left)
        return;  // the shapeless cell
    // The border is a margin left in the face colour. A cell from 0 to 20 with a border of 2 is
    // filled from pixel 2 to 17.
    const QRect inner = FromRect(cell.rect).adjusted(cell.border, cell.border, -cell.border, -cell.border);
    p.fillRect(inner, FromColourRef(cell.color));
    p.setBrush(Qt::NoBrush);
    p.setPen(FromColourRef(colours.shadow));
    // With this pen drawRect reaches one pixel further right and down than the fill, so the
    // outline encloses the colour on those two sides and covers its edge on the others.
    p.drawRect(inner);
}

// Uses a white and a black line together so that the mark shows on dark and light colours alike.
// It must be painted after all the cells, because it reaches over the selected cell's edge.
void PaintPaletteSelection(QPainter& p, const PaletteCell& cell)
{
    p.setBrush(Qt::NoBrush);
    if (cell.hexagon) {
        const QPolygon polygon = HexagonPolygon(cell);
        // The wide white line goes first and the narrower black one over its middle, leaving white
        // on both sides.
        p.setPen(QPen(Qt::white, 3));
        p.drawPolygon(polygon);
        // On a white cell the white line can't be told from the fill, so the black one is made
        // thicker.
        p.setPen(QPen(Qt::black, cell.color == 0xFFFFFF ? 2 : 1));
        p.drawPolygon(polygon);
        return;
    }
    const QRect r = FromRect(cell.rect);
    p.setPen(QPen(Qt::white, 2));
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r.adjusted(-1, -1, 1, 1));
}

// Reads its control afresh on every paint and hands input to the binding.
class HoneycombWidget : public QWidget {
public:
    using Input = std::function<void(QMouseEvent::Type, int, int)>;
    using Keys = std::function<void(unsigned)>;

    // The area's right and bottom serve as width and height, so the cells' coordinates are the
    // widget's own, and painting and mouse input need no conversion. The size is set just once,
    // here. Strong focus lets the arrow keys reach the widget after a click or by Tab.
    HoneycombWidget(HWND handle, Input input, Keys keys, QWidget* parent)
        : QWidget(parent), handle_(handle), input_(std::move(input)), keys_(std::move(keys))
    {
        setFocusPolicy(Qt::StrongFocus);
        if (const CFODropPaletteWnd* window = Palette())
            setFixedSize(window->Palette().Area().right, window->Palette().Area().bottom);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const CFODropPaletteWnd* window = Palette();
        if (!window)
            return;
        const HoneycombPalette& palette = window->Palette();
        const SystemColourTable& colours = CurrentSystemColours();
        QPainter p(this);
        p.fillRect(rect(), FromColourRef(colours.face));
        const QRect outer = rect();
        // The two rectangles have their colours swapped: the outer edge looks sunken and the one
        // inside it raised, which together make a ridge around the palette.
        Draw3dRect(p, outer, colours.shadow, colours.highlight);
        Draw3dRect(p, outer.adjusted(1, 1, -1, -1), colours.highlight, colours.shadow);
        for (const PaletteCell& cell : palette.Cells())
            PaintPaletteCell(p, cell, colours);
        // It is the optional that is tested, not the index, so cell 0 can be the selected one.
        if (const std::optional<int> selected = palette.SelectedCell())
            PaintPaletteSelection(p, palette.Cells()[static_cast<size_t>(*selected)]);
    }
    void mousePressEvent(QMouseEvent* e) override { Send(e); }
    void mouseMoveEvent(QMouseEvent* e) override { Send(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { Send(e); }
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Left: keys_(VK_LEFT); break;
        case Qt::Key_Right: keys_(VK_RIGHT); break;
        case Qt::Key_Up: keys_(VK_UP); break;
        case Qt::Key_Down: keys_(VK_DOWN); break;
        // The base class ignores the key, which lets it travel on to the parent widget.
        default: QWidget::keyPressEvent(e);
        }
    }

private:
    // Yields null both for a handle without a window and for a window of another class, so callers
    // need one test.
    const CFODropPaletteWnd* Palette() const { return dynamic_cast<const CFODropPaletteWnd*>(CWnd::FromHandle(handle_)); }
    void Send(QMouseEvent* e)
    {
        // A move event reports no button of its own, so the test for the left button must leave
        // moves out or they would all be dropped.
        if (e->type() != QEvent::MouseMove && e->button() != Qt::LeftButton)
            return;
        const QPoint at = e->position().toPoint();
        input_(e->type(), at.x(), at.y());
    }

    HWND handle_;
    Input input_;
    Keys keys_;
};

class HoneycombBinding : public ControlBinding {
public:
    HoneycombBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner)
    {
        auto input = [this](QMouseEvent::Type type, int x, int y) {
            // The event's type and place are copied into the action, so it doesn't depend on the
            // Qt event, which ends with the handler.
            ActOnControl([type, x, y](CWnd& c) {
                auto& palette = static_cast<CFODropPaletteWnd&>(c);
                if (type == QEvent::MouseButtonPress)
                    palette.OnLButtonDown(x, y);
                else if (type == QEvent::MouseButtonRelease)
                    palette.OnLButtonUp(x, y);
                else
                    palette.OnMouseMove(x, y);
            });
        };
        auto keys = [this](unsigned key) {
            ActOnControl([key](CWnd& c) { static_cast<CFODropPaletteWnd&>(c).OnKeyDown(key); });
        };
        widget_ = new HoneycombWidget(control.GetSafeHwnd(), input, keys, parent);
        SetWidget(widget_);
    }

private:
    void RefreshContent(CWnd&) override { widget_->update(); }

    HoneycombWidget* widget_;
};

// Shows the new colour above the current one. The fixed size of 114 by 58 gives both swatches the
// same height.
class PreviewWidget : public QWidget {
public:
    PreviewWidget(HWND handle, QWidget* parent) : QWidget(parent), handle_(handle) { setFixedSize(114, 58); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto* button = dynamic_cast<const CFOColorButton*>(CWnd::FromHandle(handle_));
        if (!button)
            return;
        const SystemColourTable& colours = CurrentSystemColours();
        QPainter p(this);
        p.fillRect(rect(), FromColourRef(colours.face));
        const QRect inner = rect().adjusted(4, 4, -4, -4);
        // The inner rectangle covers rows 4 to 53, so the middle is 4 + 50 / 2 = 29. The upper
        // swatch takes rows 4 to 26 and the lower one 31 to 53, 23 rows each.
        const int middle = inner.top() + inner.height() / 2;
        // Two swatches, beside "New:" and "Current:", parted by a gap of the face.
        constexpr int kGap = 2;
        p.fillRect(QRect(inner.left(), inner.top(), inner.width(), middle - kGap - inner.top()),
                   FromColourRef(button->NewColor()));
        // bottom() is the last row inside the rectangle, so the height needs the + 1 to include
        // it.
        p.fillRect(QRect(inner.left(), middle + kGap, inner.width(), inner.bottom() - middle - kGap + 1),
                   FromColourRef(button->CurrentColor()));
        Draw3dRect(p, rect(), 0xFFFFFF, 0x000000);
        Draw3dRect(p, rect().adjusted(1, 1, -1, -1), colours.face, colours.shadow);
    }

private:
    HWND handle_;
};

class PreviewBinding : public ControlBinding {
public:
    PreviewBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), widget_(new PreviewWidget(control.GetSafeHwnd(), parent))
    {
        SetWidget(widget_);
    }

private:
    void RefreshContent(CWnd&) override { widget_->update(); }

    PreviewWidget* widget_;
};

// A push-button frame with the static's images and text where its layout
// puts them.
class ImageStaticWidget : public QWidget {
public:
    using Press = std::function<void(QPoint local, QPoint global)>;

    ImageStaticWidget(HWND handle, Press press, QWidget* parent)
        : QWidget(parent), handle_(handle), press_(std::move(press))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto* image = dynamic_cast<const CFOImageStatic*>(CWnd::FromHandle(handle_));
        if (!image)
            return;
        const SystemColourTable& colours = CurrentSystemColours();
        QPainter p(this);
        p.fillRect(rect(), FromColourRef(colours.face));
        Draw3dRect(p, rect(), colours.highlight, colours.darkShadow);
        Draw3dRect(p, rect().adjusted(1, 1, -1, -1), colours.light, colours.shadow);
        const QString text = ToQString(image->GetWindowText());
        const QFontMetrics metrics(font());
        // An empty text is measured as 0 by 0; the font's height alone would make the layout
        // reckon with a line that isn't there.
        const SIZE textSize = text.isEmpty() ? SIZE{} : SIZE{metrics.horizontalAdvance(text), metrics.height()};
        // The layout is worked out at each paint from the widget's present size and font, so it
        // follows a change of either.
        const CFOImageStatic::Layout layout = image->LayoutContent(RECT{0, 0, width(), height()}, textSize);
        // Rectangles and images are paired by index, and the loop ends with the shorter list.
        for (size_t i = 0; i < layout.images.size() && i < image->Images().size(); ++i) {
            const RECT& r = layout.images[i];
            p.drawPixmap(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                         DialogPicture(image->Images()[i].bitmap));
        }
        p.setPen(Qt::black);
        const RECT& t = layout.text;
        p.drawText(QRect(t.left, t.top, t.right - t.left, t.bottom - t.top), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            press_(e->position().toPoint(), e->globalPosition().toPoint());
    }

private:
    HWND handle_;
    Press press_;
};

class ImageStaticBinding : public ControlBinding {
public:
    ImageStaticBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner)
    {
        // The static lets the mouse through: the dialog gets the press at
        // the same place of the static in its own coordinates.
        auto press = [this](QPoint local, QPoint global) {
            const CWnd* control = Control();
            if (!control)
                return;
            const CRect r = control->GetWindowRect();
            // Scales from the widget's size to the static's. If the static starts at 40 and is 100
            // wide while its widget is 200 wide, a press at 50 becomes 40 + 50 * 100 / 200 = 65.
            // Multiplying before dividing keeps the precision, and std::max avoids a division by
            // zero.
            const POINT at{r.left + local.x() * r.Width() / std::max(1, widget_->width()),
                           r.top + local.y() * r.Height() / std::max(1, widget_->height())};
            const POINT screen{global.x(), global.y()};
            // Act is used and not ActOnControl, since the press is meant for the dialog and must
            // not move the focus to the static.
            Act([at, screen](platform::DialogDriver& driver) { driver.MouseDown(at, screen); });
        };
        widget_ = new ImageStaticWidget(control.GetSafeHwnd(), press, parent);
        SetWidget(widget_);
    }

private:
    void RefreshContent(CWnd&) override { widget_->update(); }

    ImageStaticWidget* widget_;
};

}  // namespace

// The class is tested here, before a binding exists; HoneycombBinding casts without a test on the
// strength of it.
std::unique_ptr<ControlBinding> MakeColourBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent)
{
    if (dynamic_cast<CFODropPaletteWnd*>(&control))
        return std::make_unique<HoneycombBinding>(control, dialog, runner, parent);
    if (dynamic_cast<CFOColorButton*>(&control))
        return std::make_unique<PreviewBinding>(control, dialog, runner, parent);
    if (dynamic_cast<CFOImageStatic*>(&control))
        return std::make_unique<ImageStaticBinding>(control, dialog, runner, parent);
    return nullptr;
}

}  // namespace gui
