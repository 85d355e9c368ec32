// The mixer session without any window: the refresh, the write path and the commands.
#include "MixerSessionFixture.h"
#include "core/AtomicWrite.h"
#include "mixer/ValueScale.h"
#include "session/ProfileActions.h"
#include "session/ProfileString.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t percent(int p)
{
    return static_cast<std::uint32_t>((65535LL * p + 50) / 100);
}

// A stream as a sound server shows one: a line with its own ids that comes and goes.
VirtualMixer::Line stream(int n)
{
    VirtualMixer::Line l = VirtualMixer::source("Stream " + std::to_string(n));
    l.lineId = 0x40000 + static_cast<std::uint32_t>(n);
    l.controls[0].id = 0x5000 + 2 * static_cast<std::uint32_t>(n);
    l.controls[0].values = {percent(30), percent(90)};
    l.controls[1].id = l.controls[0].id + 1;
    return l;
}

} // namespace

TEST(SourceOfTruth, OutsideChangesAndStreamsComingAndGoingWriteNothing)
{
    MixerSessionFixture f(VirtualMixer::speakers(1));
    const auto wave = f.controlId("Wave", VirtualMixer::Volume);
    const auto waveMute = f.controlId("Wave", VirtualMixer::Mute);
    for (int i = 0; i < 100; ++i) {
        const auto left = static_cast<std::uint32_t>(i * 600);
        f.backend->setValues(wave, {left, 65535 - left}, true);
        f.backend->setValues(waveMute, {static_cast<std::uint32_t>(i % 2)}, true);
        QCoreApplication::processEvents();
    }
    f.tick();
    EXPECT_EQ(f.session->muteBox(1), true);
    auto& sources = f.backend->description().destinations[0].sources;
    for (int n = 0; n < 100; ++n) {
        sources.push_back(stream(n));
        f.tick();
        EXPECT_EQ(f.session->lastStrip(), 2) << n;
        sources.pop_back();
        f.tick();
    }
    EXPECT_TRUE(f.backend->writes().empty());
}

TEST(SourceOfTruth, CommandsWriteOnlyTheLinesTheyChange)
{
    auto d = VirtualMixer::speakers(3);
    d.destinations[0].controls[0].values = {percent(10), percent(10)};
    d.destinations[0].sources[1].controls[0].values = {percent(5), percent(10)};
    MixerSessionFixture f(std::move(d));
    f.tick();
    f.session->run(Command::Quiet);
    const auto midi = f.controlId("MIDI", VirtualMixer::Volume);
    ASSERT_EQ(f.backend->writes().size(), 0u) << "every line at 10 % or less: nothing to quieten";
    f.backend->setValues(midi, {percent(20), percent(60)}); // louder on the right, from outside
    f.tick();
    EXPECT_EQ(f.readout(2), "60");
    f.session->run(Command::Quiet);
    ASSERT_EQ(f.backend->writes().size(), 1u);
    EXPECT_EQ(f.backend->writes()[0].controlId, midi);
    const auto sent = f.backend->values(midi);
    EXPECT_NEAR(static_cast<int>(sent[0]), static_cast<int>(percent(20) / 3), 10) << "the balance stays";
    EXPECT_EQ(sent[1], 65535u - ValueScale::kQuietPosition);
    f.tick();
    EXPECT_EQ(f.readout(2), "20");
    EXPECT_EQ(f.backend->writes().size(), 1u) << "the refresh that follows writes nothing back";
}

TEST(MixerSession, StartingAndRefreshingWithoutAWindowWriteNothingAndTheStatesFollowTheMixer)
{
    auto d = VirtualMixer::speakers(2, true, true, true);
    d.destinations[0].controls[0].values = {percent(30), percent(90)};
    MixerSessionFixture f(std::move(d), [](Settings& s) { s.ShowTrebBass = true; });
    EXPECT_EQ(f.startupWrites, 0u);
    for (int i = 0; i < 100; ++i)
        f.tick();
    f.session->hideMixer();
    f.tick();
    EXPECT_TRUE(f.backend->writes().empty());
    EXPECT_EQ(f.session->lastStrip(), 4) << "master, two sources, treble and bass";
    EXPECT_EQ(f.readout(0), "90") << "the louder channel";
    EXPECT_EQ(f.session->stripState(1).name, QStringLiteral("Wave"));
    EXPECT_TRUE(f.session->stripState(1).shown);
    EXPECT_FALSE(f.session->stripState(5).shown);
    EXPECT_TRUE(f.session->onOffEnabled());
}

TEST(MixerSession, TheMenuRunsTheCommandsAndItsChecksFollowTheMixerAtTheNextRefresh)
{
    MixerSessionFixture f(VirtualMixer::speakers(1));
    const auto masterMute = f.controlId("Volume Control", VirtualMixer::Mute);
    QSignalSpy changed(&f.session->menu(), &MenuSource::menuModelChanged);
    f.session->menu().chooseMenuItem(QStringLiteral("MnuMute"));
    EXPECT_EQ(f.backend->values(masterMute), std::vector<std::uint32_t>{1});
    EXPECT_TRUE(f.session->muteBox(0));
    EXPECT_FALSE(f.session->menu().checked(Command::Mute)) << "the device says, at the refresh";
    f.tick();
    EXPECT_TRUE(f.session->menu().checked(Command::Mute));
    EXPECT_GE(changed.count(), 1);

    f.session->menu().chooseMenuItem(QStringLiteral("MnuHideMixer"));
    EXPECT_FALSE(f.state.settings.MixerVisible);
    EXPECT_FALSE(f.session->menu().enabled(Command::HideMixer));
    EXPECT_TRUE(f.session->menu().enabled(Command::RestoreMixer));
    f.session->menu().chooseMenuItem(QStringLiteral("MnuHideMixer")); // disabled now: nothing
    f.session->run(Command::RestoreMixer);
    EXPECT_TRUE(f.state.settings.MixerVisible);
    EXPECT_EQ(f.backend->writes().size(), 1u) << "showing and hiding write nothing";
}

