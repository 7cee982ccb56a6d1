// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Screen-reader roles for the program's own top-level windows.
#pragma once

// Qt gives a plain QWidget window the role of a client area ("filler" on the
// accessibility bus), so a screen reader finds no window to announce. Once
// installed, every top-level window that is a plain QWidget subclass (not a
// dialog, main window or other Qt window class, which keep Qt's own roles) is
// a frame named by its title.
namespace AccessibleWindow {

// Installs the accessible factory; calling it again does nothing. Must run
// after the QApplication is created, so that it is asked before Qt's own
// factory, and before the windows exist.
void install();

} // namespace AccessibleWindow
