// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What runs from the program's start until the first window is shown.
#pragma once

#include <QString>

class SettingsStore;
class StartupWindow;
struct ShellServices;

// What happens from the program's start until the first window is shown:
// skin, placement, caption and icon, hand cursor, zone catalogue, zone list,
// and the restore of the saved selection.
namespace StartupSequence {

inline const QString Location = QStringLiteral("Veltrano2/19/2015.Form1.Form_Load");

void run(StartupWindow &window, ShellServices &services);

// The FollowDaylightSaving setting: true unless it reads as false ("false",
// "0", "no" or "off", in any case); anything unreadable keeps the default.
bool readFollowDaylightSaving(const SettingsStore &settings);

// Applies the optional skin (beside the program or in a data folder, see
// ProgramFiles::find) to the window; without a skin file nothing changes.
void ApplySkin(StartupWindow &window, const QString &programFolder);

} // namespace StartupSequence
