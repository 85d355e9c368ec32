// Sonabar on sway with waybar's tray, as on a tiling Wayland desktop: a headless sway (as a plain
// user, since sway refuses root), waybar's own StatusNotifierItem host on it, the program on Qt's
// Wayland plug-in. The mixer must float at its own size with no rule of the user's, and clicks and
// wheel turns on the icon, made through sway's virtual pointer as a mouse makes them, must reach the
// program through waybar.
#include "ChildProcess.h"
#include "DesktopSession.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int kWidth = 1280, kHeight = 768;
const QPoint kIcon(15, 15); // waybar's first tray item: a 22-pixel icon at the left of a 30-pixel bar

QString pointerTool()
{
    return QStringLiteral(SONABAR_FIXTURE_DIR "/wlpointer/sonabar-test-pointer");
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

class SwayWaybarE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* program : {"sway", "swaymsg", "waybar", "dbus-monitor", "pulseaudio", "pactl"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                GTEST_SKIP() << program << " is not installed";
        if (!QFile::exists(pointerTool()))
            GTEST_SKIP() << "the test pointer was not built (no Wayland client library or scanner)";
        if (!SessionBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        // sway refuses to run as root: as root the compositor runs as the plain user "nobody".
        const bool root = ::geteuid() == 0;
        const passwd* nobody = root ? ::getpwnam("nobody") : nullptr;
        if (root && (!nobody || QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty()))
            GTEST_SKIP() << "running as root without a plain user to run sway as (nobody, runuser)";
        ASSERT_TRUE(dir.isValid());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ExeGroup | QFile::ExeOther);
        runtime = dir.filePath(QStringLiteral("sway-runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (root) {
            ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        const QString config = dir.filePath(QStringLiteral("sway.conf"));
        ASSERT_TRUE(
            writeFile(config, QStringLiteral("output HEADLESS-1 resolution %1x%2\ndefault_border none\n")
                                  .arg(kWidth)
                                  .arg(kHeight)
                                  .toUtf8()));
        QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

        QStringList swayArgs{QStringLiteral("env"),
                             QStringLiteral("HOME=") + runtime,
                             QStringLiteral("XDG_RUNTIME_DIR=") + runtime,
                             QStringLiteral("WLR_BACKENDS=headless"),
                             QStringLiteral("WLR_LIBINPUT_NO_DEVICES=1"),
                             QStringLiteral("WLR_RENDERER=pixman"),
                             QStringLiteral("PATH=") + qEnvironmentVariable("PATH"),
                             QStringLiteral("sway"),
                             QStringLiteral("-c"),
                             config};
        if (root)
            swayArgs = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("nobody"),
                                   QStringLiteral("--")} +
                       swayArgs;
        QProcessEnvironment swayEnv;
        swayEnv.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        ASSERT_TRUE(sway.start(swayArgs, swayEnv, dir.filePath(QStringLiteral("sway.log"))));
        const QString wayland = runtime + QStringLiteral("/wayland-1");
        ASSERT_TRUE(DesktopSession::waitUntil([&] {
            const QStringList sockets = QDir(runtime).entryList({QStringLiteral("sway-ipc.*")}, QDir::System);
            if (!sockets.isEmpty())
                swaySocket = runtime + QLatin1Char('/') + sockets.constFirst();
            return QFile::exists(wayland) && !swaySocket.isEmpty();
        })) << sway.log().toStdString();

        ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
        ASSERT_TRUE(session.pactl(
            {QStringLiteral("set-sink-volume"), QStringLiteral("demo"), QStringLiteral("50%")}));
        ASSERT_TRUE(session.startBus()) << session.logs().toStdString();
        session.setVariable(QStringLiteral("WAYLAND_DISPLAY"), wayland);
        session.setVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        session.setVariable(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        session.setVariable(QStringLiteral("GTK_A11Y"), QStringLiteral("none"));
        session.setVariable(QStringLiteral("SWAYSOCK"), swaySocket);

        const QString bar = dir.filePath(QStringLiteral("waybar.json"));
        const QString style = dir.filePath(QStringLiteral("waybar.css"));
        ASSERT_TRUE(
            writeFile(bar, R"({"layer": "top", "position": "top", "height": 30, "modules-left": ["tray"],
                                      "modules-center": [], "modules-right": [],
                                      "tray": {"icon-size": 22, "spacing": 4}})"));
        ASSERT_TRUE(writeFile(style, "* { font-size: 12px; } window#waybar { background: #303030; }"));
        ASSERT_TRUE(
            waybar.start({QStringLiteral("waybar"), QStringLiteral("-c"), bar, QStringLiteral("-s"), style},
                         session.environment(), dir.filePath(QStringLiteral("waybar.log"))));
        ASSERT_TRUE(
            monitor.start({QStringLiteral("dbus-monitor"), QStringLiteral("--address"),
                           session.bus().address(), QStringLiteral("interface='com.canonical.dbusmenu'"),
                           QStringLiteral("interface='org.kde.StatusNotifierItem'")},
                          session.environment(), dir.filePath(QStringLiteral("monitor.log"))));
        ASSERT_TRUE(DesktopSession::waitUntil(
            [this] { return hostCalls().contains(QLatin1String("NameAcquired")); }));
        ASSERT_TRUE(DesktopSession::waitUntil([this] { return hostRegistered(); })) << logs().toStdString();
        ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
        ASSERT_TRUE(DesktopSession::waitUntil([this] { return mixer().has_value(); }))
            << logs().toStdString();
    }

    void TearDown() override
    {
        monitor.end();
        session.stopSonabar();
        waybar.end();
        sway.end();
    }

    QString logs() const { return sway.log() + waybar.log() + session.logs(); }
    // What the monitor saw: the method calls made to Sonabar and its signals (text only).
    QString hostCalls() const { return QString::fromLatin1(monitor.log().toLatin1().replace('\0', ' ')); }

    QString run(const QString& program, const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(session.environment());
        p.start(program, args);
        if (!p.waitForFinished(DesktopSession::kWaitMs))
            p.kill();
        return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }

    bool hostRegistered() const
    {
        return run(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                                 QStringLiteral("--dest=org.kde.StatusNotifierWatcher"),
                                                 QStringLiteral("/StatusNotifierWatcher"),
                                                 QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                                 QStringLiteral("string:org.kde.StatusNotifierWatcher"),
                                                 QStringLiteral("string:IsStatusNotifierHostRegistered")})
            .contains(QLatin1String("boolean true"));
    }

    // Sonabar's item, the only one, as the watcher lists it ("service/path" or the service alone): by
    // its connection's unique name.
    QString itemService() const
    {
        const QString reply =
            run(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                              QStringLiteral("--dest=org.kde.StatusNotifierWatcher"),
                                              QStringLiteral("/StatusNotifierWatcher"),
                                              QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                              QStringLiteral("string:org.kde.StatusNotifierWatcher"),
                                              QStringLiteral("string:RegisteredStatusNotifierItems")});
        const QRegularExpression name(QStringLiteral("\"(:[0-9]+\\.[0-9]+)"));
        const QRegularExpressionMatch m = name.match(reply);
        return m.hasMatch() ? m.captured(1) : QString();
    }

    // How many windows of Sonabar's sway holds, tiled or floating.
    int sonabarWindows() const
    {
        const QJsonObject tree =
            QJsonDocument::fromJson(
                run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")}).toUtf8())
                .object();
        int count = 0;
        std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& node) {
            if (node.value(QStringLiteral("app_id")).toString() == QLatin1String("sonabar"))
                ++count;
            for (const char* list : {"nodes", "floating_nodes"})
                for (const QJsonValue& child : node.value(QString::fromLatin1(list)).toArray())
                    walk(child.toObject());
        };
        walk(tree);
        return count;
    }

    struct Window
    {
        QRect rect;
        bool floating = false;
    };
    // Sonabar's mixer as sway holds it, once it is mapped.
    std::optional<Window> mixer() const
    {
        const QJsonObject tree =
            QJsonDocument::fromJson(
                run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")}).toUtf8())
                .object();
        std::optional<Window> found;
        std::function<void(const QJsonObject&)> walk = [&](const QJsonObject& node) {
            if (node.value(QStringLiteral("app_id")).toString() == QLatin1String("sonabar") &&
                node.value(QStringLiteral("name")).toString() == QLatin1String("Sonabar")) {
                const QJsonObject r = node.value(QStringLiteral("rect")).toObject();
                found =
                    Window{QRect(r.value("x").toInt(), r.value("y").toInt(), r.value("width").toInt(),
                                 r.value("height").toInt()),
                           node.value(QStringLiteral("type")).toString() == QLatin1String("floating_con")};
            }
            for (const char* list : {"nodes", "floating_nodes"})
                for (const QJsonValue& child : node.value(QString::fromLatin1(list)).toArray())
                    walk(child.toObject());
        };
        walk(tree);
        return found;
    }

    bool pointer(const QPoint& at, const QStringList& actions) const
    {
        QProcess p;
        p.setProcessEnvironment(session.environment());
        p.start(pointerTool(), QStringList{QString::number(at.x()), QString::number(at.y()),
                                           QString::number(kWidth), QString::number(kHeight)} +
                                   actions);
        return p.waitForFinished(DesktopSession::kWaitMs) && p.exitCode() == 0;
    }

    int percent() const
    {
        const std::vector<int> p = session.sound().percents();
        return p.empty() ? -1 : p.front();
    }

    QTemporaryDir dir;
    QString runtime, swaySocket;
    ChildProcess sway, waybar, monitor;
    DesktopSession session;
};

TEST_F(SwayWaybarE2E, TheMixerFloatsAtItsOwnSizeAndTheIconWorksThroughWaybar)
{
    const std::optional<Window> shown = mixer();
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->floating) << "tiled, with no rule of the user's";
    EXPECT_EQ(shown->rect.size(), QSize(460, 116));

    // Right button: waybar draws Sonabar's menu from the D-Bus menu, opening it as it draws it.
    ASSERT_TRUE(pointer(kIcon, {QStringLiteral("right")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] {
        const QString calls = hostCalls();
        return calls.contains(QLatin1String("member=AboutToShow")) ||
               calls.contains(QLatin1String("member=Event"));
    })) << "waybar never opened our menu\n"
        << hostCalls().toStdString();
    EXPECT_FALSE(hostCalls().contains(QLatin1String("member=ContextMenu")))
        << "the host drew the menu itself";
    ASSERT_TRUE(pointer(QPoint(kWidth - 20, kHeight - 20), {QStringLiteral("left")})); // closes the menu

    // Middle button: mutes; again: unmutes.
    ASSERT_TRUE(pointer(kIcon, {QStringLiteral("middle")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.sound().sinkMuted() == true; }))
        << "middle";
    ASSERT_TRUE(pointer(kIcon, {QStringLiteral("middle")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.sound().sinkMuted() == false; }));

    // One notch up, two down: 2 % each, in the turned direction.
    ASSERT_EQ(percent(), 50);
    ASSERT_TRUE(pointer(kIcon, {QStringLiteral("up")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return percent() == 52; })) << "up: at " << percent();
    ASSERT_TRUE(pointer(kIcon, {QStringLiteral("down"), QStringLiteral("down")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return percent() == 48; })) << "down: at " << percent();

    // Left button with the mixer hidden: it shows again, floating.
    ASSERT_EQ(session.runSonabar({QStringLiteral("--hide")}).exitCode, std::optional<int>(0));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return !mixer().has_value(); })) << "still mapped";
    ASSERT_TRUE(pointer(kIcon, {QStringLiteral("left")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return mixer().has_value(); })) << "left click";
    if (const auto again = mixer()) {
        EXPECT_TRUE(again->floating && again->rect.size() == QSize(460, 116)) << "shown again, tiled";
    }

    // A host that asks for ContextMenu while the mixer is hidden: the menu never becomes a window of
    // its own; the mixer shows, with its menu a click away.
    ASSERT_EQ(session.runSonabar({QStringLiteral("--hide")}).exitCode, std::optional<int>(0));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return !mixer().has_value(); }));
    const QString item = itemService();
    ASSERT_FALSE(item.isEmpty());
    ASSERT_FALSE(
        run(QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=") + item,
             QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem.ContextMenu"),
             QStringLiteral("int32:0"), QStringLiteral("int32:0")})
            .isEmpty());
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return mixer().has_value(); }))
        << "the mixer did not show";
    QTest::qWait(500);
    EXPECT_EQ(sonabarWindows(), 1) << "the menu became a window of its own";
}

} // namespace
