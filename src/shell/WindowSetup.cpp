// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Set-up routines the windows share: centring, colours, fonts, files.

#include "shell/WindowSetup.h"

#include "platform/Rounding.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

// Moves the window's outer frame to the middle of its screen; false when
// there is no screen.
bool centreFrame(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return false;
    const QRect frame = window.frameGeometry();
    const QRect whole = screen->geometry();
    const QPoint origin(whole.x() + roundHalfEven((whole.width() - frame.width()) / 2.0),
                        whole.y() + roundHalfEven((whole.height() - frame.height()) / 2.0));
    window.move(origin); // move() places the frame, not the client area
    return true;
}

// Before a window is first shown its frame is unknown: the window manager
// adds it when it takes the window on. Once the window is exposed, before
// anything is painted, the frame is known and the window is centred again.
class CentreOnceFramed : public QObject {
public:
    explicit CentreOnceFramed(QWidget &window)
        : QObject(&window)
        , m_window(window)
        , m_sizeUsed(window.frameGeometry().size())
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show && m_window.windowHandle())
            m_window.windowHandle()->installEventFilter(this);
        else if (watched == m_window.windowHandle() && event->type() == QEvent::Expose &&
                 m_window.windowHandle()->isExposed()) {
            if (m_window.frameGeometry().size() != m_sizeUsed)
                centreFrame(m_window);
            m_window.removeEventFilter(this);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &m_window;
    QSize m_sizeUsed;
};

} // namespace

void WindowSetup::CenterWindow(QWidget &window)
{
    if (!centreFrame(window) || window.isVisible())
        return;
    new CentreOnceFramed(window); // owned by the window; goes once it has centred
}

void WindowSetup::SetButtonFaceColors(QWidget &window)
{
    const QColor buttonFace = window.palette().color(QPalette::Button);
    setBackground(window, buttonFace);
    for (QWidget *child : window.findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(child) || qobject_cast<QCheckBox *>(child) ||
            qobject_cast<QRadioButton *>(child) || qobject_cast<QGroupBox *>(child))
            setBackground(*child, buttonFace);
    }
}

bool WindowSetup::FileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.lastModified().isValid();
}

QString WindowSetup::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QRect WindowSetup::twipsRect(int left, int top, int width, int height, const QWidget *window)
{
    return QRect(Twips::toPixelsX(left, window), Twips::toPixelsY(top, window),
                 Twips::toPixelsX(width, window), Twips::toPixelsY(height, window));
}

QFont WindowSetup::arialBold(qreal points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

double WindowSetup::contrastRatio(const QColor &first, const QColor &second)
{
    // Relative luminance of sRGB colours, as accessibility guidelines define it.
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor WindowSetup::readableTextOn(const QColor &background, const QColor &preferred)
{
    if (contrastRatio(background, preferred) >= MinimumContrast)
        return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

void WindowSetup::setBackground(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    // A pinned background takes its text colour along, or a dark desktop's
    // light text would vanish on a white label.
    palette.setColor(QPalette::WindowText,
                     readableTextOn(colour, palette.color(QPalette::WindowText)));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}
