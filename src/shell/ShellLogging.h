// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The start-up shell's diagnostic category.
#pragma once

#include <QLoggingCategory>

// "marivelle.shell": the display, the language, the single instance and the
// optional files found at start; off below warnings unless QT_LOGGING_RULES
// turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
