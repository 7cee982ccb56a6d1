// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The diagnostic categories of the platform layer and of the layers that share them.
#pragma once

#include <QLoggingCategory>

// Debug and info messages are off unless the user turns them on, e.g.
// QT_LOGGING_RULES="marivelle.*=true"; warnings are shown as ever.
// "marivelle.zones": which zone database is read and what it holds.
Q_DECLARE_LOGGING_CATEGORY(lcZones)
// "marivelle.settings": where settings are read and written, and why a save failed.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
// "marivelle.platform": termination signals, changes of the system clock, the
// desktop's clock format.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
