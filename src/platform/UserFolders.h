// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The user's folders as the XDG base directory rules name them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The folders the XDG base directory rules give the user. A variable counts
// only when it holds an absolute path: an empty or relative one stands for
// the rules' default below the home folder, which is $HOME when that is
// absolute, else the one the password database gives the user.
//
// A folder is used with exactly the bytes of its name. Qt names files in
// UTF-8, so a name that is not UTF-8 would be read and written as another
// folder beside it: such a folder is refused instead, never replaced by
// another.
class UserFolders {
public:
    // A variable's bytes; empty when it is not set.
    using Environment = std::function<QByteArray(const char *name)>;
    // The user's home folder in the password database; empty when it has none.
    using PasswordHome = std::function<QByteArray()>;

    // This process's environment and user.
    UserFolders();
    UserFolders(Environment environment, PasswordHome passwordHome);

    // $XDG_CONFIG_HOME, else ~/.config; null, with the reason, when it cannot be used.
    std::optional<QString> configHome(QString *reason = nullptr) const;
    // $XDG_CACHE_HOME, else ~/.cache; null, with the reason, when it cannot be used.
    std::optional<QString> cacheHome(QString *reason = nullptr) const;
    // $XDG_DATA_HOME (else ~/.local/share), then each of $XDG_DATA_DIRS (else
    // /usr/local/share and /usr/share), leaving out those that cannot be used.
    QStringList dataFolders() const;
    // $XDG_RUNTIME_DIR when it is absolute; empty otherwise, as the rules
    // leave the choice of another place to the program.
    QString runtimeFolder() const;
    // $HOME when it is absolute, else the password database's.
    std::optional<QString> home(QString *reason = nullptr) const;

    // The home folder the password database gives this process's user;
    // empty when it gives none.
    static QByteArray passwordDatabaseHome();

private:
    std::optional<QString> userFolder(const char *variable, QStringView belowHome,
                                      QString *reason) const;

    Environment m_environment;
    PasswordHome m_passwordHome;
};
