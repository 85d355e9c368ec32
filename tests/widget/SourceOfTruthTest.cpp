// Only a user's action writes the mixer: refreshing, discovering, showing, hiding and starting read it.
#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"
#include "mixer/ValueScale.h"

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

TEST(SourceOfTruth, StartingShowingHidingAndRefreshingWriteNothing)
{
    auto d = VirtualMixer::speakers(2, true, true, true);
    d.destinations[0].controls[0].values = {percent(30), percent(90)};
    d.destinations[0].sources[0].controls[0].values = {65535, 65535}; // a boosted stream reads as full
    MixerWindowFixture f(std::move(d), true, [](Settings& s) { s.ShowTrebBass = true; });
    EXPECT_EQ(f.startupWrites, 0u) << "discovery, showing and the first activation";
    FrmMxr& w = *f.window;
    for (int i = 0; i < 100; ++i) // an idle minute at the shown window's rate
        f.tick();
    w.hideMixer();
    f.tick();
    w.showMixer();
    f.tick();
    QTest::qWait(700); // the real timer too
    EXPECT_TRUE(f.backend->writes().empty());
    EXPECT_EQ(f.backend->values(f.controlId("Volume Control", VirtualMixer::Volume)),
              (std::vector<std::uint32_t>{percent(30), percent(90)}));
    EXPECT_EQ(probe(w).lblVol(0)->text(), "90") << "the louder channel";
    EXPECT_EQ(probe(w).lblVol(1)->text(), "100");
}

TEST(SourceOfTruth, OutsideChangesAndStreamsComingAndGoingWriteNothing)
{
    MixerWindowFixture f(VirtualMixer::speakers(1));
    const auto wave = f.controlId("Wave", VirtualMixer::Volume);
    const auto waveMute = f.controlId("Wave", VirtualMixer::Mute);
    for (int i = 0; i < 100; ++i) {
        const auto left = static_cast<std::uint32_t>(i * 600);
        f.backend->setValues(wave, {left, 65535 - left}, true);
        f.backend->setValues(waveMute, {static_cast<std::uint32_t>(i % 2)}, true);
        QCoreApplication::processEvents();
    }
    f.tick();
    EXPECT_EQ(probe(*f.window).ChkMute(1)->isChecked(), true);
    auto& sources = f.backend->description().destinations[0].sources;
    for (int n = 0; n < 100; ++n) {
        sources.push_back(stream(n));
        f.tick();
        EXPECT_EQ(probe(*f.window).LastStrip(), 2) << n;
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
    MixerWindowFixture f(std::move(d));
    FrmMxr& w = *f.window;
    f.tick();
    w.run(Command::Quiet);
    const auto midi = f.controlId("MIDI", VirtualMixer::Volume);
    ASSERT_EQ(f.backend->writes().size(), 0u) << "every line at 10 % or less: nothing to quieten";
    f.backend->setValues(midi, {percent(20), percent(60)}); // louder on the right, from outside
    f.tick();
    EXPECT_EQ(probe(w).lblVol(2)->text(), "60");
    w.run(Command::Quiet);
    ASSERT_EQ(f.backend->writes().size(), 1u);
    EXPECT_EQ(f.backend->writes()[0].controlId, midi);
    const auto sent = f.backend->values(midi);
    EXPECT_NEAR(static_cast<int>(sent[0]), static_cast<int>(percent(20) / 3), 10) << "the balance stays";
    EXPECT_EQ(sent[1], 65535u - ValueScale::kQuietPosition);
    f.tick();
    EXPECT_EQ(probe(w).lblVol(2)->text(), "20");
    EXPECT_EQ(f.backend->writes().size(), 1u) << "the refresh that follows writes nothing back";
}
