// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What the start-up sequence needs of the first window.
#pragma once

class NumberedProcedure;
class QCursor;
class QString;
class QWidget;
class SkinFramework;

// What the start-up sequence needs of the window whose loading it is.
class StartupWindow {
public:
    virtual ~StartupWindow() = default;

    virtual QWidget &widget() = 0;
    virtual SkinFramework &skin() = 0;
    virtual void setCustomPointer(const QCursor &cursor) = 0;
    virtual void FillZoneList() = 0;
    // Checks the zones the saved text names; its lines are numbered lines of
    // the start-up sequence, run on the procedure given.
    virtual void RestoreSelection(const QString &saved, NumberedProcedure &procedure) = 0;
};
