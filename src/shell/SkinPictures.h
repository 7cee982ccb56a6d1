// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The pictures a skin names, held open so that Qt reads only files checked first.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class RegularFile;

// The pictures a skin's sheet names by url(...). Qt opens them by name
// whenever it styles a widget, and opening a FIFO waits until a writer comes;
// so each one is opened here first, without waiting, and kept open, and the
// sheet Qt gets names the file held open instead. A name that is no ordinary
// file, or cannot be read, is given Qt as an empty name: a missing picture,
// drawn as nothing. A picture is read as named, without looking for @2x
// variants beside it.
class SkinPictures : public QObject {
    Q_OBJECT

public:
    explicit SkinPictures(const QString &sheet, QObject *parent = nullptr);
    ~SkinPictures() override;

    // The sheet as written.
    const QString &source() const { return m_source; }
    // The sheet as Qt is to get it.
    const QString &sheet() const { return m_sheet; }

private:
    QString m_source;
    QString m_sheet;
    std::vector<std::unique_ptr<RegularFile>> m_files;
};
