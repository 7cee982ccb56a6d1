// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Fuzzes the settings file a save finds: whatever QSettings reads in it before
// the zones are saved it must read the same afterwards, the zones as saved,
// and the store must read back what it saved.

#include "FuzzSupport.h"
#include "platform/IniSettingsStore.h"
#include "support/SaveInvariant.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

struct Scratch {
    QTemporaryDir dir{SaveInvariant::scratchTemplate(QStringLiteral("fuzz_settingsfile"))};
    SaveInvariant::PlainFileWriter writer;
    IniSettingsStore store{dir.filePath(QStringLiteral("store")), writer};
    quint64 runs = 0;

    Scratch()
    {
        if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("store")) ||
            !QDir(dir.path()).mkpath(QStringLiteral("before"))) {
            std::fprintf(stderr, "no scratch folder\n");
            std::abort();
        }
    }
};

const QString Values[] = {QStringLiteral("Eastern Standard Time;Tokyo Standard Time;"),
                          QStringLiteral(""), QStringLiteral("a,b=c;\"q\"\\ \u00e9\n"),
                          QStringLiteral("@Rect(1 2 3 4)")};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Scratch scratch;
    // QSettings keeps what it read of a path while its size and time stay
    // the same, so every run has names of its own, removed afterwards.
    const quint64 run = scratch.runs++;
    const QString name = QStringLiteral("run%1").arg(run);
    const QString problem =
        SaveInvariant::checkSave(scratch.store, scratch.dir.filePath(QStringLiteral("before")),
                                 name, FuzzSupport::bytes(data, size), Values[run % 4]);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(problem));
        std::abort();
    }
    QFile::remove(scratch.store.filePath(name));
    QFile::remove(scratch.dir.filePath(QStringLiteral("before/")) + name + QStringLiteral(".conf"));
    return 0;
}
