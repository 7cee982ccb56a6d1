// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The user's folders as the XDG base directory rules name them.

#include "platform/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Only a leading slash counts: an empty value or a relative one such as "config" is treated by the
// callers as not set.
bool isAbsolute(const QByteArray &path)
{
    return path.startsWith('/');
}

// The path named by these bytes, or null when Qt would name another one:
// its file names are UTF-8, and a byte that is not becomes U+FFFD.
std::optional<QString> pathOf(const QByteArray &bytes)
{
    // Decoding and encoding again must give back the same bytes; an invalid UTF-8 sequence comes
    // back changed, so the name is refused rather than used as another folder.
    QString path = QFile::decodeName(bytes);
    if (QFile::encodeName(path) != bytes)
        return std::nullopt;
    return path;
}

QString notUtf8(const QString &what, const QByteArray &bytes)
{
    // The bytes are shown through fromUtf8 only for the message, with replacement characters where
    // they are not UTF-8.
    return QCoreApplication::translate("UserFolders", "%1 is not a name in UTF-8: %2")
        .arg(what, QString::fromUtf8(bytes));
}

QString below(const QString &folder, QStringView name)
{
    // Avoids a double slash: a home of "/" with ".config" gives "/.config", and "/home/u" gives
    // "/home/u/.config".
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

} // namespace

// Delegates to the constructor that takes both sources, so tests can pass an environment and a
// password home of their own.
UserFolders::UserFolders()
    : UserFolders([](const char *name) { return qgetenv(name); }, &passwordDatabaseHome)
{}

UserFolders::UserFolders(Environment environment, PasswordHome passwordHome)
    : m_environment(std::move(environment))
    , m_passwordHome(std::move(passwordHome))
{}

QByteArray UserFolders::passwordDatabaseHome()
{
    // sysconf gives -1 when it knows no limit; the buffer then starts at 16384 bytes.
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : 16384);
    for (;;) {
        passwd entry{};
        passwd *found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the buffer was too small: it is doubled while under 1 MiB, and past that
        // the error falls through to an empty result.
        if (error == ERANGE && buffer.size() < 1024 * 1024) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // No entry, an error or a null pw_dir all give empty bytes, which home() then finds not
        // absolute.
        return error == 0 && found && found->pw_dir ? QByteArray(found->pw_dir) : QByteArray();
    }
}

std::optional<QString> UserFolders::home(QString *reason) const
{
    QByteArray bytes = m_environment("HOME");
    // A $HOME that is absolute but not UTF-8 is refused below; it does not fall back to the
    // password database.
    const bool fromEnvironment = isAbsolute(bytes);
    if (!fromEnvironment)
        bytes = m_passwordHome();
    if (!isAbsolute(bytes)) {
        if (reason)
            *reason = QCoreApplication::translate(
                "UserFolders", "The home folder is not known: $HOME is not set to a full path, "
                               "and the password database names none.");
        return std::nullopt;
    }
    std::optional<QString> path = pathOf(bytes);
    if (!path && reason) {
        *reason = fromEnvironment
                      ? notUtf8(QStringLiteral("$HOME"), bytes)
                      : QCoreApplication::translate("UserFolders",
                                                    "The home folder in the password database "
                                                    "is not a name in UTF-8: %1")
                            .arg(QString::fromUtf8(bytes));
    }
    return path;
}

std::optional<QString> UserFolders::userFolder(const char *variable, QStringView belowHome,
                                               QString *reason) const
{
    // An unset, empty or relative variable means the default below home, and home's reason, if
    // any, is passed on.
    const QByteArray bytes = m_environment(variable);
    if (!isAbsolute(bytes)) {
        const std::optional<QString> homeFolder = home(reason);
        if (!homeFolder)
            return std::nullopt;
        return below(*homeFolder, belowHome);
    }
    // An absolute value that is not UTF-8 is refused, with no fallback to the default below home.
    std::optional<QString> path = pathOf(bytes);
    if (!path && reason)
        *reason = notUtf8(u'$' + QString::fromLatin1(variable), bytes);
    return path;
}

std::optional<QString> UserFolders::configHome(QString *reason) const
{
    return userFolder("XDG_CONFIG_HOME", u".config", reason);
}

std::optional<QString> UserFolders::cacheHome(QString *reason) const
{
    return userFolder("XDG_CACHE_HOME", u".cache", reason);
}

QStringList UserFolders::dataFolders() const
{
    QStringList folders;
    // No reason is asked for: a data home that cannot be used is just left out.
    if (const std::optional<QString> dataHome =
            userFolder("XDG_DATA_HOME", u".local/share", nullptr))
        folders.append(*dataHome);
    QStringList shared;
    // Empty, relative and non-UTF-8 entries are skipped; cleanPath turns "/usr/share/" into
    // "/usr/share" so that duplicates match.
    for (const QByteArray &bytes : m_environment("XDG_DATA_DIRS").split(':')) {
        if (!isAbsolute(bytes))
            continue;
        if (const std::optional<QString> path = pathOf(bytes))
            shared.append(QDir::cleanPath(*path));
    }
    // The defaults apply whenever no entry is usable, also when the variable is set but every
    // entry was skipped.
    if (shared.isEmpty())
        shared = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    folders += shared;
    // The first occurrence is kept, so the data home stays first even when XDG_DATA_DIRS repeats
    // it.
    folders.removeDuplicates();
    return folders;
}

QString UserFolders::runtimeFolder() const
{
    const QByteArray bytes = m_environment("XDG_RUNTIME_DIR");
    if (!isAbsolute(bytes))
        return {};
    // A value that is not UTF-8 gives the same empty result as an unset one.
    return pathOf(bytes).value_or(QString());
}
