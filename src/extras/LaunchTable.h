#pragma once
// The programs the launch items start, each looked for only at its usual place. Paths are relative to a
// root folder ("/" on Linux, the system drive on Windows) so that tests can use a folder of fake files;
// on Windows the players are where their installers registered them (App Paths).

#include "core/Command.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

struct LaunchTarget
{
    QString program; // full path, started directly (no shell)
    QStringList arguments;
    QString caption;     // the item's default caption, naming what it starts
    int showCommand = 1; // Windows: how its window first shows (1 normal with the focus, 5 as it was)

    friend bool operator==(const LaunchTarget&, const LaunchTarget&) = default;
};

class LaunchTable
{
public:
    using FileTest = std::function<bool(const QString& path)>;
    // The full path registered for a program file name ("vlc.exe"); empty when none is.
    using ProgramLookup = std::function<QString(const QString& fileName)>;

    static QString systemRoot();
    // Windows: the App Paths registration of the user, else of the machine (its default value, its
    // quotes and %variables% taken away); keys names the registry keys to look in, for tests. Elsewhere
    // nothing.
    static QString registeredProgram(const QString& fileName);
    static QString registeredProgramIn(const QStringList& keys, const QString& fileName);

    explicit LaunchTable(QString root = systemRoot(), FileTest exists = nullptr,
                         ProgramLookup registered = nullptr);

    // What the item starts at this moment: the first of its programs whose file is present. Nothing for a
    // command that is no launcher, or when none is present. Product starts what MultimediaProperties does.
    std::optional<LaunchTarget> target(Command item) const;

    // Whether the item belongs in the menu, settled once at the first activation. SizeToWinAmp follows
    // the player; Product, which names the device, is always shown.
    bool shown(Command item) const;

    // The default caption of the Size-to-player item (the layout appends the size mark).
    static QString sizeToPlayerCaption();

    // Launch submenu items, in menu order.
    static const std::vector<Command>& launchItems();

private:
    QString m_root;
    FileTest m_exists;
    ProgramLookup m_registered;
};
