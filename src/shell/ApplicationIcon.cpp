// The program's icon, drawn at run time.

#include "shell/ApplicationIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap clockFace(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(QColor(0x1f, 0x3a, 0x5f), 2.5));
    painter.setBrush(QColor(0xfa, 0xfa, 0xf5));
    painter.drawEllipse(QPointF(16, 16), 14, 14);
    painter.setPen(QPen(QColor(0x1f, 0x3a, 0x5f), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16, 16), QPointF(16, 7));  // minute hand at twelve
    painter.drawLine(QPointF(16, 16), QPointF(22, 19)); // hour hand past four
    painter.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16, 16), QPointF(10, 25)); // second hand
    return pixmap;
}

} // namespace

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(clockFace(size));
    return icon;
}
