// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The optional skin of the selection window: a Qt style sheet.

#include "shell/SkinFramework.h"

#include "platform/Failure.h"
#include "platform/RegularFile.h"
#include "shell/SkinPictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPalette>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <atomic>
#include <chrono>

namespace {

using namespace std::chrono_literals;

// Qt has no public style sheet parser; it only warns through the message
// handler when it cannot parse a sheet it is asked to use. These catch that
// warning while a throw-away widget is polished.
QtMessageHandler previousHandler = nullptr;
std::atomic<bool> parseWarningSeen = false;

void catchParseWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Could not parse stylesheet"))) {
        parseWarningSeen = true;
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

bool qtCanParse(const QString &sheet)
{
    parseWarningSeen = false;
    previousHandler = qInstallMessageHandler(catchParseWarning);
    const auto restore = qScopeGuard([] { qInstallMessageHandler(previousHandler); });
    QWidget probe;
    probe.setStyleSheet(sheet);
    probe.ensurePolished();
    return !parseWarningSeen;
}

QStyle *createFusion()
{
    QStyle *const fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion)
        throw Failure(QCoreApplication::translate(
            "SkinFramework", "The skin cannot be drawn: Qt's Fusion style is missing."));
    return fusion;
}

} // namespace

SkinFramework::SkinFramework(QObject *parent)
    : QObject(parent)
{
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(50ms);
    connect(&m_reloadTimer, &QTimer::timeout, this, &SkinFramework::reload);
}

SkinFramework::~SkinFramework() = default;

std::unique_ptr<SkinPictures> SkinFramework::readSkin(const QString &path,
                                                      const QString &schemeName)
{
    QString reason;
    const std::unique_ptr<RegularFile> file = RegularFile::open(path, &reason);
    const std::optional<QByteArray> data =
        file ? file->read(MaxFileSize + 1, &reason) : std::nullopt;
    if (!data)
        throw Failure(
            QCoreApplication::translate("SkinFramework", "The skin file %1 cannot be read: %2.")
                .arg(path, reason));
    if (data->size() > MaxFileSize) {
        throw Failure(
            QCoreApplication::translate("SkinFramework",
                                        "The skin file %1 is too large to be a skin (over %2 KiB).")
                .arg(path)
                .arg(MaxFileSize / 1024));
    }

    // Stateless, so that a sequence cut off at the end counts as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString sheet = utf8(*data);
    if (utf8.hasError())
        throw Failure(
            QCoreApplication::translate("SkinFramework", "The skin file %1 is not UTF-8 text.")
                .arg(path));
    // The pictures first: checking the sheet styles a widget, which loads them.
    auto pictures = std::make_unique<SkinPictures>(sheet);
    if (!qtCanParse(pictures->sheet())) {
        throw Failure(QCoreApplication::translate(
                          "SkinFramework", "The skin file %1 is not a style sheet Qt can read.")
                          .arg(path));
    }
    if (!schemeName.isEmpty()) {
        throw Failure(QCoreApplication::translate("SkinFramework",
                                                  "The skin %1 has no colour scheme named \"%2\".")
                          .arg(path, schemeName));
    }
    return pictures;
}

void SkinFramework::loadSkin(const QString &path, const QString &schemeName)
{
    m_pictures = readSkin(path, schemeName);
    m_source = m_pictures->source();
    m_path = path;
    m_schemeName = schemeName;
    m_loaded = true;
    if (m_watcher)
        watch();
}

void SkinFramework::setReloadOnChange(bool enabled)
{
    if (!enabled) {
        m_watcher.reset();
        m_reloadTimer.stop();
        return;
    }
    if (!m_watcher) {
        m_watcher = std::make_unique<QFileSystemWatcher>();
        connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, this,
                &SkinFramework::fileChanged);
        connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this,
                &SkinFramework::directoryChanged);
    }
    watch();
}

void SkinFramework::apply(QWidget *window)
{
    Q_ASSERT(window);
    if (!m_loaded)
        throw Failure(QCoreApplication::translate(
            "SkinFramework", "There is no skin to apply: none has been loaded."));

    if (window->styleSheet().isEmpty())
        keepDesign(*window);
    if (m_options & FusionBase) {
        if (!m_fusion || m_fusion->parent() != window) {
            m_fusion = createFusion();
            m_fusion->setParent(window);
        }
        window->setStyle(m_fusion);
    }
    if (m_fusionPalette) {
        if (m_fusion) {
            window->setPalette(m_fusion->standardPalette());
        } else {
            const std::unique_ptr<QStyle> fusion(createFusion());
            window->setPalette(fusion->standardPalette());
        }
    }
    showSheet(*window);
}

// Qt keeps the font each widget had before its first style sheet and sets it
// again whenever the sheet changes, but only what was set on the widget
// itself: a font it had from its parent comes back as the application's,
// since under a style sheet fonts are not passed down. So every widget gets
// the font it has as its own, which changes nothing on screen. Where the
// controls are is kept to put them back before a changed sheet goes on.
void SkinFramework::keepDesign(QWidget &window)
{
    m_design.clear();
    window.setFont(window.font());
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->window() != &window)
            continue;
        widget->setFont(widget->font());
        if (widget->parentWidget() == &window)
            m_design.append({widget, widget->geometry()});
    }
}

// Puts the loaded sheet on the window, with pictures the window keeps, and
// lets the pictures of the sheet it replaces go.
void SkinFramework::showSheet(QWidget &window)
{
    // The pictures opened for the check at load serve the first window; one
    // more gets its own.
    SkinPictures *const pictures =
        m_pictures ? m_pictures.release() : new SkinPictures(m_source, &window);
    pictures->setParent(&window);
    window.setStyleSheet(pictures->sheet());
    if (m_shown && m_shown->parent() == &window)
        delete m_shown.data();
    m_shown = pictures;
    m_window = &window;
}

// A changed sheet goes on the window as it was designed, as at start: Qt takes
// an old sheet's sizes off the controls but leaves them where it had them.
void SkinFramework::restyle(QWidget &window)
{
    window.setStyleSheet(QString());
    for (const auto &[widget, geometry] : std::as_const(m_design)) {
        if (widget)
            widget->setGeometry(geometry);
    }
    showSheet(window);
}

void SkinFramework::watch()
{
    if (const QStringList files = m_watcher->files(); !files.isEmpty())
        m_watcher->removePaths(files);
    if (const QStringList folders = m_watcher->directories(); !folders.isEmpty())
        m_watcher->removePaths(folders);
    if (!m_loaded)
        return;
    // The folder too: an editor that saves by renaming a new file over the
    // old one ends the watch on the file itself.
    m_watcher->addPath(QFileInfo(m_path).absolutePath());
    m_watcher->addPath(m_path);
}

void SkinFramework::fileChanged()
{
    m_reloadTimer.start();
}

void SkinFramework::directoryChanged()
{
    // Only a file that was replaced or has come back is of interest here.
    if (m_watcher->files().isEmpty() && QFileInfo::exists(m_path))
        m_reloadTimer.start();
}

void SkinFramework::reload()
{
    if (!m_watcher)
        return;
    if (m_watcher->files().isEmpty() && QFileInfo::exists(m_path))
        m_watcher->addPath(m_path);
    try {
        m_pictures = readSkin(m_path, m_schemeName);
    } catch (const Failure &) {
        // Nobody to tell while the window is up; the current skin stays.
        Q_EMIT reloadFailed();
        return;
    }
    m_source = m_pictures->source();
    if (m_window)
        restyle(*m_window);
    Q_EMIT reloaded();
}
