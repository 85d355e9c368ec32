// Sonabar's tray icon on the real panels people use, each on a display of its own: the panel's own
// StatusNotifierItem host (lxqt-panel, xfce4-panel's Status Tray) or XEmbed tray (tint2) shows the icon,
// and real clicks and wheel turns on it (xdotool, as a mouse makes them) reach the program through
// the host. A right click must open Sonabar's own menu: drawn by the host from the D-Bus menu (seen in
// the calls the host makes and in the menu window it maps) or, on an XEmbed tray, our own pop-up.
#include "ChildProcess.h"
#include "DesktopSession.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kStripHeight = 48; // every panel here lies along the top edge, thinner than this

enum class Host
{
    LxqtPanel,
    XfcePanel,
    Tint2,
};

const char* hostProgram(Host host)
{
    switch (host) {
    case Host::LxqtPanel:
        return "lxqt-panel";
    case Host::XfcePanel:
        return "xfce4-panel";
    case Host::Tint2:
        return "tint2";
    }
    return "";
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// xfconfd is not on the PATH: it is where the panel's library looks for it.
QString xfconfd()
{
    for (const QString& dir : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const QString path = QStringLiteral("/usr/lib/%1/xfce4/xfconf/xfconfd").arg(dir);
            QFile::exists(path))
            return path;
    return QFile::exists(QStringLiteral("/usr/lib/xfce4/xfconf/xfconfd"))
               ? QStringLiteral("/usr/lib/xfce4/xfconf/xfconfd")
               : QString();
}

const QByteArray kLxqtPanel = R"(panels=panel1

[panel1]
plugins=statusnotifier
position=Top
desktop=0
panelSize=32
iconSize=22

[statusnotifier]
type=statusnotifier
alignment=Left
)";

const QByteArray kXfcePanel = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="30"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
)";

const QByteArray kTint2 = R"(panel_items = S
panel_position = top left horizontal
panel_size = 100% 30
panel_background_id = 0
systray_padding = 4 2 4
systray_icon_size = 22
systray_sort = ascending
)";

