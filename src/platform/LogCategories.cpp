// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The diagnostic categories of the platform layer and of the layers that share them.

#include "platform/LogCategories.h"

Q_LOGGING_CATEGORY(lcZones, "marivelle.zones", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSettings, "marivelle.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPlatform, "marivelle.platform", QtWarningMsg)
