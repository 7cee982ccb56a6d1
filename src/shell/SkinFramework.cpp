// SPDX-License-Identifier: MIT
// The optional skin of the selection window: a Qt style sheet.

#include "shell/SkinFramework.h"

#include "platform/Failure.h"

#include <QFile>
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
        throw Failure(QStringLiteral("The skin cannot be drawn: Qt's Fusion style is missing."));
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

QString SkinFramework::readSkin(const QString &path, const QString &schemeName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(
            QStringLiteral("The skin file %1 cannot be read: %2.").arg(path, file.errorString()));
    }
    const QByteArray data = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        throw Failure(
            QStringLiteral("The skin file %1 cannot be read: %2.").arg(path, file.errorString()));
    }
    if (data.size() > MaxFileSize) {
        throw Failure(QStringLiteral("The skin file %1 is too large to be a skin (over %2 KiB).")
                          .arg(path)
                          .arg(MaxFileSize / 1024));
    }

    // Stateless, so that a sequence cut off at the end counts as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString sheet = utf8(data);
    if (utf8.hasError())
        throw Failure(QStringLiteral("The skin file %1 is not UTF-8 text.").arg(path));
    if (!qtCanParse(sheet)) {
        throw Failure(
            QStringLiteral("The skin file %1 is not a style sheet Qt can read.").arg(path));
    }
    if (!schemeName.isEmpty()) {
        throw Failure(
            QStringLiteral("The skin %1 has no colour scheme named \"%2\".").arg(path, schemeName));
    }
    return sheet;
}

void SkinFramework::loadSkin(const QString &path, const QString &schemeName)
{
    m_sheet = readSkin(path, schemeName);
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
        throw Failure(QStringLiteral("There is no skin to apply: none has been loaded."));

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
    window->setStyleSheet(m_sheet);
    m_window = window;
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
        m_sheet = readSkin(m_path, m_schemeName);
    } catch (const Failure &) {
        // Nobody to tell while the window is up; the current skin stays.
        Q_EMIT reloadFailed();
        return;
    }
    if (m_window)
        m_window->setStyleSheet(m_sheet);
    Q_EMIT reloaded();
}
