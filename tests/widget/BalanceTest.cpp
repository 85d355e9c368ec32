// A two-channel line's balance as the user moves its strip down to silence and back, with the
// refresh running between the steps as it does while a slider moves.
#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"
#include "mixer/ValueScale.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(Balance, AStreamMovedToSilenceAndBackEndsAtTheBalanceItHad)
{
    struct Case
    {
        const char* what;
        Qt::Key down;
        Qt::Key up;
        int presses;
    };
    for (const Case& c : {Case{"page keys to the bottom and back", Qt::Key_PageDown, Qt::Key_PageUp, 11},
                          Case{"arrow keys to about 1 % and back", Qt::Key_Down, Qt::Key_Up, 99}}) {
        auto d = VirtualMixer::speakers(1);
        d.streamSources = true;
        MixerWindowFixture f(std::move(d));
        const auto wave = f.controlId("Wave", VirtualMixer::Volume);
        f.backend->setValues(wave, {65535, 32768});
        f.tick();
        FrmMxr& w = *f.window;
        auto* slider = probe(w).SldrVol(1);
        ASSERT_EQ(slider->value(), 0);
        slider->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : {c.down, c.up})
            for (int i = 0; i < c.presses; ++i) {
                QTest::keyClick(slider, key);
                f.tick();
            }
        EXPECT_EQ(slider->value(), 0) << c.what;
        EXPECT_EQ(f.backend->values(wave), (std::vector<std::uint32_t>{65535, 32768})) << c.what;
    }
}
