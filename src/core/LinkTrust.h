#pragma once
// Whether a link at a file's path may be followed. As the kernel's protected_symlinks does for sticky
// world-writable folders, but for every folder: a link is followed when this user made it, or when no
// one but this user (and root) can write the folder that holds it. Otherwise whoever could put a link
// there would lead this user's reads and saves into a file of this user's (or of root's) of their
// choosing.

#include <QByteArray>

namespace LinkTrust {

// True for anything that is not a link, and for a link that may be followed.
bool mayFollow(const QByteArray& path);

} // namespace LinkTrust
