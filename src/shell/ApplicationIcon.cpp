// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program's icon, drawn at run time.

#include "shell/ApplicationIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

static_assert(std::is_sorted(ApplicationIconSizes.begin(), ApplicationIconSizes.end()));

// Draws the icon whenever a size is asked for and keeps nothing. The window
// system copies the pixels of every size it is given, so pixmaps kept here
// would only hold some 360 KB per window for as long as the window lives.
// It answers as an icon holding a pixmap of each drawn size would: the
// smallest drawn size that covers the request, else the largest, scaled
// down to the request.
class DrawnIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = drawnSideFor(size);
        const QPixmap drawn = QPixmap::fromImage(applicationIconImage(side));
        if (side <= size.width() && side <= size.height())
            return drawn;
        return drawn.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual(drawnSideFor(size), drawnSideFor(size));
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : ApplicationIconSizes)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine *clone() const override { return new DrawnIconEngine; }

private:
    static int drawnSideFor(const QSize &size)
    {
        const qint64 wanted = qint64(size.width()) * size.height();
        const auto covering =
            std::find_if(ApplicationIconSizes.begin(), ApplicationIconSizes.end(),
                         [wanted](int side) { return qint64(side) * side >= wanted; });
        return covering != ApplicationIconSizes.end() ? *covering : ApplicationIconSizes.back();
    }
};

} // namespace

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
    return QIcon(new DrawnIconEngine);
}
