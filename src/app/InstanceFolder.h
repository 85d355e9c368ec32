#pragma once
// The folder of the instance socket and its start lock: a folder of our own, mode 0700, in
// $XDG_RUNTIME_DIR when that is the user's own private folder, else under the user's cache folder
// (one per host, as a home on a network share is seen by several). Never shared /tmp. On Windows the
// folder holds only the start lock: the socket is a named pipe.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct InstanceFolder
{
    // Longest socket path the system takes (sun_path less its terminating zero).
    static constexpr int kMaxSocketPath = 107;

    QString path;  // empty when none was usable
    QString error; // why, for standard error
    // The other places this user's instance may have chosen, as the surroundings were when it started
    // (a runtime folder opened up since, or the cache folder when the runtime folder is usable now).
    QStringList elsewhere;

    // Creates the folder when missing and makes it private; socketName must fit beside it.
    static InstanceFolder prepare(const QProcessEnvironment& env, const QString& socketName);
    // Where the instance with this key listens: a socket in the folder; on Windows a named pipe.
    QString socketFor(const QString& key) const;
};
