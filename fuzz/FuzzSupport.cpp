// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// What the fuzzers share: the input as bytes or text, a quiet Qt, a scratch file.

#include "FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

namespace {

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    std::abort();
}

} // namespace

void startApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_SCALE_FACTOR", "1");
    qInstallMessageHandler(quietHandler);
    // Qt keeps argc and argv for the application's life; libFuzzer's own
    // options are not Qt's to read.
    static int argc = 1;
    static char name[] = "marivelle-fuzzer";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

ScratchFile::ScratchFile(const QString &relativePath)
    : m_path(m_dir.filePath(relativePath))
{
    if (!m_dir.isValid() || !QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        std::fprintf(stderr, "no scratch folder for %s\n", qUtf8Printable(relativePath));
        std::abort();
    }
}

QString ScratchFile::write(const QByteArray &content)
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size()) {
        std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(m_path));
        std::abort();
    }
    return m_path;
}

} // namespace FuzzSupport
