// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Modal message boxes by numeric style, behind an interface for tests.
#pragma once

#include <QString>

// A modal message box. The style is the sum of one button set and one icon,
// with the classic numeric values, so that callers and tests can name a box
// by its number (16 + 64 = 80, for instance).
class MessageBox {
public:
    enum Buttons : int {
        OkOnly = 0,
        OkCancel = 1,
        AbortRetryIgnore = 2,
        YesNoCancel = 3,
        YesNo = 4,
        RetryCancel = 5,
    };
    enum Icon : int {
        NoIcon = 0,
        Critical = 16,
        Question = 32,
        Exclamation = 48,
        Information = 64,
    };
    enum Result : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

    static constexpr int ButtonMask = 0x0F;
    static constexpr int IconMask = 0x70;

    virtual ~MessageBox() = default;

    // Shows the box and returns the button the user pressed once it is closed.
    virtual int show(const QString &text, const QString &title, int style) = 0;
};
