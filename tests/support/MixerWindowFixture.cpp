#include "MixerWindowFixture.h"

#include "FrmMxrProbe.h"

#include <QFile>
#include <QTest>

MixerWindowFixture::MixerWindowFixture(VirtualMixer::Description description, bool show,
                                       const std::function<void(Settings&)>& configure, bool trayAvailable)
    : backend(std::make_unique<VirtualMixer>(std::move(description))),
      mixer(std::make_unique<MixerDevice>(backend.get()))
{
    mixer->CheckMixerDevices();
    mixer->OpenMixerDevice();
    mixer->ReadDeviceCaps();
    state.mixer = mixer.get();
    // A portable copy: the settings stay in the fixture's own folder.
    QFile(dir.filePath(QLatin1String(DataFolder::kPortableMarker))).open(QIODevice::WriteOnly);
    state.folders = DataFolder(
        {dir.path(), dir.path() + QStringLiteral("/user"), dir.path() + QStringLiteral("/legacy.ini")});
    state.ConfigPath = state.folders.configPath();
    state.ExtraConfigPath = state.folders.extraConfigPath();
    if (configure)
        configure(state.settings);
    session = std::make_unique<MixerSession>(state);
    session->setLaunchRoot(dir.path() + QStringLiteral("/root"));
    window = std::make_unique<FrmMxr>(*session);
    window->tray()->systemTrayAvailable = [trayAvailable] { return trayAvailable; };
    start(show);
}

MixerWindowFixture::~MixerWindowFixture()
{
    window.reset();
    session.reset();
}

void MixerWindowFixture::start(bool show)
{
    mixer->DiscoverChannels({state.settings.ReverseTrebBassLogic, state.settings.ShowTrebBass});
    window->move(100, 100);
    if (show) {
        window->show();
        window->activateWindow();
        // The first activation may hide the window again (a mixer that starts hidden).
        (void)QTest::qWaitFor([this] { return window->isHidden() || window->isActiveWindow(); });
    }
    window->FirstActivation();
    window->move(100, 100);
    // The programs' icons follow the window's first picture.
    if (show && window->isVisible())
        (void)QTest::qWaitFor([this] { return probe(*window).AppIconsLooked(); }, 2000);
    startupWrites = backend->writes().size();
    backend->resetCounts();
}

void MixerWindowFixture::tick()
{
    session->refreshTick();
}

std::uint32_t MixerWindowFixture::controlId(const std::string& line, VirtualMixer::ControlType type) const
{
    return backend->controlId(line, type);
}

int MixerWindowFixture::writesSince(std::size_t mark) const
{
    return static_cast<int>(backend->writes().size() - mark);
}
