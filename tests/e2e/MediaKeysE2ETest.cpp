// The keyboard's volume keys on a real X display: grabbed by Sonabar when nobody else holds them,
// stepping the master on the real sound server, and let go when the user turns them off.
#include "DesktopTest.h"

#include <QFile>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

const char* const kRaise = "XF86AudioRaiseVolume";

class MediaKeysE2E : public DesktopTest
{
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (!ready())
            return;
        setSinkPercent(50);
    }

    bool sinkAt(int percent) const
    {
        return session.sound().percents() == std::vector<int>{percent, percent};
    }
    bool waitForSink(int percent) const
    {
        return DesktopSession::waitUntil([&] { return sinkAt(percent); });
    }
    bool sinkMuted() const
    {
        return session.sound()
            .pactl({QStringLiteral("get-sink-mute"), QStringLiteral("demo")})
            .contains(QStringLiteral("yes"));
    }
    // Sonabar takes the keys a moment after its window maps: a press that moves the level shows that
    // it holds them. The level is put back after.
    bool sonabarHoldsTheKeys()
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (!session.key(QString::fromLatin1(kRaise)))
                return false;
            if (DesktopSession::waitUntil([&] { return !sinkAt(50); }, 1000))
                return session.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("demo"),
                                      QStringLiteral("50%")}) &&
                       waitForSink(50);
        }
        return false;
    }
    QString sinkText() const
    {
        QStringList p;
        for (int v : session.sound().percents())
            p << QString::number(v);
        return p.join(QLatin1Char('/'));
    }
};

} // namespace

TEST_F(MediaKeysE2E, VolumeKeysStepTheMasterByFivePercentAtThePressAndMuteToggles)
{
    startSonabar();
    ASSERT_TRUE(sonabarHoldsTheKeys()) << sinkText().toStdString();
    // Each key acts as it goes down, while it is still held; one press however long it is held.
    session.x().setAutoRepeat(false);
    const struct
    {
        const char* key;
        std::function<bool()> done;
    } presses[] = {
        {kRaise, [&] { return sinkAt(55); }},
        {"XF86AudioLowerVolume", [&] { return sinkAt(50); }},
        {"XF86AudioLowerVolume", [&] { return sinkAt(45); }},
        {"XF86AudioMute", [&] { return sinkMuted(); }},
        {"XF86AudioMute", [&] { return !sinkMuted(); }},
    };
    for (const auto& press : presses) {
        ASSERT_TRUE(session.xdotool({QStringLiteral("keydown"), QString::fromLatin1(press.key)}));
        EXPECT_TRUE(DesktopSession::waitUntil(press.done))
            << press.key << " held down: " << sinkText().toStdString() << (sinkMuted() ? " muted" : "");
        ASSERT_TRUE(session.xdotool({QStringLiteral("keyup"), QString::fromLatin1(press.key)}));
    }
    EXPECT_TRUE(sinkAt(45)) << "a key acted again as it was let go: " << sinkText().toStdString();

    // The keys work with NUM LOCK and CAPS LOCK on, too.
    for (const char* lock : {"Num_Lock", "Caps_Lock"}) {
        ASSERT_TRUE(session.key(QString::fromLatin1(lock)));
        ASSERT_TRUE(session.key(QString::fromLatin1(kRaise)));
        ASSERT_TRUE(session.key(QString::fromLatin1(lock)));
    }
    EXPECT_TRUE(waitForSink(55)) << sinkText().toStdString();
}

TEST_F(MediaKeysE2E, AKeyAnotherProgramHoldsStaysItsAndSonabarWorksOn)
{
    XDisplay desktop;
    ASSERT_TRUE(desktop.open(session.displayName()));
    ASSERT_TRUE(desktop.grabKey(kRaise)) << "the desktop takes the key first";
    startSonabar();

    ASSERT_TRUE(session.key(QString::fromLatin1(kRaise)));
    QThread::msleep(1000);
    EXPECT_TRUE(sinkAt(50)) << "the desktop's key: " << sinkText().toStdString();
    ASSERT_TRUE(session.key(QStringLiteral("XF86AudioMute")));
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return sinkMuted(); })) << "a key nobody else holds";
    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("Page_Down")));
    EXPECT_TRUE(waitForSink(40)) << "the window's own keys: " << sinkText().toStdString();
    EXPECT_TRUE(session.sonabar().running());
}

TEST_F(MediaKeysE2E, TurningTheItemOffLetsGoOfTheKeys)
{
    startSonabar();
    ASSERT_TRUE(sonabarHoldsTheKeys()) << sinkText().toStdString();
    XDisplay desktop;
    ASSERT_TRUE(desktop.open(session.displayName()));
    ASSERT_FALSE(desktop.grabKey(kRaise)) << "Sonabar holds the key";

    // F10, then "A&dvanced Settings", then "Media &Keys". A menu may map a moment before it holds the
    // keyboard, so each key is sent again until it took effect.
    ASSERT_TRUE(session.focusMainWindow());
    ASSERT_TRUE(session.key(QStringLiteral("F10")));
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return session.popupMenu() != 0; })) << "no menu opened";
    bool released = false;
    for (int attempt = 0; attempt < 5 && !released; ++attempt) {
        ASSERT_TRUE(session.key(QStringLiteral("d")));
        QThread::msleep(200);
        ASSERT_TRUE(session.key(QStringLiteral("k")));
        released = DesktopSession::waitUntil([&] { return desktop.grabKey(kRaise); }, 1000);
    }
    ASSERT_TRUE(released) << "the key is free for the desktop";
    ASSERT_TRUE(session.key(QString::fromLatin1(kRaise)));
    QThread::msleep(1000);
    EXPECT_TRUE(sinkAt(50)) << sinkText().toStdString();

    ASSERT_TRUE(session.stopSonabar().has_value());
    QFile conf(session.programFolder() + QStringLiteral("/Sonabar.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(conf.readAll().contains("MediaKeys=false"));
}
