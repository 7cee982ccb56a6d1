// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// UserFolders: the XDG base directory rules over a table of environments.
#include "platform/UserFolders.h"

#include <QHash>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Environment = QHash<QByteArray, QByteArray>;

// Builds UserFolders from two callables: a lookup of an environment variable by name and the home
// named by the password database. The tests therefore never read the real process environment or
// the real password database. The lambdas capture the table and the home by value, so the returned
// object does not depend on the caller's locals.
UserFolders foldersFor(const Environment &environment, const QByteArray &passwordHome)
{
    // QHash::value gives an empty QByteArray for a name missing from the table. To UserFolders, an
    // unset variable therefore looks the same as one set empty.
    return UserFolders([environment](const char *name) { return environment.value(name); },
                       [passwordHome] { return passwordHome; });
}

// What a folder question answers: the path, or "refused: " and the reason.
QString answer(const std::optional<QString> &folder, const QString &reason)
{
    // Folds the result and its reason into one string, so a single QTEST column checks both. A
    // folder that is present is the answer whatever the reason holds; std::nullopt with reason "X"
    // gives "refused: X".
    return folder ? *folder : u"refused: "_s + reason;
}

} // namespace

// Data-driven tests. Each *_data slot fills a table of rows, and the slot with the same name
// without "_data" runs once per row.
class TestUserFolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An expected runtime of QString() means runtimeFolder must give an empty string. No row gives
    // the runtime folder a fallback: it appears only where XDG_RUNTIME_DIR is absolute and
    // readable.
    void folders_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QByteArray>("passwordHome");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("cache");
        QTest::addColumn<QString>("runtime");

        // With only an absolute HOME, config and cache fall back to HOME/.config and HOME/.cache.
        // The password database's "/pw" is not consulted, because HOME already answers.
        const Environment home{{"HOME", "/home/ann"}};
        QTest::newRow("only HOME") << home << QByteArray("/pw") << u"/home/ann/.config"_s
                                   << u"/home/ann/.cache"_s << QString();
        Environment absolute = home;
        absolute.insert("XDG_CONFIG_HOME", "/x/config");
        absolute.insert("XDG_CACHE_HOME", "/x/cache");
        absolute.insert("XDG_RUNTIME_DIR", "/run/user/1000");
        // Absolute XDG values are used as they stand, and HOME is ignored for them.
        QTest::newRow("absolute") << absolute << QByteArray("/pw") << u"/x/config"_s
                                  << u"/x/cache"_s << u"/run/user/1000"_s;
        // The rules: a relative value is no value at all.
        Environment relative = home;
        // "config", "./cache" and "run" are all relative, so each one is dropped as if unset, even
        // the one that starts with "./".
        relative.insert("XDG_CONFIG_HOME", "config");
        relative.insert("XDG_CACHE_HOME", "./cache");
        relative.insert("XDG_RUNTIME_DIR", "run");
        QTest::newRow("relative") << relative << QByteArray("/pw") << u"/home/ann/.config"_s
                                  << u"/home/ann/.cache"_s << QString();
        // Empty values fall back like unset ones. XDG_CACHE_HOME is left out of this row, so its
        // fallback is also covered.
        Environment empty = home;
        empty.insert("XDG_CONFIG_HOME", "");
        empty.insert("XDG_RUNTIME_DIR", "");
        QTest::newRow("empty") << empty << QByteArray("/pw") << u"/home/ann/.config"_s
                               << u"/home/ann/.cache"_s << QString();
        // Not "//.config", as Qt would make of a missing HOME.
        QTest::newRow("HOME unset") << Environment() << QByteArray("/home/pw")
                                    << u"/home/pw/.config"_s << u"/home/pw/.cache"_s << QString();
        // A relative HOME is treated like an unset one, so the password database's home takes
        // over.
        QTest::newRow("HOME relative")
            << Environment{{"HOME", "ann"}} << QByteArray("/home/pw") << u"/home/pw/.config"_s
            << u"/home/pw/.cache"_s << QString();
        // Joining "/" and ".config" must give "/.config", with no doubled slash.
        QTest::newRow("HOME is the root") << Environment{{"HOME", "/"}} << QByteArray("/pw")
                                          << u"/.config"_s << u"/.cache"_s << QString();
        // Without HOME and with an empty password-database home, absolute XDG values still
        // succeed. A home is needed only when a fallback is.
        Environment absoluteWithoutHome = absolute;
        absoluteWithoutHome.remove("HOME");
        QTest::newRow("HOME unset, absolute XDG")
            << absoluteWithoutHome << QByteArray() << u"/x/config"_s << u"/x/cache"_s
            << u"/run/user/1000"_s;
        // With no usable home anywhere, config and cache both refuse with the same reason. The
        // relative XDG_CONFIG_HOME does not rescue config, and the runtime folder is empty.
        QTest::newRow("no home anywhere")
            << Environment{{"XDG_CONFIG_HOME", "rel"}} << QByteArray()
            << u"refused: The home folder is not known: $HOME is not set to a full path, and "
               u"the password database names none."_s
            << u"refused: The home folder is not known: $HOME is not set to a full path, and "
               u"the password database names none."_s
            << QString();
        // Bytes that form valid UTF-8 are decoded into the QString path.
        QTest::newRow("UTF-8 names")
            << Environment{{"HOME", "/home/\xc3\xa9"}, {"XDG_RUNTIME_DIR", "/run/\xc3\xa9"}}
            << QByteArray("/pw") << u"/home/é/.config"_s << u"/home/é/.cache"_s << u"/run/é"_s;
        // Qt would read and write "/x/\uFFFD\uFFFD", a folder beside the user's.
        QTest::newRow("names not in UTF-8")
            << Environment{{"HOME", "/home/ann"},
                           {"XDG_CONFIG_HOME", "/x/\xff\xfe"},
                           {"XDG_CACHE_HOME", "/x/\xed\xa0\x80"},
                           {"XDG_RUNTIME_DIR", "/run/\xff"}}
            << QByteArray("/pw")
            << u"refused: $XDG_CONFIG_HOME is not a name in UTF-8: /x/\ufffd\ufffd"_s
            << u"refused: $XDG_CACHE_HOME is not a name in UTF-8: /x/\ufffd\ufffd\ufffd"_s
            << QString();
        // A HOME that is not valid UTF-8 is refused. It is not replaced by the password database's
        // "/pw", which this row offers and which goes unused.
        QTest::newRow("HOME not in UTF-8")
            << Environment{{"HOME", "/home/\xff"}} << QByteArray("/pw")
            << u"refused: $HOME is not a name in UTF-8: /home/\ufffd"_s
            << u"refused: $HOME is not a name in UTF-8: /home/\ufffd"_s << QString();
        // HOME is unset, so the password database's home is consulted. When that home is not
        // UTF-8, it is refused with a message of its own.
        QTest::newRow("password database's home not in UTF-8")
            << Environment() << QByteArray("/home/\xff")
            << u"refused: The home folder in the password database is not a name in UTF-8: /home/\ufffd"_s
            << u"refused: The home folder in the password database is not a name in UTF-8: /home/\ufffd"_s
            << QString();
    }

    void folders()
    {
        QFETCH(Environment, environment);
        QFETCH(QByteArray, passwordHome);
        const UserFolders folders = foldersFor(environment, passwordHome);
        // One reason string serves both questions. A stale reason from configHome does no harm,
        // because answer ignores the reason whenever a folder comes back.
        QString reason;
        const std::optional<QString> config = folders.configHome(&reason);
        QTEST(answer(config, reason), "config");
        const std::optional<QString> cache = folders.cacheHome(&reason);
        QTEST(answer(cache, reason), "cache");
        // runtimeFolder takes no reason: it either names a folder or gives an empty string.
        QTEST(folders.runtimeFolder(), "runtime");
    }

    void dataFolders_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QStringList>("expected");
        // Unset XDG variables give HOME/.local/share first, then /usr/local/share and /usr/share,
        // in that order.
        QTest::newRow("unset") << Environment{{"HOME", "/h"}}
                               << QStringList{u"/h/.local/share"_s, u"/usr/local/share"_s,
                                              u"/usr/share"_s};
        // XDG_DATA_DIRS is split on ':' and keeps its order. The trailing slash of "/a/" is
        // dropped.
        QTest::newRow("absolute, in order")
            << Environment{{"HOME", "/h"}, {"XDG_DATA_HOME", "/d"}, {"XDG_DATA_DIRS", "/b:/a/"}}
            << QStringList{u"/d"_s, u"/b"_s, u"/a"_s};
        // Relative entries and the empty entry between "::" are skipped. Since "/a" survives, the
        // defaults are not added. The relative XDG_DATA_HOME falls back to HOME/.local/share.
        QTest::newRow("relative ones left out")
            << Environment{{"HOME", "/h"}, {"XDG_DATA_HOME", "d"}, {"XDG_DATA_DIRS", "b:/a::c"}}
            << QStringList{u"/h/.local/share"_s, u"/a"_s};
        // When every shared entry is relative, the list is as if XDG_DATA_DIRS were unset.
        QTest::newRow("only relative shared ones")
            << Environment{{"HOME", "/h"}, {"XDG_DATA_DIRS", "b:c"}}
            << QStringList{u"/h/.local/share"_s, u"/usr/local/share"_s, u"/usr/share"_s};
        // Names that are not UTF-8 are silently left out here rather than refused, unlike
        // configHome. The bad XDG_DATA_HOME is not replaced by HOME/.local/share either, which
        // leaves only "/a".
        QTest::newRow("names not in UTF-8 left out") << Environment{{"HOME", "/h"},
                                                                    {"XDG_DATA_HOME", "/\xff"},
                                                                    {"XDG_DATA_DIRS", "/\xfe:/a"}}
                                                     << QStringList{u"/a"_s};
    }

    void dataFolders()
    {
        QFETCH(Environment, environment);
        // Every row sets an absolute HOME, so the "/pw" home is never reached.
        QTEST(foldersFor(environment, QByteArray("/pw")).dataFolders(), "expected");
    }

    // The process's own user, as the C library's other lookup names it.
    void passwordDatabaseHomeIsTheUsers()
    {
        // Reads the process's own entry through getpwuid directly, and compares
        // passwordDatabaseHome with it byte for byte.
        const passwd *entry = ::getpwuid(::getuid());
        // Some containers run with a user id that has no entry; there is nothing to compare then.
        if (!entry)
            QSKIP("this user is not in the password database");
        QCOMPARE(UserFolders::passwordDatabaseHome(), QByteArray(entry->pw_dir));
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestUserFolders)
#include "tst_userfolders.moc"
