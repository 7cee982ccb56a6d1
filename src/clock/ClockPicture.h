// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The plate picture object a clock shares with its host.
#pragma once

#include <QImage>
#include <QMetaType>

#include <memory>

// A picture object the clock and its host share. A null image stands for a
// picture whose image handle is empty.
struct ClockPicture {
    QImage Image;

    bool isEmpty() const { return Image.isNull(); }
};

using PictureRef = std::shared_ptr<ClockPicture>;
Q_DECLARE_METATYPE(PictureRef)
