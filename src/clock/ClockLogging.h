// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock widget's diagnostic category.
#pragma once

#include <QLoggingCategory>

// "marivelle.clock": off below warnings unless QT_LOGGING_RULES turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcClock)