TEST(MixerSession, MasterCommandsWriteTheMasterAndTellTheLevelDisplay)
{
    struct Case
    {
        const char* what;
        std::function<void(MixerSession&)> command;
        const char* readout;
        bool muted;
    };
    const Case cases[] = {
        {"set 40", [](MixerSession& s) { s.setMasterLevel(40); }, "40", false},
        {"step +5", [](MixerSession& s) { s.stepMasterLevel(5); }, "55", false},
        {"step past the top", [](MixerSession& s) { s.stepMasterLevel(80); }, "100", false},
        {"mute on", [](MixerSession& s) { s.setMasterMute(true); }, "50", true},
        {"mute toggle", [](MixerSession& s) { s.toggleMasterMute(); }, "50", true},
    };
    for (const Case& c : cases) {
        auto d = VirtualMixer::speakers(1);
        d.destinations[0].controls[0].values = {percent(50), percent(50)};
        MixerSessionFixture f(std::move(d));
        QSignalSpy told(f.session.get(), &MixerSession::masterLevelChangedByUser);
        c.command(*f.session);
        f.tick();
        EXPECT_EQ(f.readout(0), QString::fromLatin1(c.readout)) << c.what;
        EXPECT_EQ(f.session->muteBox(0), c.muted) << c.what;
        EXPECT_EQ(told.count(), 1) << c.what;
    }
}

// A master that another program muted before the start: the tray picture and the menu's Mute show it
// from the start, not only after the next change.
TEST(MixerSession, AMasterMutedBeforeTheStartIsShownMutedFromTheStart)
{
    auto d = VirtualMixer::speakers(1);
    d.destinations[0].controls[1].values = {1};
    MixerSessionFixture f(std::move(d));
    EXPECT_EQ(f.session->lastMasterMute(), std::optional<int>(1));
    EXPECT_TRUE(f.session->menu().checked(Command::Mute));
    EXPECT_EQ(f.startupWrites, 0u) << "reading it writes nothing";
}

TEST(MixerSession, AProfileSavedFromTheSessionComesBackThroughIt)
{
    MixerSessionFixture f(VirtualMixer::speakers(2));
    f.session->setLevel(1, ValueScale::positionFromPercent(30));
    f.session->setMuteBox(2, true);
    f.tick();
    SaveProfile(*f.session, 4, QStringLiteral("Evening"));
    f.session->setLevel(1, ValueScale::positionFromPercent(80));
    f.session->setMuteBox(2, false);
    f.tick();
    const std::size_t mark = f.backend->writes().size();
    f.session->applyProfileKey(4);
    f.tick();
    EXPECT_EQ(f.readout(1), "30");
    EXPECT_TRUE(f.session->muteBox(2));
    EXPECT_EQ(f.backend->writes().size() - mark, 2u) << "one level, one mute: the lines it changes";
    const std::size_t again = f.backend->writes().size();
    f.session->applyProfileKey(4);
    EXPECT_EQ(f.backend->writes().size(), again) << "a profile already in place writes nothing";
}

TEST(MixerSession, AnExitSaveThatFailsIsToldOnStandardErrorAndKeepsTheOldFile)
{
    MixerSessionFixture f(VirtualMixer::speakers(1));
    const QString path = f.state.ConfigPath;
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\n");
    old.close();
    AtomicWrite::setFaultsForTests({0, false});
    testing::internal::CaptureStderr();
    f.session->unload();
    const std::string told = testing::internal::GetCapturedStderr();
    AtomicWrite::setFaultsForTests({});
    EXPECT_NE(told.find(QDir::toNativeSeparators(path).toStdString() + " could not be saved"),
              std::string::npos)
        << told;
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old\n");
}

// A typo in Profiles.names: the exit leaves the user's file as it is and says so once. The users' own
// copies beside the files stay whatever their names.
TEST(MixerSession, TheExitKeepsADamagedNamesFileAndTheUsersCopiesAndSaysSoOnce)
{
    MixerSessionFixture f(VirtualMixer::speakers(2));
    const QString folder = f.state.folders.dataFolder();
    const QByteArray damaged = R"({"slots":[{"slot":1,"profile":"P","lines":["Master"]},]})";
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-600);
    const QString names = folder + QStringLiteral("/Profiles.names");
    for (const QString& path : {names, folder + QStringLiteral("/Profiles.names.backup"),
                                folder + QStringLiteral("/Sonabar.ini.backup")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.flush();
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    SaveProfile(*f.session, 4, QStringLiteral("Evening")); // a record the exit would write
    testing::internal::CaptureStderr();
    f.session->unload();
    const QString told = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(told.count(QStringLiteral("Profiles.names")), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("left as it was"))) << told.toStdString();
    for (const char* copy : {"Profiles.names.backup", "Sonabar.ini.backup"})
        EXPECT_TRUE(QFile::exists(folder + u'/' + QLatin1String(copy))) << copy;
    QFile file(names);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}
