#include "core/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

DataFolder::Paths DataFolder::systemPaths()
{
    Paths paths;
    paths.programFolder = QCoreApplication::applicationDirPath();
    paths.userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/sonabar");
#ifdef _WIN32
    paths.legacyConfig = QStringLiteral("c:\\sonabar.ini");
#else
    // The home folder stands for the drive root of the old location.
    paths.legacyConfig = QDir::homePath() + QStringLiteral("/sonabar.ini");
#endif
    return paths;
}

bool DataFolder::canCreateFileIn(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.sonabar-probe-XXXXXX"));
    return probe.open();
}

DataFolder::DataFolder(Paths paths) : m_paths(std::move(paths))
{
    const bool portable = m_paths.isWritable && m_paths.isWritable(m_paths.programFolder);
    m_dataFolder = portable ? m_paths.programFolder : m_paths.userFolder;
}

QString DataFolder::configPath() const
{
    return m_dataFolder + QStringLiteral("/Sonabar.ini");
}

QString DataFolder::extraConfigPath() const
{
    return m_dataFolder + QStringLiteral("/Sonabar.conf");
}

QString DataFolder::findDataFile(const QString& name) const
{
    for (const QString& folder : {m_dataFolder, m_paths.programFolder}) {
        const QString path = folder + u'/' + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}
