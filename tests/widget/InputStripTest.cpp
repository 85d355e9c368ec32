// The input's strip and the microphone's commands in the real window over a virtual mixer.
#include "FrmMxrProbe.h"
#include "MixerWindowFixture.h"
#include "core/ExtraConfigFile.h"
#include "mixer/ValueScale.h"
#include "resources/Pictures.h"
#include "session/MicrophoneControl.h"
#include "window/MixerStrip.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripSlider.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two sources, treble and bass shown, and perhaps a microphone.
VirtualMixer::Description mixer(bool microphone)
{
    VirtualMixer::Description d = VirtualMixer::speakers(2, true, true);
    if (microphone)
        d.destinations.push_back(VirtualMixer::microphone());
    return d;
}

void showTones(Settings& s)
{
    s.ShowTrebBass = true;
}

bool micMuted(const MixerWindowFixture& f)
{
    return f.backend->values(f.controlId("Microphone", VirtualMixer::Mute)).front() != 0;
}

} // namespace

TEST(InputStrip, OffTheWindowIsTheSameAsWithoutAnInputAndStartingWritesNothing)
{
    MixerWindowFixture f(mixer(true), true, showTones);
    EXPECT_EQ(f.startupWrites, 0u);
    EXPECT_FALSE(f.state.extras.InputStrip) << "off by default";
    EXPECT_TRUE(f.session->microphone().present());
    EXPECT_TRUE(f.window->action(Command::MuteMicrophone)->isVisible());
    const QImage withInput = f.window->grab().toImage();

    // The same window once the input has gone.
    f.backend->description().destinations.pop_back();
    f.tick();
    EXPECT_FALSE(f.session->microphone().present());
    EXPECT_FALSE(f.window->action(Command::MuteMicrophone)->isVisible());
    EXPECT_EQ(f.window->grab().toImage(), withInput);
}

TEST(InputStrip, OnItStandsAfterTheSourcesBeforeTrebleAndBassAndActsAsAStrip)
{
    MixerWindowFixture f(mixer(true), true, showTones);
    FrmMxr& w = *f.window;
    w.resize(300, w.height());
    w.action(Command::InputStrip)->trigger();
    EXPECT_TRUE(f.state.extras.InputStrip);
    EXPECT_TRUE(w.action(Command::InputStrip)->isChecked());
    MixerStrip* input = w.inputStrip();
    ASSERT_TRUE(input->isVisible());
    const int lastSource = probe(w).PicGang(2)->x(), treble = probe(w).PicGang(3)->x();
    EXPECT_GT(input->x(), lastSource);
    EXPECT_LT(input->x(), treble);
    EXPECT_EQ(input->icon()->pixmap().toImage(), probe(w).ImgIconRes()[StripIcon::kMicrophone].toImage());

    QTest::mouseClick(input->readout(), Qt::LeftButton);
    EXPECT_TRUE(micMuted(f)) << "a click on the readout mutes the input";
    EXPECT_FALSE(f.backend->values(f.controlId("Volume Control", VirtualMixer::Mute)).front() != 0);
    f.tick();
    EXPECT_TRUE(w.action(Command::MuteMicrophone)->isChecked());

    input->slider()->setValue(ValueScale::positionFromPercent(30));
    EXPECT_EQ(f.backend->values(f.controlId("Microphone", VirtualMixer::Volume)),
              (std::vector<std::uint32_t>(2, 65535 - ValueScale::positionFromPercent(30))));
    f.tick();
    EXPECT_EQ(input->readout()->text(), QStringLiteral("30"));

    // Kept in Sonabar.conf, off again it goes.
    EXPECT_TRUE(FormatExtraSettings({}, f.state.extras).contains("InputStrip=true"));
    w.action(Command::InputStrip)->trigger();
    EXPECT_FALSE(input->isVisible());
}

TEST(InputStrip, TheKeyMutesTheMicrophoneAndOnlyIt)
{
    MixerWindowFixture f(mixer(true));
    QTest::keyClick(probe(*f.window).SldrVol(0), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(micMuted(f));
    const std::size_t writes = f.backend->writes().size();
    f.tick();
    f.tick();
    EXPECT_EQ(f.backend->writes().size(), writes) << "a refresh wrote";
    QTest::keyClick(probe(*f.window).SldrVol(0), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(micMuted(f));
}
