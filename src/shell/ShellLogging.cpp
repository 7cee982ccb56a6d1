// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The start-up shell's diagnostic category.

#include "shell/ShellLogging.h"

Q_LOGGING_CATEGORY(lcShell, "marivelle.shell", QtWarningMsg)
