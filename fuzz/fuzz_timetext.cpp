// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Fuzzes the readers of typed dates and times, in locales that write them
// in different orders, words and digits.

#include "FuzzSupport.h"
#include "clock/ClockDateFormats.h"
#include "clock/ClockTimeBase.h"

#include <QList>

#include <cstdio>
#include <cstdlib>

namespace {

const QList<ClockDateFormats> &allFormats()
{
    static const QList<ClockDateFormats> formats = [] {
        QList<ClockDateFormats> list;
        for (const char *name : {"C", "en_US", "de_DE", "ko_KR", "ar_EG", "fa_IR", "zh_CN"})
            list.append(ClockDateFormats(QLocale(QString::fromLatin1(name))));
        return list;
    }();
    return formats;
}

// What the time base promises: "hh:mm:ss" of a real time, or nothing.
void checkTime(const QString &text)
{
    const QString form = QStringLiteral("HH:mm:ss");
    if (!text.isEmpty() &&
        (text.size() != form.size() || !QTime::fromString(text, form).isValid())) {
        std::fprintf(stderr, "not a time as hh:mm:ss: \"%s\"\n", qUtf8Printable(text));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A zone whose daylight time starts at midnight, so that dates whose
    // midnight is skipped are read too.
    qputenv("TZ", "America/Santiago");
    allFormats();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzSupport::text(data, size);
    for (const ClockDateFormats &formats : allFormats()) {
        checkTime(ClockTimeBase::NormalizeTimeText(text, formats));
        (void)formats.readDateTime(text);
        (void)formats.readDate(text);
        (void)formats.readTime(text);
    }
    return 0;
}
