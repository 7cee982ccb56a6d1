// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Colours as 0x00BBGGRR values, system colours taken from the palette.
#pragma once

#include <QColor>
#include <QPalette>

// Colours given as 0x00BBGGRR, red in the low byte. With the high bit set the
// low byte names a system colour, which the palette supplies.
namespace OleColor {

constexpr quint32 SystemFlag = 0x80000000;

// The system colours the program names.
constexpr quint32 WindowBackground = 0x80000005;
constexpr quint32 WindowText = 0x80000008;
constexpr quint32 ButtonFace = 0x8000000F;
constexpr quint32 ButtonShadow = 0x80000010;
constexpr quint32 Highlight3D = 0x80000014;

constexpr bool isSystemColor(quint32 value)
{
    return (value & SystemFlag) != 0;
}

QColor toQColor(quint32 value, const QPalette &palette);

// The colour's red, green and blue bytes as they stand; a system colour is not
// translated.
struct Channels {
    int red = 0;
    int green = 0;
    int blue = 0;
};
Channels split(quint32 value);

quint32 fromRgb(int red, int green, int blue);

} // namespace OleColor
