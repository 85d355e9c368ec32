#pragma once
// The desktop's autostart entry that starts Sonabar at login: $XDG_CONFIG_HOME/autostart/sonabar.desktop
// (by default ~/.config/autostart/sonabar.desktop), as freedesktop desktops read it. Writing or removing
// it touches that one file and nothing else, but for the autostart folder: made when it is missing, and
// removed with the entry only when Sonabar made it and nothing else has been put there since (the entry
// says so, kMadeFolderKey).
// On Windows (win/AutostartEntry.cpp) the entry is the registry value Sonabar under the user's Run key,
// and its path is that value's registry path.

#include <QString>

class AutostartEntry
{
public:
    // entryPath: the .desktop file (Windows: the registry value); programFile: the absolute path of the
    // program it starts.
    AutostartEntry(QString entryPath, QString programFile);
    // This user's entry, starting the running program.
    static AutostartEntry forThisUser();

    const QString& path() const { return m_path; }
    const QString& programFile() const { return m_program; }
    bool exists() const;

    // Writes the entry whole or not at all. Empty when done, else what went wrong.
    QString write() const;
    // Removes the entry, when there is one. Empty when done, else what went wrong.
    QString remove() const;

    // The entry's text (Windows: the value, the quoted program); empty when the program's path cannot be
    // written there (control characters).
    static QString text(const QString& programFile);
    static constexpr const char* kMadeFolderKey = "X-Sonabar-MadeFolder";
    // One argument of an Exec key: quoted when it holds a reserved character, with the escapes of the
    // desktop entry format (desktop entries only).
    static QString execArgument(const QString& argument);

private:
    QString folder() const;
    bool madeFolder() const;

    QString m_path;
    QString m_program;
};
