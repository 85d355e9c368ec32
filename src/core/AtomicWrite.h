#pragma once
// Replaces a file as a whole or not at all: the bytes go to a temporary file in the same folder,
// which is renamed over the path only when every byte was written. Creates the folder if needed.
// A device or pipe at the path (also behind a link) is replaced by the file, never written into.
// After a successful write, temporary files that an interrupted earlier write left beside the file
// are removed.

#include <QByteArray>
#include <QString>

bool writeFileAtomically(const QString& path, const QByteArray& bytes);
