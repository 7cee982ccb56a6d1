// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The optional skin of the selection window: a Qt style sheet.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

#include <memory>

class QFileSystemWatcher;
class QStyle;
class QWidget;
class SkinPictures;

// The selection window's skin: a Qt style sheet in UTF-8, read and checked
// up front so that a broken skin is reported at start-up rather than showing
// as a half-styled window. The start-up code calls LoadSkin, SetOptions,
// SetReloadOnChange, SetFusionPalette and Apply in that order. Apply only
// adds what is switched on; it does not undo an earlier Apply.
//
// The skin file and the pictures its sheet names by url(...) are read only
// from ordinary files (see RegularFile and SkinPictures): a FIFO, device or
// folder in their place is never waited on. Such a skin file does not load;
// such a picture counts as missing and is drawn as nothing.
class SkinFramework : public QObject {
    Q_OBJECT

public:
    enum Option {
        // Draw the skin on Qt's Fusion style, so a sheet looks the same on
        // every desktop.
        FusionBase = 0x1,
    };

    // Larger files are refused rather than read into memory.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    explicit SkinFramework(QObject *parent = nullptr);
    ~SkinFramework() override;

    // Reads and checks the skin. The empty scheme name picks the skin's
    // default, which is the only scheme a skin has. Throws Failure when the
    // file cannot be read, is no UTF-8 style sheet Qt can parse, or has no
    // such scheme; the skin loaded before stays. Needs a QApplication: Qt
    // checks a sheet only on a widget.
    void loadSkin(const QString &path, const QString &schemeName);

    int options() const { return m_options; }
    void setOptions(int options) { m_options = options; }

    // When on, a change to the skin file is applied again to the window, which
    // then looks as it would had it started with the changed skin; a changed
    // skin that no longer loads is ignored and the current one stays.
    void setReloadOnChange(bool enabled);

    // When on, Apply gives the window Fusion's standard palette before the
    // sheet, so colours the sheet leaves open are the same everywhere.
    void setFusionPalette(bool enabled) { m_fusionPalette = enabled; }

    // Applies style, palette and sheet to the window. Throws Failure when no
    // skin has been loaded.
    void apply(QWidget *window);

Q_SIGNALS:
    // After a change to the file was loaded and applied.
    void reloaded();
    // After a change to the file was ignored because it no longer loads.
    void reloadFailed();

private:
    static std::unique_ptr<SkinPictures> readSkin(const QString &path, const QString &schemeName);
    void keepDesign(QWidget &window);
    void showSheet(QWidget &window);
    void restyle(QWidget &window);
    void watch();
    void fileChanged();
    void directoryChanged();
    void reload();

    QString m_path;
    QString m_schemeName;
    bool m_loaded = false;
    // The loaded sheet as read, and its pictures until a window takes them.
    QString m_source;
    std::unique_ptr<SkinPictures> m_pictures;
    // The pictures of the sheet on m_window; the window owns them, since its
    // sheet names them for as long as it has that sheet.
    QPointer<SkinPictures> m_shown;
    // Where the controls of m_window were before its first skin.
    QList<QPair<QPointer<QWidget>, QRect>> m_design;
    int m_options = 0;
    bool m_fusionPalette = false;
    QPointer<QWidget> m_window;
    // Created here but parented to the window it draws: a style sheet keeps a
    // plain pointer to its base style, so the style must live as long as the
    // window, whichever of the two goes first.
    QPointer<QStyle> m_fusion;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    // Editors write a file in several steps; one reload after the last.
    QTimer m_reloadTimer;
};
