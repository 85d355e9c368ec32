#include "core/LinkTrust.h"

#ifndef _WIN32

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

bool LinkTrust::mayFollow(const QByteArray& path)
{
    struct stat link;
    if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return true;
    const uid_t me = ::geteuid();
    if (link.st_uid == me)
        return true;
    struct stat folder;
    const QByteArray folderPath = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    if (::stat(folderPath.constData(), &folder) != 0)
        return false;
    const bool othersOwnIt = folder.st_uid != me && folder.st_uid != 0;
    // Sticky or not: a folder that others may write lets them make a link and take it away again.
    return !othersOwnIt && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

#else // Windows: links need a privilege there and QFile::link makes a shortcut file.

bool LinkTrust::mayFollow(const QByteArray&)
{
    return true;
}

#endif
