#pragma once
// Sonabar.ini: 44 lines in Windows-1252 with CR LF, read once at start and written once at shutdown.

#include "core/Settings.h"
#include "core/WindowTwips.h"

#include <QString>

struct ConfigLoadResult
{
    int linesApplied = 0;             // of the 44, counting the header; 44 when the whole file was read
    bool SingleSliderAtStart = false; // the value read for SingleSliderMode was True
    int errorLine = 0;                // file line where the reading stopped, 0 when it did not
    QString error;                    // why it stopped; for diagnostics only, never shown

    bool complete() const { return error.isEmpty(); }
};

// True when the file can be opened for reading. Never waits, not even on a named pipe.
bool FileExists(const QString& path);

// Applies each value as it is read. The first bad value, a missing line or a missing file ends the
// reading: what came before stays in effect, everything after keeps what the caller put there.
// Only a regular file of at most ConfigLayout::kMaxFileBytes is read; anything else counts as no file.
ConfigLoadResult LoadConfiguration(const QString& path, Settings& settings, WindowTwips& window);
// The same reading over the file's bytes.
ConfigLoadResult ReadConfiguration(const QByteArray& bytes, Settings& settings, WindowTwips& window);

// Writes a temporary file beside path and renames it over path only when everything was written, so
// a failed save leaves the previous file untouched. Creates the folder when it does not exist yet.
bool SaveConfiguration(const QString& path, const Settings& settings, const WindowTwips& window);
// The 44 lines SaveConfiguration writes.
QByteArray FormatConfiguration(const Settings& settings, const WindowTwips& window);
