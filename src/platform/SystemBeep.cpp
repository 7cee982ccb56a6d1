// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The system beep through Qt.

#include "platform/SystemBeep.h"

#include <QApplication>

void SystemBeep::beep()
{
    QApplication::beep();
}
