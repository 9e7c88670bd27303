/*
 * Supplies the pictures that dialogs ask for by resource id, drawing them with QPainter instead of
 * loading them. DialogPicture chooses between the program icon and the eyedropper. ProgramIcon
 * prefers the themed icon and falls back on the drawn one, keeping its choice for later calls.
 */
#include "gui/DialogPictures.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

#include "app/CAboutDlg.h"
#include "colours/ui/CFOImageStatic.h"
#include "gui/ThemeIcons.h"

namespace gui {
namespace {

// The coordinates in DrawnProgramIcon are fixed for this side and do not scale with it.
constexpr int kProgramIconSide = 64;
// An icon in a dialog, as big as its picture control of 21 dialog units.
constexpr int kDialogIconSide = 32;

// A press sheet with two columns of three cards, and crop marks at its corners.
QPixmap DrawnProgramIcon()
{
    QPixmap pixmap(kProgramIconSide, kProgramIconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet(10, 6, 44, 52);
    painter.setPen(QPen(QColor(90, 90, 90), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(sheet, 2, 2);
    const QColor cards[] = {QColor(38, 112, 196), QColor(232, 140, 36), QColor(46, 160, 90)};
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column) {
            // Cards start at x 15 and 33 and are 16 wide, so they end at 49 and leave 5 on both
            // sides of the sheet, which spans 10 to 54. Rows start at y 12, 27 and 42.
            const QRectF card(sheet.left() + 5 + column * 18, sheet.top() + 6 + row * 15, 16, 12);
            painter.setBrush(cards[row]);
            painter.drawRoundedRect(card, 1.5, 1.5);
            painter.setBrush(QColor(255, 255, 255, 200));
            painter.drawRect(QRectF(card.left() + 2, card.top() + 3, 9, 1.5));
            painter.drawRect(QRectF(card.left() + 2, card.top() + 6, 6, 1.5));
        }
    painter.setPen(QPen(Qt::black, 1));
    for (const QPointF corner : {sheet.topLeft(), sheet.topRight(), sheet.bottomLeft(), sheet.bottomRight()}) {
        // The signs point away from the sheet's centre, so the marks stay outside the sheet. They
        // reach 7 across and 5 down or up, which ends at x 3 and 61 and y 1 and 63, still inside
        // the 64 pixels.
        const qreal dx = corner.x() < sheet.center().x() ? -1 : 1;
        const qreal dy = corner.y() < sheet.center().y() ? -1 : 1;
        painter.drawLine(corner + QPointF(dx * 2, 0), corner + QPointF(dx * 7, 0));
        painter.drawLine(corner + QPointF(0, dy * 2), corner + QPointF(0, dy * 5));
    }
    return pixmap;
}

// The colour dialog's eyedropper: a pipette from its bulb at the top right
// down to its tip at the bottom left.
QPixmap DrawnEyedropper()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(2.5, 13.5), QPointF(9.5, 6.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(12, 4), 3, 3);
    painter.setPen(QPen(Qt::black, 1.5));
    // The collar crosses the pipette at a right angle, at (10, 6), just below the bulb.
    painter.drawLine(QPointF(8, 4), QPointF(12, 8));
    return pixmap;
}

}  // namespace

QIcon ProgramIcon()
{
    // Chosen on the first call and kept, so a later change of icon theme does not swap the icon.
    // That call needs the Qt application to exist, as pixmaps cannot be made before it.
    static const QIcon icon = [] {
        QIcon themed = ThemeIcon("torvanis");
        return themed.isNull() ? QIcon(DrawnProgramIcon()) : themed;
    }();
    return icon;
}

QPixmap DialogPicture(UINT id)
{
    if (id == CAboutDlg::kProgramIcon)
        return ProgramIcon().pixmap(QSize(kDialogIconSide, kDialogIconSide));
    if (id == kEyedropperBitmap)
        return DrawnEyedropper();
    return {};
}

}  // namespace gui
