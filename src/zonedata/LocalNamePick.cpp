// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The computer's zone's standard name, worked out again when the zone setting changes.

#include "zonedata/LocalNamePick.h"

#include "zonedata/SystemZoneId.h"
#include "zonedata/TreeZoneDatabase.h"

LocalNamePick::LocalNamePick(Pick pick, const QDateTime &firstNow)
    : m_state(std::make_shared<State>())
{
    m_state->pick = std::move(pick);
    m_state->firstNow = firstNow;
}

ZoneDatabaseSource::StandardNameField LocalNamePick::operator()() const
{
    State &state = *m_state;
    const QString zoneId = systemZoneId();
    if (!state.picked || zoneId != state.zoneId) {
        const QDateTime now = state.picked ? QDateTime::currentDateTimeUtc() : state.firstNow;
        state.name = TreeZoneDatabase::toNameField(state.pick(zoneId, now));
        state.zoneId = zoneId;
        state.picked = true;
    }
    return state.name;
}
