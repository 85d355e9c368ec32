#include "extras/LaunchTable.h"

#include "core/ConfigFile.h"

#include <QDir>

#ifdef _WIN32
#include <QSettings>
#include <windows.h>
#endif

namespace {

struct Candidate
{
    QString path; // relative to the root, or a bare program name the system finds itself
    QString caption;
    QStringList arguments = {};
    bool onSearchPath = false; // not looked for: always there
    bool registered = false;   // Windows: path is a program name its installer registered (App Paths)
    int showCommand = 1;
};
using Candidates = std::vector<Candidate>;

#ifdef _WIN32
// The sound tools of Windows 10 and 11, under the system drive; players where their installers
// register them (App Paths). Started from their full paths, never looked for on PATH.
Candidates platformCandidates(Command item)
{
    const QString system = QStringLiteral("windows/system32/");
    const Candidate controlPanel{system + "rundll32.exe",
                                 "&Multimedia Properties (Sound Control Panel)...",
                                 {"shell32.dll,Control_RunDLL", "mmsys.cpl,,0"},
                                 false,
                                 false,
                                 5};
    switch (item) {
    case Command::WindowsVolumeControl:
        return {{system + "SndVol.exe", "&Volume Mixer..."}};
    case Command::MultimediaProperties:
    case Command::Product:
        return {controlPanel};
    case Command::SoundsProps:
        return {{"windows/explorer.exe", "S&ound Settings...", {"ms-settings:sound"}}};
    case Command::WindowsSoundRecorder:
        return {{"audacity.exe", "&Sound Recorder (Audacity)...", {}, false, true}};
    case Command::WindowsMediaPlayer:
        return {{"wmplayer.exe", "Windows Media &Player...", {}, false, true},
                {"vlc.exe", "Media &Player (VLC)...", {}, false, true}};
    case Command::WinAmp:
        return {{"winamp.exe", "Win&Amp...", {}, false, true}};
    default: // Windows has had no CD player of its own since Windows XP
        return {};
    }
}
#else
Candidates volumeControls()
{
    return {{"usr/bin/pavucontrol", "&Volume Control (pavucontrol)..."},
            {"usr/bin/pavucontrol-qt", "&Volume Control (pavucontrol-qt)..."}};
}

// The desktop's sound settings, else the volume control; `label` is the item's own wording.
Candidates soundSettings(const QString& label)
{
    return {{"usr/bin/gnome-control-center", label.arg("GNOME"), {"sound"}},
            {"usr/bin/systemsettings", label.arg("KDE"), {"kcm_pulseaudio"}},
            {"usr/bin/pavucontrol", label.arg("pavucontrol")},
            {"usr/bin/pavucontrol-qt", label.arg("pavucontrol-qt")}};
}

Candidates platformCandidates(Command item)
{
    switch (item) {
    case Command::WindowsVolumeControl:
        return volumeControls();
    case Command::MultimediaProperties:
    case Command::Product:
        return soundSettings(QStringLiteral("&Multimedia Settings (%1)..."));
    case Command::SoundsProps:
        return soundSettings(QStringLiteral("S&ound Settings (%1)..."));
    case Command::WindowsSoundRecorder:
        return {{"usr/bin/gnome-sound-recorder", "&Sound Recorder (GNOME)..."},
                {"usr/bin/audacity", "&Sound Recorder (Audacity)..."}};
    case Command::WindowsMediaPlayer:
        return {{"usr/bin/vlc", "Media &Player (VLC)..."}, {"usr/bin/totem", "Media &Player (Totem)..."}};
    case Command::WinAmp:
        return {{"usr/bin/audacious", "&Audacious..."}};
    default: // no common CD player
        return {};
    }
}
#endif

} // namespace

QString LaunchTable::systemRoot()
{
#ifdef _WIN32
    // The drive Windows is on, which is not always C:.
    const QString windows = QDir::fromNativeSeparators(qEnvironmentVariable("SystemRoot"));
    return windows.size() >= 2 && windows[1] == u':' ? windows.left(2) + u'/' : QStringLiteral("c:/");
#else
    return QStringLiteral("/");
#endif
}

QString LaunchTable::registeredProgram(const QString& fileName)
{
    return registeredProgramIn(
        {QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths"),
         QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths")},
        fileName);
}

QString LaunchTable::registeredProgramIn(const QStringList& keys, const QString& fileName)
{
#ifdef _WIN32
    for (const QString& key : keys) {
        QString path = QSettings(key + u'\\' + fileName, QSettings::NativeFormat)
                           .value(QStringLiteral("Default"))
                           .toString()
                           .trimmed();
        if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
            path = path.mid(1, path.size() - 2);
        if (path.contains(u'%')) {
            const std::wstring raw = path.toStdWString();
            wchar_t expanded[MAX_PATH * 2];
            const DWORD n = ExpandEnvironmentStringsW(raw.c_str(), expanded, MAX_PATH * 2);
            path = n > 0 && n <= MAX_PATH * 2 ? QString::fromWCharArray(expanded, static_cast<int>(n) - 1)
                                              : QString();
        }
        // Only a full path is taken: a bare name would be looked for on PATH.
        if (QDir::isAbsolutePath(path))
            return QDir::fromNativeSeparators(path);
    }
#else
    Q_UNUSED(keys);
    Q_UNUSED(fileName);
#endif
    return {};
}

QString LaunchTable::sizeToPlayerCaption()
{
#ifdef _WIN32
    return QStringLiteral("Size to Wi&nAmp");
#else
    return QStringLiteral("Size to A&udacious");
#endif
}

const std::vector<Command>& LaunchTable::launchItems()
{
    static const std::vector<Command> kItems = {
        Command::WindowsVolumeControl,
        Command::MultimediaProperties,
        Command::SoundsProps,
        Command::WindowsSoundRecorder,
        Command::WindowsCDPlayer,
        Command::WindowsMediaPlayer,
        Command::WinAmp,
    };
    return kItems;
}

LaunchTable::LaunchTable(QString root, FileTest exists, ProgramLookup registered)
    : m_root(std::move(root)), m_exists(exists ? std::move(exists) : FileTest(&FileExists)),
      m_registered(registered ? std::move(registered) : ProgramLookup(&registeredProgram))
{
}

std::optional<LaunchTarget> LaunchTable::target(Command item) const
{
    for (const Candidate& c : platformCandidates(item)) {
        if (c.onSearchPath)
            return LaunchTarget{c.path, c.arguments, c.caption, c.showCommand};
        const QString program = c.registered ? m_registered(c.path) : QDir(m_root).filePath(c.path);
        if (program.isEmpty())
            continue;
        if (m_exists(program))
            return LaunchTarget{program, c.arguments, c.caption, c.showCommand};
    }
    return std::nullopt;
}

bool LaunchTable::shown(Command item) const
{
    if (item == Command::Product)
        return true;
    if (item == Command::SizeToWinAmp)
        return target(Command::WinAmp).has_value();
    return target(item).has_value();
}
