// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The board menu's choices: the date on the dials, 24-hour digits, day and night plates, the second
// hand.
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

class SettingsStore;

// The board's five choices, each a yes-or-no value of its own in the
// settings file's [Marivelle] group, read when a board is built and written
// the moment the user changes it.
class BoardOptions {
    Q_DECLARE_TR_FUNCTIONS(BoardOptions)

public:
    enum Option { ShowDate, TwentyFourHourTime, DayAndNight, SecondHand, ShowInPanel };
    static constexpr std::array<Option, 5> All = {ShowDate, TwentyFourHourTime, DayAndNight,
                                                  SecondHand, ShowInPanel};

    static const QString ShowDateKey;
    static const QString TwentyFourHourTimeKey;
    static const QString DayAndNightKey;
    static const QString SecondHandKey;
    static const QString ShowInPanelKey;

    // The stored choices; those never stored take their defaults: no date,
    // no day and night, the second hand, no panel entry, and 24-hour digits as the desktop's
    // setting says (desktopTwentyFourHours), else where the locale writes time so.
    static BoardOptions read(const SettingsStore &settings, const QLocale &locale = QLocale(),
                             std::optional<bool> desktopTwentyFourHours = std::nullopt);
    // True when the locale's short time form has no AM/PM marker. The C
    // locale keeps the clock's own AM/PM digits.
    static bool localeWritesTwentyFourHours(const QLocale &locale);
    // Whether the locale's short time form has an AM/PM marker (C's has none).
    static bool shortTimeHasAmPm(const QLocale &locale);

    bool value(Option option) const;
    // The user's choice: from then on it holds, whatever the desktop says.
    void setValue(Option option, bool value);
    // Whether 24-hour digits are the user's choice, stored or picked since;
    // until they are, they follow the desktop.
    bool twentyFourHourChosen() const { return m_twentyFourHourChosen; }
    // Unless the user has chosen, 24-hour digits as the desktop's setting
    // says now, else as the locale writes time. True when that changed them.
    bool followDesktop(std::optional<bool> desktopTwentyFourHours,
                       const QLocale &locale = QLocale());
    // Stores the choice's present value; false with the reason when it could not.
    bool save(SettingsStore &settings, Option option, QString *reason) const;

    static QString key(Option option);
    // The menu entry's text, also named in a message about it.
    static QString text(Option option);

private:
    bool m_showDate = false;
    bool m_twentyFourHour = false;
    bool m_twentyFourHourChosen = false;
    bool m_dayAndNight = false;
    bool m_secondHand = true;
    bool m_showInPanel = false;
};
