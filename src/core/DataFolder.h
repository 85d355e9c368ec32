#pragma once
// Where Sonabar keeps its files: beside the program when that folder is writable (a portable install,
// the build folder), otherwise in the user's configuration folder.

#include <QString>
#include <functional>

class DataFolder
{
public:
    struct Paths
    {
        QString programFolder; // folder of the running executable
        QString userFolder;    // $XDG_CONFIG_HOME/sonabar, by default ~/.config/sonabar
        QString legacyConfig;  // where old versions kept the configuration file
        std::function<bool(const QString& folder)> isWritable = &DataFolder::canCreateFileIn;
    };

    // The paths of this process and system.
    static Paths systemPaths();
    // Tries to create (and removes) a file, which tells more than permission bits do: it also
    // catches read-only mounts and access lists, and does not trust the super-user's bypass.
    static bool canCreateFileIn(const QString& folder);

    // Decides the data folder once; nothing is created until something is written there.
    explicit DataFolder(Paths paths = systemPaths());

    const QString& programFolder() const { return m_paths.programFolder; }
    const QString& dataFolder() const { return m_dataFolder; }
    QString configPath() const;
    // Sonabar.conf, the settings beyond Sonabar.ini, beside it.
    QString extraConfigPath() const;
    const QString& legacyConfigPath() const { return m_paths.legacyConfig; }

    // The file's path in the data folder, else in the program folder; empty when in neither.
    QString findDataFile(const QString& name) const;

private:
    Paths m_paths;
    QString m_dataFolder;
};
