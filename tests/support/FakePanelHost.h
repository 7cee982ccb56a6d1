// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// A desktop panel the test puts up and takes away.
#pragma once

#include "platform/PanelHost.h"

// No panel until the test says there is one; a change is told as a panel
// coming or going would be.
class FakePanelHost : public PanelHost {
public:
    bool isAvailable() const override { return m_available; }

    void setAvailable(bool available)
    {
        if (available == m_available)
            return;
        m_available = available;
        Q_EMIT changed();
    }

private:
    bool m_available = false;
};
