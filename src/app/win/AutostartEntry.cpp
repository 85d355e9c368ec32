// Windows: the entry is a value under the user's Run key, which Explorer starts at login:
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run\Sonabar, holding the quoted program.
// Written and removed through QSettings' registry form; nothing else under the key is touched.
#include "app/AutostartEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <algorithm>

namespace {

// The registry path splits into its key and its value's name at the last backslash.
QString keyOf(const QString& path)
{
    return path.left(path.lastIndexOf(u'\\'));
}

QString valueNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

} // namespace

AutostartEntry::AutostartEntry(QString entryPath, QString programFile)
    : m_path(std::move(entryPath)), m_program(QDir::toNativeSeparators(programFile))
{
}

AutostartEntry AutostartEntry::forThisUser()
{
    return {QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Sonabar"),
            QCoreApplication::applicationFilePath()};
}

bool AutostartEntry::exists() const
{
    return QSettings(keyOf(m_path), QSettings::NativeFormat).contains(valueNameOf(m_path));
}

QString AutostartEntry::text(const QString& programFile)
{
    // A quote cannot be escaped in a command line's program name, nor may a control character be there.
    if (std::any_of(programFile.begin(), programFile.end(),
                    [](QChar c) { return c == u'"' || c.category() == QChar::Other_Control; }))
        return {};
    return u'"' + QDir::toNativeSeparators(programFile) + u'"';
}

QString AutostartEntry::write() const
{
    const QString value = text(m_program);
    if (value.isEmpty())
        return QStringLiteral("the program's path %1 cannot be started from the Run key").arg(m_program);
    QSettings key(keyOf(m_path), QSettings::NativeFormat);
    key.setValue(valueNameOf(m_path), value);
    key.sync();
    if (key.status() != QSettings::NoError || key.value(valueNameOf(m_path)).toString() != value)
        return QStringLiteral("could not write %1").arg(m_path);
    return {};
}

QString AutostartEntry::remove() const
{
    if (!exists())
        return {};
    QSettings key(keyOf(m_path), QSettings::NativeFormat);
    key.remove(valueNameOf(m_path));
    key.sync();
    if (key.status() != QSettings::NoError || key.contains(valueNameOf(m_path)))
        return QStringLiteral("could not remove %1").arg(m_path);
    return {};
}
