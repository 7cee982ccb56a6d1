// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Message boxes recorded for tests instead of shown, answered with a preset button.
#pragma once

#include "platform/MessageBox.h"

#include <QList>

// Records every box instead of showing it and answers with a preset button.
class RecordingMessageBox : public MessageBox {
public:
    struct Shown {
        QString text;
        QString title;
        int style = 0;
    };

    int show(const QString &text, const QString &title, int style) override
    {
        shown.append({text, title, style});
        return answer;
    }

    QList<Shown> shown;
    int answer = Ok;
};
