// DataFolder: a data folder that cannot keep the settings.
#include "core/DataFolder.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

void DataFolder::reportOnStandardError(const QString& message)
{
    std::fputs(QFile::encodeName(QStringLiteral("sonabar: ") + message + u'\n').constData(), stderr);
}

void DataFolder::fallBackWhenUnusable(bool askedForProgramFolder)
{
    const auto blocked = [](const QString& folder) {
        return QFileInfo(folder + u'/' + QLatin1String(kConfigName)).isDir();
    };
    const QString userFolder = m_paths.userFolder;
    QString why;
    if (askedForProgramFolder && m_dataFolder != m_paths.programFolder)
        why = QStringLiteral("%1 cannot be written").arg(m_paths.programFolder);
    else if (m_dataFolder == m_paths.programFolder && m_dataFolder != userFolder && blocked(m_dataFolder))
        why = QStringLiteral("%1 in %2 is a folder").arg(QLatin1String(kConfigName), m_dataFolder);
    if (!why.isEmpty()) {
        m_dataFolder = userFolder;
        if (m_paths.report)
            m_paths.report(QStringLiteral("%1; the settings are kept in %2").arg(why, userFolder));
    }
    if (blocked(m_dataFolder) && m_paths.report)
        m_paths.report(QStringLiteral("%1 in %2 is a folder; the settings cannot be saved")
                           .arg(QLatin1String(kConfigName), m_dataFolder));
}
