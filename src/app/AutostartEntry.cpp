#include "app/AutostartEntry.h"

#include "core/AtomicWrite.h"
#include "core/SafeFileRead.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

AutostartEntry::AutostartEntry(QString entryPath, QString programFile)
    : m_path(std::move(entryPath)), m_program(std::move(programFile))
{
}

AutostartEntry AutostartEntry::forThisUser()
{
    return {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/autostart/sonabar.desktop"),
            QCoreApplication::applicationFilePath()};
}

bool AutostartEntry::exists() const
{
    return QFileInfo::exists(m_path) || QFileInfo(m_path).isSymLink();
}

QString AutostartEntry::execArgument(const QString& argument)
{
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString arg = argument;
    if (std::any_of(arg.begin(), arg.end(), [](QChar c) { return kReserved.contains(c); })) {
        QString quoted;
        for (QChar c : arg) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        arg = u'"' + quoted + u'"';
    }
    arg.replace(u'%', QStringLiteral("%%"));
    // The string escapes of the file format apply before the quoting is undone.
    arg.replace(u'\\', QStringLiteral("\\\\"));
    return arg;
}

QString AutostartEntry::text(const QString& programFile, bool madeFolder)
{
    if (std::any_of(programFile.begin(), programFile.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return {};
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Sonabar\n"
                          "GenericName=Audio Mixer\n"
                          "Comment=Compact audio mixer in the system tray\n"
                          "Exec=%1\n"
                          "Icon=sonabar\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
               .arg(execArgument(programFile)) +
           (madeFolder ? QStringLiteral("%1=true\n").arg(QLatin1String(kMadeFolderKey)) : QString());
}

bool AutostartEntry::madeFolder() const
{
    // An entry is a few hundred bytes; a larger file is none of ours to judge by.
    constexpr qint64 kMaxEntryBytes = 64 * 1024;
    const SafeFileRead::Result entry = SafeFileRead::read(m_path, kMaxEntryBytes);
    if (entry.status != SafeFileRead::Status::Read)
        return false;
    return entry.bytes.split('\n').contains(QByteArray(kMadeFolderKey) + "=true");
}

QString AutostartEntry::write() const
{
    // Writing again keeps the word that the folder is Sonabar's.
    const bool made = !QFileInfo(QFileInfo(m_path).absolutePath()).isDir() || madeFolder();
    const QString entry = text(m_program, made);
    if (entry.isEmpty())
        return QStringLiteral("the program's path %1 cannot be started from an autostart entry")
            .arg(m_program);
    if (!writeFileAtomically(m_path, entry.toUtf8()))
        return QStringLiteral("could not write %1").arg(m_path);
    return {};
}

QString AutostartEntry::remove() const
{
    if (!exists())
        return {};
    const bool made = madeFolder();
    QFile file(m_path);
    if (!file.remove())
        return QStringLiteral("could not remove %1: %2").arg(m_path, file.errorString());
    // rmdir removes only an empty folder: whatever another program put there since keeps it.
    if (made)
        QDir().rmdir(QFileInfo(m_path).absolutePath());
    return {};
}
