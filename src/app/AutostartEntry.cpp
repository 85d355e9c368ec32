#include "app/AutostartEntry.h"

#include "core/AtomicWrite.h"
#include "core/SafeFileRead.h"

#include "core/SafeFileRead.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <algorithm>

namespace {
// A program's path of PATH_MAX (4096 bytes) with every character escaped takes a quarter of this.
constexpr qint64 kMaxEntryBytes = 64 * 1024;
} // namespace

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
    return SafeFileRead::isPresent(m_path);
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

QString AutostartEntry::text(const QString& programFile)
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
        .arg(execArgument(programFile));
}

QString AutostartEntry::folder() const
{
    return m_path.left(std::max(0, int(m_path.lastIndexOf(u'/'))));
}

bool AutostartEntry::madeFolder() const
{
    const SafeFileRead::Result entry = SafeFileRead::read(m_path, kMaxEntryBytes);
    if (entry.status != SafeFileRead::Status::Read)
        return false;
    return entry.bytes.split('\n').contains(QByteArray(kMadeFolderKey) + "=true");
}

QString AutostartEntry::write() const
{
    // Writing again keeps the word that the folder is Sonabar's.
    const bool made = !SafeFileRead::isPresent(folder()) || madeFolder();
    QString entry = text(m_program);
    if (made && !entry.isEmpty())
        entry += QStringLiteral("%1=true\n").arg(QLatin1String(kMadeFolderKey));
    if (entry.isEmpty())
        return QStringLiteral("the program's path %1 cannot be started from an autostart entry")
            .arg(m_program);
    const QByteArray bytes = entry.toUtf8();
    if (bytes.size() > kMaxEntryBytes)
        return QStringLiteral("the program's path %1 is too long for an autostart entry").arg(m_program);
    if (!writeFileAtomically(m_path, bytes, kMaxEntryBytes))
        return QStringLiteral("could not write %1").arg(m_path);
    return {};
}

QString AutostartEntry::remove() const
{
    if (!exists())
        return {};
    const bool made = madeFolder();
    if (!removeFileOrLink(m_path))
        return QStringLiteral("could not remove %1").arg(m_path);
    // Whatever another program has put there since keeps the folder.
    if (made)
        removeEmptyFolder(folder());
    return {};
}
