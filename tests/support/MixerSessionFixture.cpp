#include "MixerSessionFixture.h"

#include <QFile>

MixerSessionFixture::MixerSessionFixture(VirtualMixer::Description description,
                                         const std::function<void(Settings&)>& configure)
    : backend(std::make_unique<VirtualMixer>(std::move(description))),
      mixer(std::make_unique<MixerDevice>(backend.get()))
{
    mixer->CheckMixerDevices();
    mixer->OpenMixerDevice();
    mixer->ReadDeviceCaps();
    state.mixer = mixer.get();
    // A portable copy: the settings stay in the fixture's own folder.
    QFile(dir.filePath(QLatin1String(DataFolder::kPortableMarker))).open(QIODevice::WriteOnly);
    state.folders =
        DataFolder({dir.path(), dir.path() + QStringLiteral("/user"),
                    dir.path() + QStringLiteral("/legacy.ini"), dir.path() + QStringLiteral("/share")});
    state.ConfigPath = state.folders.configPath();
    state.ExtraConfigPath = state.folders.extraConfigPath();
    if (configure)
        configure(state.settings);
    session = std::make_unique<MixerSession>(state);
    session->setLaunchRoot(dir.path() + QStringLiteral("/root"));
    mixer->DiscoverChannels({state.settings.ReverseTrebBassLogic, state.settings.ShowTrebBass});
    session->start();
    startupWrites = backend->writes().size();
    backend->resetCounts();
}

MixerSessionFixture::~MixerSessionFixture() = default;

std::uint32_t MixerSessionFixture::controlId(const std::string& line, VirtualMixer::ControlType type) const
{
    return backend->controlId(line, type);
}
