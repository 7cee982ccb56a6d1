// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The computer's clock.
#pragma once

#include "platform/TimeSource.h"

class SystemTimeSource : public TimeSource {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
