// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The computer's zone's standard name, worked out again when the zone setting changes.
#pragma once

#include "zonedata/ZoneDatabaseSource.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

// Finding the entry that stands for the computer's zone may read every
// zone's rules, so the answer is kept; the computer's zone setting can change
// while the program runs, so it is worked out again whenever the zone the C
// library uses is another than the one it was worked out for.
class LocalNamePick {
public:
    // pick: the standard name for the zone setting (systemZoneId()) at the
    // instant. The first pick is for firstNow, later ones for the real now.
    using Pick = std::function<QString(const QString &zoneId, const QDateTime &now)>;
    LocalNamePick(Pick pick, const QDateTime &firstNow);

    ZoneDatabaseSource::StandardNameField operator()() const;

private:
    struct State {
        Pick pick;
        QDateTime firstNow;
        bool picked = false;
        QString zoneId;
        ZoneDatabaseSource::StandardNameField name{};
    };
    // Shared, so that copies of the function a source keeps share the answer.
    std::shared_ptr<State> m_state;
};
