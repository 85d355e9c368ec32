#include "core/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifdef _WIN32
namespace {

bool isUnderProgramFiles(const QString& folder)
{
    for (const char* name : {"ProgramFiles", "ProgramW6432", "ProgramFiles(x86)"}) {
        const QString programFiles = QDir::fromNativeSeparators(qEnvironmentVariable(name));
        if (!programFiles.isEmpty() && (folder + u'/').startsWith(programFiles + u'/', Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace
#endif

DataFolder::Paths DataFolder::systemPaths()
{
    Paths paths;
    paths.programFolder = QCoreApplication::applicationDirPath();
#ifdef _WIN32
    // The roaming %APPDATA%, which follows the user from machine to machine as settings should.
    const QString roaming = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    paths.userFolder = (QDir::isAbsolutePath(roaming)
                            ? roaming
                            : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
                       QStringLiteral("/Sonabar");
    paths.legacyConfig = QStringLiteral("c:\\sonabar.ini");
#else
    paths.userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/sonabar");
    // The home folder stands for the drive root of the old location.
    paths.legacyConfig = QDir::homePath() + QStringLiteral("/sonabar.ini");
#endif
    // Relative to the program, so an install into any prefix finds its own files.
    paths.sharedFolder =
        QDir::cleanPath(paths.programFolder + QStringLiteral("/" SONABAR_SHARED_FROM_PROGRAM));
    return paths;
}

bool DataFolder::canCreateFileIn(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.sonabar-probe-XXXXXX"));
    return probe.open();
}

bool DataFolder::isBuildTree(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    const QString cache = QStringLiteral("CMakeCache.txt");
    return QFileInfo(dir.filePath(cache)).isFile() ||
           QFileInfo(dir.filePath(QStringLiteral("../") + cache)).isFile();
}

bool DataFolder::asksForPortable(const QString& folder)
{
    if (folder.isEmpty())
        return false;
#ifdef _WIN32
    // As the original program: its file beside itself wherever it may write (an unzipped copy, a
    // stick). An installed copy keeps it in the user's folder even when it runs with the rights to
    // write under Program Files: each user keeps their own, and the uninstall leaves nothing there.
    return !isUnderProgramFiles(QDir::cleanPath(folder));
#endif
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QLatin1String(kPortableMarker))).isFile() ||
           QFileInfo(dir.filePath(QLatin1String(kConfigName))).isFile() || isBuildTree(folder);
}

DataFolder::DataFolder(Paths paths) : m_paths(std::move(paths))
{
    const bool portable = asksForPortable(m_paths.programFolder) && m_paths.isWritable &&
                          m_paths.isWritable(m_paths.programFolder);
    m_dataFolder = portable ? m_paths.programFolder : m_paths.userFolder;
    fallBackWhenUnusable(asksForPortable(m_paths.programFolder));
}

QString DataFolder::configPath() const
{
    return m_dataFolder + u'/' + QLatin1String(kConfigName);
}

QStringList DataFolder::lookupFolders() const
{
    QStringList folders;
    for (const QString& folder : {m_dataFolder, m_paths.programFolder, m_paths.sharedFolder})
        if (!folder.isEmpty() && !folders.contains(folder))
            folders << folder;
    return folders;
}

QString DataFolder::extraConfigPath() const
{
    return m_dataFolder + QStringLiteral("/Sonabar.conf");
}

QString DataFolder::findDataFile(const QString& name) const
{
    for (const QString& folder : lookupFolders()) {
        const QString path = folder + u'/' + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}
