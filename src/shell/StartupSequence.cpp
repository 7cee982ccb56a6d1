// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What runs from the program's start until the first window is shown.

#include "shell/StartupSequence.h"

#include "catalogue/TimeZoneCatalogue.h"
#include "platform/SettingsStore.h"
#include "shell/ApplicationIcon.h"
#include "shell/CursorFile.h"
#include "shell/NumberedProcedure.h"
#include "shell/ProgramFiles.h"
#include "shell/SettingFlags.h"
#include "shell/ShellServices.h"
#include "shell/SkinFramework.h"
#include "shell/StartupWindow.h"
#include "shell/WindowSetup.h"

#include <QCursor>
#include <QFileInfo>
#include <QWidget>

void StartupSequence::ApplySkin(StartupWindow &window, const QString &programFolder)
{
    const QString path = ProgramFiles::find(programFolder, ProgramFiles::SkinFileName);
    // A missing skin file returns before anything is touched, so the window keeps its default
    // colours and style.
    if (!QFileInfo(path).isFile())
        return;
    WindowSetup::SetButtonFaceColors(window.widget());
    SkinFramework &skin = window.skin();
    skin.loadSkin(path, QString());
    // FusionBase is added to the options the skin already has, not put in their place.
    skin.setOptions(skin.options() | SkinFramework::FusionBase);
    skin.setReloadOnChange(true);
    skin.setFusionPalette(true);
    // Applied last, so the options, the reload on change and the Fusion palette set above are all
    // in place when the skin takes effect.
    skin.apply(&window.widget());
}

void StartupSequence::run(StartupWindow &window, ShellServices &services)
{
    // Each step runs through the procedure under its number, with Location and services.errors
    // given for the whole sequence.
    NumberedProcedure procedure(Location, services.errors);
    QWidget &widget = window.widget();
    TimeZoneCatalogue &catalogue = services.catalogue;

    procedure.line(100, [&] { ApplySkin(window, services.programFolder); });
    procedure.line(102, [&] { WindowSetup::CenterWindow(widget); });
    procedure.line(104, [&] { widget.setWindowTitle(ProductTitle); });
    procedure.run([&] { widget.setWindowIcon(applicationIcon()); });

    const QString cursorPath =
        ProgramFiles::find(services.programFolder, ProgramFiles::CursorFileName);
    // The cursor file is loaded only when the test step finds it there; otherwise the pointer is
    // left unchanged.
    if (procedure.test(106, [&] { return WindowSetup::FileExists(cursorPath); }))
        procedure.line(108, [&] { window.setCustomPointer(CursorFile::load(cursorPath)); });

    procedure.line(128, [&] { catalogue.LoadTimeZoneCatalogue(); });
    procedure.line(130, [&] { window.FillZoneList(); });

    QString saved;
    procedure.line(132, [&] {
        saved = services.settings.ReadSetting(SettingsApplication, SettingsSection, SettingsKey,
                                              catalogue.LocalStandardName());
    });
    // The default passed above only covers a missing setting, so a stored empty value also falls
    // back to the local zone here.
    if (procedure.test(134, [&] { return saved.isEmpty(); }))
        procedure.line(136, [&] { saved = catalogue.LocalStandardName(); });

    // The same procedure is passed on, so the steps of the restore run as numbered lines of this
    // sequence.
    window.RestoreSelection(saved, procedure);
}

bool StartupSequence::readFollowDaylightSaving(const SettingsStore &settings)
{
    // True is the default, so a missing or unreadable setting counts as following daylight saving.
    return SettingFlags::read(settings, FollowDaylightSavingKey, true);
}
