// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
#include "raster/SharedImages.h"

#include <algorithm>
#include <vector>

namespace {
// Images are shared by the application's thread only; a handful at a time.
std::vector<QImage> &kept()
{
    static std::vector<QImage> images;
    return images;
}
} // namespace

QImage SharedImages::alike(const QImage &image)
{
    if (image.isNull())
        return image;
    std::vector<QImage> &images = kept();
    // The registry's own reference is the last one left of those nobody holds.
    std::erase_if(images, [](const QImage &held) { return held.isDetached(); });
    const auto same = std::ranges::find_if(images, [&image](const QImage &held) {
        // == compares the size, the format and the pixels
        return held.devicePixelRatio() == image.devicePixelRatio() && held == image;
    });
    if (same != images.end())
        return *same;
    images.push_back(image);
    return image;
}
