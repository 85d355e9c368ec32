#include "extras/LaunchTable.h"

#include "core/ConfigFile.h"

#include <QDir>

namespace {

struct Candidate
{
    QString path; // relative to the root, or a bare program name the system finds itself
    QString caption;
    QStringList arguments = {};
    bool onSearchPath = false; // not looked for: always there
    int showCommand = 1;
};
using Candidates = std::vector<Candidate>;

#ifdef _WIN32
// Paths under c:\, captions as the menu has always shown them.
Candidates platformCandidates(Command item)
{
    switch (item) {
    case Command::WindowsVolumeControl:
        return {{"windows/sndvol32.exe", "&Windows Volume Control..."}};
    case Command::MultimediaProperties:
    case Command::Product:
        return {{"rundll32.exe",
                 "&Multimedia Properties...",
                 {"shell32.dll,Control_RunDLL", "mmsys.cpl,,0"},
                 true,
                 5}};
    case Command::SoundsProps:
        return {{"rundll32.exe",
                 "S&ounds Properties...",
                 {"shell32.dll,Control_RunDLL", "mmsys.cpl", "@1"},
                 true,
                 5}};
    case Command::WindowsSoundRecorder:
        return {{"windows/sndrec32.exe", "Windows &Sound Recorder..."}};
    case Command::WindowsCDPlayer:
        return {{"windows/cdplayer.exe", "Windows &CD Player..."}};
    case Command::WindowsMediaPlayer:
        return {{"Program Files/Microsoft Media Player/mplayer2.exe", "Windows Media &Player..."}};
    case Command::WinAmp:
        return {{"program files/winamp/winamp.exe", "Win&Amp..."}};
    default:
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
    return QStringLiteral("c:/");
#else
    return QStringLiteral("/");
#endif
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

LaunchTable::LaunchTable(QString root, FileTest exists)
    : m_root(std::move(root)), m_exists(exists ? std::move(exists) : FileTest(&FileExists))
{
}

std::optional<LaunchTarget> LaunchTable::target(Command item) const
{
    for (const Candidate& c : platformCandidates(item)) {
        if (c.onSearchPath)
            return LaunchTarget{c.path, c.arguments, c.caption, c.showCommand};
        const QString program = QDir(m_root).filePath(c.path);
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
