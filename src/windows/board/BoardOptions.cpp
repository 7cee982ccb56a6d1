// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The board menu's choices: the date on the dials, 24-hour digits, day and night plates, the second
// hand.
#include "windows/board/BoardOptions.h"

#include "platform/SettingsStore.h"
#include "shell/SettingFlags.h"
#include "shell/ShellServices.h"

// The setting names that read() looks up and save() writes; key() returns them and the menu uses
// them as action object names.
const QString BoardOptions::ShowDateKey = QStringLiteral("ShowDate");
const QString BoardOptions::TwentyFourHourTimeKey = QStringLiteral("TwentyFourHourTime");
const QString BoardOptions::DayAndNightKey = QStringLiteral("DayAndNight");
const QString BoardOptions::SecondHandKey = QStringLiteral("SecondHand");
const QString BoardOptions::ShowInPanelKey = QStringLiteral("ShowInPanel");

BoardOptions BoardOptions::read(const SettingsStore &settings, const QLocale &locale,
                                std::optional<bool> desktopTwentyFourHours)
{
    BoardOptions options;
    options.m_showDate = SettingFlags::read(settings, ShowDateKey, false);
    const std::optional<bool> twentyFourHour =
        SettingFlags::stored(settings, TwentyFourHourTimeKey);
    // Only a stored value counts as the user's choice. A value that came from the desktop or the
    // locale leaves it unchosen, so followDesktop() can still change it.
    options.m_twentyFourHourChosen = twentyFourHour.has_value();
    // Falls back in this order: stored value, then the desktop's setting, then the locale.
    // Example: nothing stored, no desktop setting and a locale whose short form is "h:mm AP" gives
    // false.
    options.m_twentyFourHour = twentyFourHour.value_or(
        desktopTwentyFourHours.value_or(localeWritesTwentyFourHours(locale)));
    options.m_dayAndNight = SettingFlags::read(settings, DayAndNightKey, false);
    options.m_secondHand = SettingFlags::read(settings, SecondHandKey, true);
    options.m_showInPanel = SettingFlags::read(settings, ShowInPanelKey, false);
    return options;
}

bool BoardOptions::followDesktop(std::optional<bool> desktopTwentyFourHours, const QLocale &locale)
{
    // Once the user has chosen, or a value was stored, the desktop no longer decides.
    if (m_twentyFourHourChosen)
        return false;
    const bool twentyFourHour =
        desktopTwentyFourHours.value_or(localeWritesTwentyFourHours(locale));
    // Returns true only on a real change, so the caller can redraw just then.
    if (twentyFourHour == m_twentyFourHour)
        return false;
    m_twentyFourHour = twentyFourHour;
    return true;
}

bool BoardOptions::localeWritesTwentyFourHours(const QLocale &locale)
{
    // The C locale gives false, whatever its format says.
    return locale.language() != QLocale::C && !shortTimeHasAmPm(locale);
}

bool BoardOptions::shortTimeHasAmPm(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    // Text between single quotes is literal, so a quoted 'a' is no marker. A doubled quote toggles
    // twice and leaves the state unchanged. Example: "h:mm AP" finds 'A' and gives true; "HH'a'mm"
    // gives false.
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'a' || c == u'A'))
            return true;
    }
    return false;
}

bool BoardOptions::value(Option option) const
{
    switch (option) {
    case ShowDate:
        return m_showDate;
    case TwentyFourHourTime:
        return m_twentyFourHour;
    case DayAndNight:
        return m_dayAndNight;
    case SecondHand:
        return m_secondHand;
    case ShowInPanel:
        return m_showInPanel;
    }
    // Reached only for a value outside the enum.
    return false;
}

void BoardOptions::setValue(Option option, bool value)
{
    switch (option) {
    case ShowDate:
        m_showDate = value;
        break;
    case TwentyFourHourTime:
        m_twentyFourHour = value;
        // Marks 24-hour digits as chosen, so later followDesktop() calls leave them alone.
        m_twentyFourHourChosen = true;
        break;
    case DayAndNight:
        m_dayAndNight = value;
        break;
    case SecondHand:
        m_secondHand = value;
        break;
    case ShowInPanel:
        m_showInPanel = value;
        break;
    }
}

bool BoardOptions::save(SettingsStore &settings, Option option, QString *reason) const
{
    // Writes only this one choice, as SettingFlags text under its key. The store's failure reason
    // is passed back through reason.
    return settings.WriteSetting(SettingsApplication, SettingsSection, key(option),
                                 SettingFlags::text(value(option)), reason);
}

QString BoardOptions::key(Option option)
{
    switch (option) {
    case ShowDate:
        return ShowDateKey;
    case TwentyFourHourTime:
        return TwentyFourHourTimeKey;
    case DayAndNight:
        return DayAndNightKey;
    case SecondHand:
        return SecondHandKey;
    case ShowInPanel:
        return ShowInPanelKey;
    }
    // Reached only for a value outside the enum; the empty key names no setting.
    return QString();
}

QString BoardOptions::text(Option option)
{
    switch (option) {
    case ShowDate:
        // Translated in the BoardOptions context; the same text labels the menu entry and is named
        // in messages about it.
        return tr("Show Date");
    case TwentyFourHourTime:
        return tr("24-Hour Time");
    case DayAndNight:
        return tr("Day and Night");
    case SecondHand:
        return tr("Second Hand");
    case ShowInPanel:
        return tr("Show in Panel");
    }
    return QString();
}
