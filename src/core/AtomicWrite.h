#pragma once
// Replaces a file as a whole or not at all: the bytes go to a temporary file in the same folder,
// which is renamed over the path only when every byte was written. Creates the folder if needed.

#include <QByteArray>
#include <QString>

bool writeFileAtomically(const QString& path, const QByteArray& bytes);
