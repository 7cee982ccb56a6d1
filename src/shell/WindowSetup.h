// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Set-up routines the windows share: centring, colours, fonts, files.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

// Set-up routines every window of the program shares.
namespace WindowSetup {

// Places the window's outer frame in the middle of the whole screen (not the
// work area). A window not shown yet is centred again by its real frame as
// soon as it is on screen, before it is painted.
void CenterWindow(QWidget &window);

// Gives the window and its labels, check boxes, option buttons and frames
// the button-face background; other controls keep theirs.
void SetButtonFaceColors(QWidget &window);

// True when the file's modification time can be read.
bool FileExists(const QString &path);

// The folder that holds the program file, without a trailing separator.
QString programFolder();

// A control's place, given in twips, in the window's pixels.
QRect twipsRect(int left, int top, int width, int height, const QWidget *window);

// The windows' font: Arial, bold, at the given size.
QFont arialBold(qreal points);

// Gives the widget its own background colour, and a text colour readable on
// it: the palette's own where that has MinimumContrast, else black or white.
void setBackground(QWidget &widget, const QColor &colour);

// Text keeps at least this contrast with a background the program pins.
constexpr double MinimumContrast = 7.0;
// The contrast ratio of two colours, 1 to 21.
double contrastRatio(const QColor &first, const QColor &second);
// The preferred colour when it is readable on the background, else black or white.
QColor readableTextOn(const QColor &background, const QColor &preferred);

} // namespace WindowSetup
