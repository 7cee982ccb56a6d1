// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Message boxes shown with QMessageBox.
#pragma once

#include "platform/MessageBox.h"

#include <QMessageBox>

// Message boxes shown with QMessageBox, application-modal.
class QtMessageBox : public MessageBox {
public:
    int show(const QString &text, const QString &title, int style) override;

    static QMessageBox::Icon iconFor(int style);
    static QMessageBox::StandardButtons buttonsFor(int style);
};
