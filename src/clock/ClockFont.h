// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The font object a clock shares with its host, convertible to and from QFont.
#pragma once

#include <QFont>
#include <QMetaType>
#include <QString>

#include <memory>

// A font object the clock and its host share: changing it through one
// reference shows through the other, which QFont, a value, cannot do.
struct ClockFont {
    QString Name;
    qreal Size = 0;
    int Weight = 400;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    int Charset = 0;

    // Bold and Weight say one thing: bold is a weight of at least 700, not
    // bold one of at most 400. Setting the flag here moves the weight with it.
    void setBold(bool bold);
    QFont toQFont() const;
    static std::shared_ptr<ClockFont> fromQFont(const QFont &font);

    friend bool operator==(const ClockFont &, const ClockFont &) = default;
};

using FontRef = std::shared_ptr<ClockFont>;
Q_DECLARE_METATYPE(FontRef)
