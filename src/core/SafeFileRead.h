#pragma once
// Reading the small files Sonabar keeps beside its settings, whatever sits at their path: a link to a
// device, a named pipe or a file of gigabytes must neither block the start nor fill the memory. Only a
// regular file is read: the path is looked at before it is opened, so that a pipe or a device is never
// opened at all, and the open file again, for a path replaced in between (the open never waits for a
// pipe's writer). Never more than a bound is read. A link another user may have put there is not
// followed (LinkTrust).

#include <QByteArray>
#include <QString>
#include <functional>

class QFile;

namespace SafeFileRead {

enum class Status
{
    Read,
    Missing,    // nothing at the path, or it cannot be opened
    NotRegular, // a device, a pipe, a socket or a folder, also behind a link; a link not to be
                // followed (LinkTrust)
    TooLarge,   // bytes hold the first maxBytes
};

struct Result
{
    Status status = Status::Missing;
    QByteArray bytes;
};

// At most maxBytes bytes of a regular file.
Result read(const QString& path, qint64 maxBytes);

// Opens a regular file for reading into file (for a reader that takes a device), without blocking.
bool openRegular(const QString& path, QFile& file);

// Called between the look at the path and its open, where a test changes what is at the path as
// another process could; empty: nothing is called.
void setBeforeOpenForTests(std::function<void()> hook);

// True when the path could be opened for reading (a folder cannot). Opens nothing, a pipe neither.
bool canOpen(const QString& path);

// True when anything is at the path, a link to nothing too. Opens nothing.
bool isPresent(const QString& path);

} // namespace SafeFileRead
