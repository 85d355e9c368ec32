#pragma once
// Replaces a file as a whole or not at all: the bytes go to a temporary file in the same folder, every
// write, the sync and the close are checked, and only then is it renamed over the file. A failed write
// (a full disk, a short write) leaves the old file as it was. Creates the folder if needed. On Windows,
// where a scanner or an indexer may hold the file for a moment, a refused rename is tried again for
// about a second; then the old file stays and the save fails.
//
// What sits at the path decides where the file goes:
// - a regular file, or a link that leads to one: that file is replaced and the link stays a link;
// - a link that another user may have put there (see LinkTrust): it is not followed but replaced by a
//   real file, which is said on standard error;
// - a device, a pipe, a socket, or a link to one of them or to nothing: it is replaced by a real file
//   and the thing behind a link is left alone, never opened;
// - a folder, or a regular file that this user cannot read: nothing is written, the save fails, so a
//   file that is not ours to read is never overwritten with less.
// The temporary is ".<name>.sonabar-tmp-XXXXXX". After a successful write, files of exactly that form
// beside the file, made by this user and older than a minute (left by an interrupted earlier write),
// are removed; nothing else is.

#include <QByteArray>
#include <QString>

namespace AtomicWrite {

// What a test makes the file system do, for surroundings it cannot build (a full disk without a
// mount). spaceLeft: bytes a temporary file may take before a write fails with ENOSPC; -1: no limit.
struct Faults
{
    qint64 spaceLeft = -1;
    bool syncFails = false;
};
void setFaultsForTests(const Faults& faults);

} // namespace AtomicWrite

// maxBytes: the file's own bound, which its reader shares; more than that is never written.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, qint64 maxBytes);

// Removes a regular file or a link, never a folder and never what a link leads to. True when nothing
// is left at path.
bool removeFileOrLink(const QString& path);

// Removes a folder that holds nothing, never a link to one. True when it was removed.
bool removeEmptyFolder(const QString& path);
