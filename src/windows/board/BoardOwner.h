// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What the board needs of the window that owns it.
#pragma once

// What the board needs of the window that opened it: its saved selection and
// its return to the screen.
class BoardOwner {
public:
    virtual ~BoardOwner() = default;
    virtual bool SaveSelection() = 0;
    // The same, with the program going on: the board hides in the panel.
    virtual bool saveSelectionAndGoOn() = 0;
    virtual void showSelectionWindow() = 0;
    // Destroys the board once control is back in the event loop; the board
    // stays valid until then.
    virtual void destroyBoard() = 0;
    // Takes up the computer's zone as it is now: its entry's bias, or its
    // own standard offset, becomes the catalogue's local zone bias.
    virtual void updateLocalZoneBias() = 0;
};
