// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Twips (1/1440 inch) to pixels on the widget's screen.
#pragma once

class QWidget;

// Window layouts are given in twips, 1/1440 inch; the screen's logical DPI
// says how many fall on a pixel (15 at 96 DPI).
namespace Twips {

constexpr double PerInch = 1440.0;

// For the screen the widget is on, or the primary screen without a widget.
double perPixelX(const QWidget *widget = nullptr);
double perPixelY(const QWidget *widget = nullptr);

// Rounded to the nearest pixel, halves to the even neighbour.
int toPixelsX(double twips, const QWidget *widget = nullptr);
int toPixelsY(double twips, const QWidget *widget = nullptr);

} // namespace Twips
