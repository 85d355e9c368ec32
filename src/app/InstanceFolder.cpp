#include "app/InstanceFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// path is a folder of this user's that nobody else can enter: created 0700 when missing; whatever else
// stands at its name in a folder of ours is taken away first.
bool ownPrivateFolder(const QString& path, QString* error)
{
    const QByteArray p = native(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::mkdir(p.constData(), 0700) == 0)
            return true;
        if (errno != EEXIST) {
            *error =
                QStringLiteral("cannot make %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        struct stat st;
        if (::lstat(p.constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (st.st_uid != ::geteuid()) {
                *error = QStringLiteral("%1 belongs to another user").arg(path);
                return false;
            }
            if ((st.st_mode & 077) != 0 && ::chmod(p.constData(), 0700) != 0) {
                *error = QStringLiteral("cannot make %1 private").arg(path);
                return false;
            }
            return true;
        }
        if (::unlink(p.constData()) != 0) {
            *error = QStringLiteral("%1 is not a folder and cannot be removed").arg(path);
            return false;
        }
    }
    *error = QStringLiteral("cannot make %1").arg(path);
    return false;
}

// $XDG_RUNTIME_DIR as the base directory rules have it: absolute, the user's own, mode 0700.
bool usableRuntimeDir(const QString& dir)
{
    if (dir.isEmpty() || !QDir::isAbsolutePath(dir))
        return false;
    struct stat st;
    return ::lstat(native(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0 && ::access(native(dir).constData(), W_OK | X_OK) == 0;
}

QString cacheBase(const QProcessEnvironment& env)
{
    const QString cache = env.value(QStringLiteral("XDG_CACHE_HOME"));
    if (!cache.isEmpty() && QDir::isAbsolutePath(cache))
        return cache;
    QString home = env.value(QStringLiteral("HOME"));
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
        const passwd* pw = ::getpwuid(::geteuid());
        home = pw && pw->pw_dir ? QFile::decodeName(pw->pw_dir) : QString();
    }
    return home.isEmpty() ? QString() : home + QStringLiteral("/.cache");
}

QString safeHostName()
{
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'.')
            c = u'_';
    return host.isEmpty() ? QStringLiteral("localhost") : host.left(64);
}

} // namespace

InstanceFolder InstanceFolder::prepare(const QProcessEnvironment& env, const QString& socketName)
{
    InstanceFolder result;
    QStringList candidates;
    const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (usableRuntimeDir(runtime))
        candidates << runtime + QStringLiteral("/sonabar");
    else if (QDir::isAbsolutePath(runtime))
        result.elsewhere << runtime + QStringLiteral("/sonabar");
    const QString cache = cacheBase(env);
    if (!cache.isEmpty())
        candidates << cache + QStringLiteral("/sonabar-") + safeHostName();
    QString error =
        QStringLiteral("no folder for the instance socket (neither XDG_RUNTIME_DIR nor HOME is usable)");
    for (const QString& folder : candidates) {
        if (native(folder + QLatin1Char('/') + socketName).size() > kMaxSocketPath) {
            error = QStringLiteral("%1 is too long a path for the instance socket").arg(folder);
            continue;
        }
        const QString parent = QFileInfo(folder).path();
        // The cache folder itself may be missing on a new account; it is the user's, so created 0700.
        if (!QFileInfo(parent).isDir() && ::mkdir(native(parent).constData(), 0700) != 0) {
            error = QStringLiteral("cannot make %1").arg(parent);
            continue;
        }
        if (ownPrivateFolder(folder, &error)) {
            result.path = folder;
            for (const QString& other : candidates)
                if (other != folder)
                    result.elsewhere << other;
            return result;
        }
    }
    result.error = error;
    return result;
}

QString InstanceFolder::socketFor(const QString& key) const
{
    return path + QLatin1Char('/') + key;
}
