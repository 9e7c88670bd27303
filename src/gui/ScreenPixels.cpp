/*
 * Reads the colour at a global point by trying the program's own windows first and the screen
 * last. ScreenPixelReading connects this to the platform's screen context while it lives.
 */
#include "gui/ScreenPixels.h"

#include <vector>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "platform/gdi/ScreenSurface.h"

namespace gui {
namespace {

COLORREF ScreenPixelOf(const QPixmap& pixmap)
{
    const QRgb c = pixmap.toImage().pixel(0, 0);
    return RGB(static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)), static_cast<uint8_t>(qBlue(c)));
}

// Our shown top-level windows, the ones most likely on top first.
std::vector<QWidget*> ScreenPixelWindows()
{
    std::vector<QWidget*> windows;
    for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeModalWidget(),
                       QApplication::activeWindow()})
        if (w)
            windows.push_back(w->window());
    // The windows above can be listed again here; the first that yields a pixel ends the search,
    // so the order matters and duplicates do not.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized())
            windows.push_back(w);
    return windows;
}

}  // namespace

std::optional<COLORREF> ReadScreenPixel(const QPoint& global)
{
    for (QWidget* window : ScreenPixelWindows()) {
        if (!window->geometry().contains(global))
            continue;
        const QPixmap shown = window->grab(QRect(window->mapFromGlobal(global), QSize(1, 1)));
        if (!shown.isNull())
            return ScreenPixelOf(shown);
    }
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        return std::nullopt;
    // grabWindow counts from the screen's own corner: on a screen starting at x 1920, global x
    // 2000 becomes 80.
    const QPoint at = global - screen->geometry().topLeft();
    const QPixmap shown = screen->grabWindow(0, at.x(), at.y(), 1, 1);
    if (shown.isNull())
        return std::nullopt;
    return ScreenPixelOf(shown);
}

ScreenPixelReading::ScreenPixelReading()
{
    platform::SetScreenPixelReader([](const POINT& at) { return ReadScreenPixel(QPoint(at.x, at.y)); });
}

// Leaves no reader installed, even if another was set before, so two of these objects should not
// overlap.
ScreenPixelReading::~ScreenPixelReading() { platform::SetScreenPixelReader({}); }

}  // namespace gui
