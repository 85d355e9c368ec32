#pragma once
#include <QString>

// True when the path names a file that can be opened for reading (it is opened and closed again).
bool isReadableFile(const QString& path);
