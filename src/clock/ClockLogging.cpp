// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock widget's diagnostic category.

#include "clock/ClockLogging.h"

Q_LOGGING_CATEGORY(lcClock, "marivelle.clock", QtWarningMsg)
