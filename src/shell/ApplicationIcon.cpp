// SPDX-License-Identifier: MIT
// The program's icon, drawn at run time.

#include "shell/ApplicationIcon.h"

#include <QPainter>
#include <QPixmap>

QImage applicationIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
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
    painter.end();
    return image;
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : ApplicationIconSizes)
        icon.addPixmap(QPixmap::fromImage(applicationIconImage(size)));
    return icon;
}
