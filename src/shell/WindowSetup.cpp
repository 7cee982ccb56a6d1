#include "WindowSetup.h"

#include "Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

void WindowSetup::CenterWindow(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QRect frame = window.frameGeometry();
    const QRect whole = screen->geometry();
    const QPoint origin(whole.x() + Twips::roundHalfEven((whole.width() - frame.width()) / 2.0),
                        whole.y() + Twips::roundHalfEven((whole.height() - frame.height()) / 2.0));
    window.move(origin); // move() places the frame, not the client area
}

void WindowSetup::SetButtonFaceColors(QWidget &window)
{
    const QColor buttonFace = window.palette().color(QPalette::Button);
    SetBackground(window, buttonFace);
    for (QWidget *child : window.findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(child) || qobject_cast<QCheckBox *>(child) ||
            qobject_cast<QRadioButton *>(child) || qobject_cast<QGroupBox *>(child))
            SetBackground(*child, buttonFace);
    }
}

bool WindowSetup::FileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.lastModified().isValid();
}

QString WindowSetup::ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QRect WindowSetup::TwipsRect(int left, int top, int width, int height, const QWidget *window)
{
    return QRect(Twips::toPixelsX(left, window), Twips::toPixelsY(top, window),
                 Twips::toPixelsX(width, window), Twips::toPixelsY(height, window));
}

QFont WindowSetup::ArialBold(qreal points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

void WindowSetup::SetBackground(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}
