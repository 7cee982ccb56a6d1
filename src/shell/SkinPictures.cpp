// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The pictures a skin names, held open so that Qt reads only files checked first.

#include "shell/SkinPictures.h"

#include "platform/RegularFile.h"
#include "shell/StyleSheetUrls.h"

#include <QHash>
#include <QPixmapCache>

SkinPictures::SkinPictures(const QString &sheet, QObject *parent)
    : QObject(parent)
    , m_source(sheet)
{
    QHash<QString, QString> given; // name as written -> name Qt gets
    m_sheet = StyleSheetUrls::rewrite(sheet, [&](const QString &name) -> std::optional<QString> {
        // Qt reads nothing for an empty name, and ":/..." names are built
        // into the program, not files.
        if (name.isEmpty() || name.startsWith(u':'))
            return std::nullopt;
        if (const auto known = given.constFind(name); known != given.cend())
            return *known;
        QString held;
        if (std::unique_ptr<RegularFile> file = RegularFile::open(name)) {
            held = file->heldPath();
            m_files.push_back(std::move(file));
        }
        given.insert(name, held);
        return held;
    });
}

SkinPictures::~SkinPictures()
{
    // Qt keeps the pictures it has read by name, size and time; the names of
    // these files go to the next files opened, which may be alike in both.
    if (!m_files.empty())
        QPixmapCache::clear();
}
