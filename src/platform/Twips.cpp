// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Twips (1/1440 inch) to pixels on the widget's screen.

#include "platform/Twips.h"

#include "platform/Rounding.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

// The widget's own screen when it has one, so a window on a second monitor uses that monitor's
// DPI; otherwise the primary screen, which Qt gives as null when there is no screen at all.
const QScreen *screenOf(const QWidget *widget)
{
    if (widget && widget->screen())
        return widget->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

double Twips::perPixelX(const QWidget *widget)
{
    const QScreen *screen = screenOf(widget);
    // At 96 logical DPI this gives 1440 / 96 = 15 twips a pixel, at 144 DPI 10; without any screen
    // 96 DPI is assumed.
    return PerInch / (screen ? screen->logicalDotsPerInchX() : 96.0);
}

double Twips::perPixelY(const QWidget *widget)
{
    const QScreen *screen = screenOf(widget);
    return PerInch / (screen ? screen->logicalDotsPerInchY() : 96.0);
}

int Twips::toPixelsX(double twips, const QWidget *widget)
{
    // For example 37.5 twips at 15 a pixel is 2.5 pixels, which rounds to 2.
    return roundHalfEven(twips / perPixelX(widget));
}

int Twips::toPixelsY(double twips, const QWidget *widget)
{
    return roundHalfEven(twips / perPixelY(widget));
}
