#pragma once
// Where Sonabar keeps its files. Beside the program for a portable copy (its folder holds Sonabar.ini
// already, or a file named `portable`) and while it runs from the tree it was built in; otherwise in the
// user's configuration folder. An installed program never writes beside itself, even where it could
// (~/.local/bin), and a portable folder that cannot be written (or holds a folder named Sonabar.ini)
// gives way to the user's folder, so the settings are not lost at the close.
// On Windows the program's folder is the data folder whenever it can be written (as the original keeps
// its file) and is not under Program Files, else %APPDATA%\Sonabar.

#include <QString>
#include <QStringList>
#include <functional>

class DataFolder
{
public:
    static constexpr char kPortableMarker[] = "portable";
    static constexpr char kConfigName[] = "Sonabar.ini";

    struct Paths
    {
        QString programFolder;  // folder of the running executable
        QString userFolder;     // $XDG_CONFIG_HOME/sonabar, by default ~/.config/sonabar; %APPDATA%\Sonabar
        QString legacyConfig;   // where old versions kept the configuration file
        QString sharedFolder{}; // files installed with the program (help, example translation); may be empty
        std::function<bool(const QString& folder)> isWritable = &DataFolder::canCreateFileIn;
        // Where the word goes that the asked-for folder cannot keep the settings: standard error.
        std::function<void(const QString& message)> report = &DataFolder::reportOnStandardError;
    };

    // The paths of this process and system.
    static Paths systemPaths();
    // Tries to create (and removes) a file, which tells more than permission bits do: it also
    // catches read-only mounts and access lists, and does not trust the super-user's bypass.
    static bool canCreateFileIn(const QString& folder);
    // A CMake build tree: the folder or its parent holds CMakeCache.txt (build/ and build/tests/).
    static bool isBuildTree(const QString& folder);
    // The folder asks for the settings beside the program: a marker, a settings file, a build tree.
    static bool asksForPortable(const QString& folder);

    static void reportOnStandardError(const QString& message);

    // Decides the data folder once; nothing is created until something is written there.
    explicit DataFolder(Paths paths = systemPaths());

    const QString& programFolder() const { return m_paths.programFolder; }
    const QString& sharedFolder() const { return m_paths.sharedFolder; }
    const QString& dataFolder() const { return m_dataFolder; }
    QString configPath() const;
    // Sonabar.conf, the settings beyond Sonabar.ini, beside it.
    QString extraConfigPath() const;
    const QString& legacyConfigPath() const { return m_paths.legacyConfig; }

    // Where optional files are looked for, in order: the data folder, the program folder, the shared one.
    QStringList lookupFolders() const;
    // The file's path in the first lookup folder that holds it; empty when none does.
    QString findDataFile(const QString& name) const;

private:
    // A folder asked for that cannot keep Sonabar.ini (read-only, or a folder by that name in it) gives
    // way to the user's folder, and says so once.
    void fallBackWhenUnusable(bool askedForProgramFolder);

    Paths m_paths;
    QString m_dataFolder;
};