class RealPanelE2E : public ::testing::TestWithParam<Host>
{
protected:
    void SetUp() override
    {
        host = GetParam();
        const bool bus = host != Host::Tint2;
        if (const QString missing = DesktopSession::missingProgram(false); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString() << " is not installed";
        if (QStandardPaths::findExecutable(QString::fromLatin1(hostProgram(host))).isEmpty())
            GTEST_SKIP() << hostProgram(host) << " is not installed";
        if (bus && !SessionBus::available())
            GTEST_SKIP() << "dbus-daemon is not installed";
        if (host == Host::XfcePanel && xfconfd().isEmpty())
            GTEST_SKIP() << "xfconfd, which xfce4-panel reads its settings from, is not installed";
        ASSERT_TRUE(session.startDisplay()) << session.logs().toStdString();
        ASSERT_TRUE(session.startSound()) << session.logs().toStdString();
        ASSERT_TRUE(session.pactl(
            {QStringLiteral("set-sink-volume"), QStringLiteral("demo"), QStringLiteral("50%")}));
        if (bus) {
            ASSERT_TRUE(session.startBus()) << session.logs().toStdString();
        }
        // GTK panels would start an accessibility bus of their own.
        session.setVariable(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        session.setVariable(QStringLiteral("GTK_A11Y"), QStringLiteral("none"));
        ASSERT_TRUE(startHost()) << hostLog().toStdString();
        // The panel as it looks once it has drawn itself, so that only the icon differs later.
        ASSERT_TRUE(DesktopSession::waitUntil([this] {
            const QImage now = strip();
            QTest::qWait(300);
            before = strip();
            return !before.isNull() && before == now;
        })) << "the panel never settled";
        if (bus) {
            ASSERT_TRUE(
                monitor.start({QStringLiteral("dbus-monitor"), QStringLiteral("--address"),
                               session.bus().address(), QStringLiteral("interface='com.canonical.dbusmenu'")},
                              session.environment(), dir.filePath(QStringLiteral("monitor.log"))));
        }
        ASSERT_TRUE(session.startSonabar()) << session.logs().toStdString();
        ASSERT_TRUE(session.waitForMainWindow()) << session.logs().toStdString();
    }

    void TearDown() override
    {
        monitor.end();
        panel.end();
        settingsDaemon.end();
    }

    QString configHome() const { return session.environment().value(QStringLiteral("XDG_CONFIG_HOME")); }

    bool startHost()
    {
        const QProcessEnvironment env = session.environment();
        const QString log = dir.filePath(QStringLiteral("panel.log"));
        switch (host) {
        case Host::LxqtPanel:
            return writeFile(configHome() + QStringLiteral("/lxqt/panel.conf"), kLxqtPanel) &&
                   panel.start({QStringLiteral("lxqt-panel")}, env, log) && waitForStatusNotifierHost();
        case Host::XfcePanel:
            return writeFile(configHome() +
                                 QStringLiteral("/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml"),
                             kXfcePanel) &&
                   settingsDaemon.start({xfconfd()}, env, dir.filePath(QStringLiteral("xfconfd.log"))) &&
                   panel.start({QStringLiteral("xfce4-panel")}, env, log) && waitForStatusNotifierHost();
        case Host::Tint2: {
            const QString rc = configHome() + QStringLiteral("/tint2/tint2rc");
            // tint2 waits for a window manager to say how many desktops there are; there is none here.
            for (const char* name : {"_NET_NUMBER_OF_DESKTOPS=1", "_NET_CURRENT_DESKTOP=0"}) {
                const QStringList parts = QString::fromLatin1(name).split(QLatin1Char('='));
                ChildProcess xprop;
                if (!xprop.start({QStringLiteral("xprop"), QStringLiteral("-root"), QStringLiteral("-f"),
                                  parts[0], QStringLiteral("32c"), QStringLiteral("-set"), parts[0],
                                  parts[1]},
                                 env, dir.filePath(QStringLiteral("xprop.log"))) ||
                    xprop.waitExit(DesktopSession::kWaitMs) != 0)
                    return false;
            }
            return writeFile(rc, kTint2) &&
                   panel.start({QStringLiteral("tint2"), QStringLiteral("-c"), rc}, env, log) &&
                   DesktopSession::waitUntil(
                       [this] { return session.x().selectionOwned("_NET_SYSTEM_TRAY_S0"); });
        }
        }
        return false;
    }

    bool waitForStatusNotifierHost()
    {
        QDBusConnection bus =
            QDBusConnection::connectToBus(session.bus().address(), QStringLiteral("panel-probe"));
        const bool up = DesktopSession::waitUntil([&] {
            QDBusMessage get = QDBusMessage::createMethodCall(
                QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            get << QStringLiteral("org.kde.StatusNotifierWatcher")
                << QStringLiteral("IsStatusNotifierHostRegistered");
            const QDBusMessage reply = bus.call(get, QDBus::Block, 1000);
            return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                   reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
        });
        QDBusConnection::disconnectFromBus(QStringLiteral("panel-probe"));
        return up;
    }

    QString hostLog() const
    {
        QString text = panel.log() + session.logs();
        if (host == Host::XfcePanel)
            text += settingsDaemon.log();
        return text;
    }

    QImage strip() const
    {
        return session.x().grab(QRect(0, 0, session.x().screenSize().width(), kStripHeight));
    }

    // Where the panel shows something it did not show before Sonabar came: the icon.
    QRect iconArea() const
    {
        const QImage now = strip();
        if (now.size() != before.size())
            return {};
        QRect area;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) != before.pixel(x, y))
                    area |= QRect(x, y, 1, 1);
        return area;
    }

    // The tallest shown override-redirect window that is no tool-tip: a menu, ours or the host's.
    DesktopSession::WindowId menuWindow() const
    {
        constexpr int kMinMenuHeight = 200; // a dozen items
        for (DesktopSession::WindowId w : session.x().topLevels())
            if (session.x().viewable(w) && session.x().overrideRedirect(w) &&
                session.x().geometry(w).height() >= kMinMenuHeight)
                return w;
        return 0;
    }

    int percent() const
    {
        const std::vector<int> p = session.sound().percents();
        return p.empty() ? -1 : p.front();
    }

    Host host = Host::LxqtPanel;
    DesktopSession session;
    QTemporaryDir dir;
    ChildProcess panel, settingsDaemon, monitor;
    QImage before;
};

TEST_P(RealPanelE2E, IconClicksMenuWheelAndMiddleButtonWorkThroughTheHost)
{
    QRect icon;
    ASSERT_TRUE(DesktopSession::waitUntil([&] {
        icon = iconArea();
        return icon.width() >= 12 && icon.height() >= 12;
    })) << "no icon in the panel\n"
        << hostLog().toStdString();
    EXPECT_LE(icon.width(), 40) << "only the icon changed";
    const QPoint at = icon.center();

    // Left button: the hidden mixer shows.
    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("space")));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return !session.mainWindowShown(); }));
    ASSERT_TRUE(session.click(at, 1));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.mainWindowShown(); })) << "left click";

    // Right button: Sonabar's menu; its Mute, chosen by its access key, mutes the master.
    ASSERT_TRUE(session.click(at, 3));
    ASSERT_TRUE(DesktopSession::waitUntil([this] { return menuWindow() != 0; })) << "no menu\n"
                                                                                 << hostLog().toStdString();
    if (host != Host::Tint2) {
        EXPECT_EQ(session.popupMenu(), 0u) << "the host draws the menu, not we";
        EXPECT_TRUE(DesktopSession::waitUntil([this] {
            const QString calls = monitor.log();
            return calls.contains(QLatin1String("member=GetLayout")) ||
                   calls.contains(QLatin1String("member=AboutToShow"));
        })) << "the host never read our menu";
    } else {
        EXPECT_NE(session.popupMenu(), 0u) << "an XEmbed tray: our own pop-up menu";
    }
    ASSERT_TRUE(session.xdotool({QStringLiteral("key"), QStringLiteral("m")}));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.sound().sinkMuted() == true; }))
        << "Mute from the menu\n"
        << monitor.log().toStdString();
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return menuWindow() == 0; })) << "the menu stayed";

    // Middle button: unmutes again.
    ASSERT_TRUE(session.click(at, 2));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return session.sound().sinkMuted() == false; }))
        << "middle click";

    // One notch up, one notch down: 2 % each, in the turned direction.
    ASSERT_EQ(percent(), 50);
    ASSERT_TRUE(session.click(at, 4));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return percent() == 52; })) << "up: at " << percent();
    ASSERT_TRUE(session.click(at, 5));
    ASSERT_TRUE(session.click(at, 5));
    EXPECT_TRUE(DesktopSession::waitUntil([this] { return percent() == 48; })) << "down: at " << percent();
}

INSTANTIATE_TEST_SUITE_P(Hosts, RealPanelE2E,
                         ::testing::Values(Host::LxqtPanel, Host::XfcePanel, Host::Tint2),
                         [](const ::testing::TestParamInfo<Host>& info) {
                             switch (info.param) {
                             case Host::LxqtPanel:
                                 return std::string("LxqtPanel");
                             case Host::XfcePanel:
                                 return std::string("XfcePanel");
                             case Host::Tint2:
                                 return std::string("Tint2");
                             }
                             return std::string();
                         });

} // namespace
