// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Colours as 0x00BBGGRR values, system colours taken from the palette.

#include "platform/OleColor.h"

#include <algorithm>
#include <array>

namespace {

constexpr quint32 GrayTextIndex = 17;

// The palette role standing in for each system colour index. Grey text has no
// role of its own in the active group; toQColor takes it from the disabled one.
constexpr std::array<QPalette::ColorRole, 25> SystemRoles = {
    QPalette::Button,          // 0 scroll bar
    QPalette::Window,          // 1 desktop
    QPalette::Highlight,       // 2 active caption
    QPalette::Window,          // 3 inactive caption
    QPalette::Window,          // 4 menu
    QPalette::Base,            // 5 window
    QPalette::Shadow,          // 6 window frame
    QPalette::WindowText,      // 7 menu text
    QPalette::Text,            // 8 window text
    QPalette::HighlightedText, // 9 caption text
    QPalette::Button,          // 10 active border
    QPalette::Button,          // 11 inactive border
    QPalette::Dark,            // 12 application workspace
    QPalette::Highlight,       // 13 highlight
    QPalette::HighlightedText, // 14 highlighted text
    QPalette::Button,          // 15 button face
    QPalette::Dark,            // 16 button shadow
    QPalette::Text,            // 17 grey text, from the disabled group
    QPalette::ButtonText,      // 18 button text
    QPalette::WindowText,      // 19 inactive caption text
    QPalette::Light,           // 20 button highlight
    QPalette::Shadow,          // 21 3-D dark shadow
    QPalette::Midlight,        // 22 3-D light
    QPalette::ToolTipText,     // 23 info text
    QPalette::ToolTipBase,     // 24 info background
};

int clampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

} // namespace

QColor OleColor::toQColor(quint32 value, const QPalette &palette)
{
    if (!isSystemColor(value)) {
        const Channels channels = split(value);
        return QColor(channels.red, channels.green, channels.blue);
    }
    const quint32 index = value & 0xFF;
    if (index == GrayTextIndex)
        return palette.color(QPalette::Disabled, QPalette::Text);
    if (index < SystemRoles.size())
        return palette.color(SystemRoles[index]);
    return QColor(Qt::black);
}

OleColor::Channels OleColor::split(quint32 value)
{
    Channels channels;
    channels.red = int(value & 0xFF);
    channels.green = int((value >> 8) & 0xFF);
    channels.blue = int((value >> 16) & 0xFF);
    return channels;
}

quint32 OleColor::fromRgb(int red, int green, int blue)
{
    // Out-of-range channels saturate rather than spill into their neighbours.
    return quint32(clampChannel(red)) | (quint32(clampChannel(green)) << 8) |
           (quint32(clampChannel(blue)) << 16);
}
