// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The program's icon, drawn at run time.
#pragma once

#include <QIcon>
#include <QImage>

#include <array>

// The sizes drawn, in pixels: those of the hicolor icon theme up to 256.
inline constexpr std::array ApplicationIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon: a small clock face, drawn rather than shipped so it is
// sharp at every size the desktop asks for. The installed icon theme files
// are drawn by this same code at build time (marivelle-icon), so the windows
// and the desktop show one picture.
QIcon applicationIcon();

// The icon at one size, square; needs no application object.
QImage applicationIconImage(int size);
