// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Asks for a moment to plan: a date and time typed in one of the board's zones.
#pragma once

#include "catalogue/ZoneTimeline.h"

#include <QDialog>
#include <QList>
#include <QLocale>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// A date and time typed as the user's locale writes it (or in the ISO form),
// in a zone of the board (the computer's own first). A time the zone's
// clocks skip is said so; one they show twice asks for the earlier or the
// later offset. Accepted, it holds the instant chosen.
class PlanTimeDialog : public QDialog {
    Q_OBJECT

public:
    struct Zone {
        QString name;
        ZoneTimeline timeline;
    };

    PlanTimeDialog(const QList<Zone> &zones, qint64 nowMSecs, QWidget *parent = nullptr,
                   const QLocale &locale = QLocale());

    // The instant chosen, in milliseconds since the epoch, once accepted.
    qint64 instant() const { return m_instant; }

    QLineEdit &momentField() const { return *m_moment; }
    QComboBox &zoneBox() const { return *m_zone; }
    QLabel &message() const { return *m_message; }
    QRadioButton &earlierChoice() const { return *m_earlier; }
    QRadioButton &laterChoice() const { return *m_later; }

    void accept() override;

private:
    void say(const QString &text);
    void showExample();

    QList<Zone> m_zones;
    qint64 m_now;
    QLocale m_locale;
    QComboBox *m_zone;
    QLineEdit *m_moment;
    QLabel *m_message;
    QRadioButton *m_earlier;
    QRadioButton *m_later;
    QDialogButtonBox *m_buttons;
    QString m_choiceFor; // the text the earlier/later choice was offered for
    qint64 m_instant = 0;
};
