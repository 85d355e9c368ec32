#pragma once
// The desktop's autostart entry that starts Sonabar at login: $XDG_CONFIG_HOME/autostart/sonabar.desktop
// (by default ~/.config/autostart/sonabar.desktop), as freedesktop desktops read it. Writing or removing
// it touches that one file (and the autostart folder, when it has to be made) and nothing else.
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
    // One argument of an Exec key: quoted when it holds a reserved character, with the escapes of the
    // desktop entry format (desktop entries only).
    static QString execArgument(const QString& argument);

private:
    QString m_path;
    QString m_program;
};
