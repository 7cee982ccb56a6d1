// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// ClockFont's bold flag kept in step with its weight, and its QFont conversions.

#include "clock/ClockFont.h"

void ClockFont::setBold(bool bold)
{
    Bold = bold;
    Weight = bold ? std::max(Weight, 700) : std::min(Weight, 400);
}

QFont ClockFont::toQFont() const
{
    QFont font(Name);
    if (Size > 0)
        font.setPointSizeF(Size);
    font.setWeight(QFont::Weight(std::clamp(Weight, 1, 1000)));
    if (Bold)
        font.setBold(true);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(Strikethrough);
    return font;
}

std::shared_ptr<ClockFont> ClockFont::fromQFont(const QFont &font)
{
    auto object = std::make_shared<ClockFont>();
    object->Name = font.family();
    object->Size = font.pointSizeF();
    object->Weight = font.weight();
    object->Bold = font.bold();
    object->Italic = font.italic();
    object->Underline = font.underline();
    object->Strikethrough = font.strikeOut();
    return object;
}
