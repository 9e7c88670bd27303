/*
 * Keeps a copy of one template's values and draws them when Qt asks: Show stores the values and
 * requests a repaint, and the paint event renders them through a CDC into an image that it then
 * copies to the window.
 */
#include "gui/TemplatePreviewWidget.h"

#include <QPainter>

#include "gui/QtText.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"

namespace gui {

TemplatePreviewWidget::TemplatePreviewWidget(OrvexDoc_struct& doc, QWidget* parent) : QWidget(parent), doc_(doc)
{
    setObjectName(QStringLiteral("template-preview"));
    resize(420, 320);
    Show(nullptr);
}

void TemplatePreviewWidget::Show(const TemplatePreviewValues* values)
{
    selected_ = values != nullptr;
    values_ = values ? *values : TemplatePreviewValues{};
    setWindowTitle(ToQString(selected_ ? TemplatePreviewTitle(doc_, values_) : CString(kTemplatePreviewUnselected)));
    update();
}

void TemplatePreviewWidget::paintEvent(QPaintEvent*)
{
    picture_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::white);
    platform::DeviceCaps caps;
    caps.dpiX = logicalDpiX();
    caps.dpiY = logicalDpiY();
    caps.width = width();
    caps.height = height();
    {
        // The CDC and its surface end with this inner scope, so drawing into the image is over
        // before it is copied to the widget.
        CDC dc(std::make_shared<platform::PainterSurface>(&picture_, caps));
        lastPaint_ = PaintTemplatePreview(dc, CRect(0, 0, width(), height()), values_);
    }
    QPainter(this).drawImage(0, 0, picture_);
}

}  // namespace gui
