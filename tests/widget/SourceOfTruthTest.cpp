// Only a user's action writes the mixer: showing, hiding and starting the window read it. (The session
// alone: tests/unit/MixerSessionTest.cpp.)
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
    w.session().hideMixer();
    f.tick();
    w.session().showMixer();
    f.tick();
    QTest::qWait(700); // the real timer too
    EXPECT_TRUE(f.backend->writes().empty());
    EXPECT_EQ(f.backend->values(f.controlId("Volume Control", VirtualMixer::Volume)),
              (std::vector<std::uint32_t>{percent(30), percent(90)}));
    EXPECT_EQ(probe(w).lblVol(0)->text(), "90") << "the louder channel";
    EXPECT_EQ(probe(w).lblVol(1)->text(), "100");
}
