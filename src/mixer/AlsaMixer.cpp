#include "mixer/AlsaMixer.h"

#include "mixer/AlsaLibrary.h"
#include "mixer/AlsaOpen.h"
#include "mixer/AlsaScale.h"
#include "mixer/ChannelLevels.h"
#include "mixer/MixerText.h"

#include <QSocketNotifier>
#include <algorithm>
#include <poll.h>
#include <vector>

namespace {

// A card's control device opens in milliseconds; a plug-in that takes longer is waiting on something.
constexpr auto kOpenLimit = std::chrono::seconds(2);

// Only reached once the constructor has found the library.
const AlsaLibrary& alsa()
{
    return *AlsaLibrary::load();
}

std::vector<snd_mixer_selem_channel_id_t> channelsOf(snd_mixer_elem_t* e, bool capture)
{
    std::vector<snd_mixer_selem_channel_id_t> out;
    const auto has =
        capture ? alsa().snd_mixer_selem_has_capture_channel : alsa().snd_mixer_selem_has_playback_channel;
    for (int ch = 0; ch <= SND_MIXER_SCHN_LAST; ++ch)
        if (has(e, static_cast<snd_mixer_selem_channel_id_t>(ch)))
            out.push_back(static_cast<snd_mixer_selem_channel_id_t>(ch));
    if (out.empty())
        out.push_back(SND_MIXER_SCHN_MONO);
    return out;
}

std::vector<snd_mixer_selem_channel_id_t> playbackChannels(snd_mixer_elem_t* e)
{
    return channelsOf(e, false);
}

// The capture side of an element that has its own (not one shared with playback).
void describeCapture(snd_mixer_elem_t* e, AlsaElement& d)
{
    d.capture.hasVolume = alsa().snd_mixer_selem_has_capture_volume(e) != 0;
    d.capture.hasSwitch = alsa().snd_mixer_selem_has_capture_switch(e) != 0;
    if (!d.capture.hasVolume)
        return;
    alsa().snd_mixer_selem_get_capture_volume_range(e, &d.capture.minimum, &d.capture.maximum);
    for (snd_mixer_selem_channel_id_t ch : channelsOf(e, true)) {
        long level = d.capture.minimum;
        alsa().snd_mixer_selem_get_capture_volume(e, ch, &level);
        d.capture.levels.push_back(level);
        if (d.capture.hasSwitch) {
            int on = 1;
            alsa().snd_mixer_selem_get_capture_switch(e, ch, &on);
            d.capture.switches.push_back(on != 0);
        }
    }
}

// Reads the simple mixer's cached state of one element; no call reaches the card.
AlsaElement describe(snd_mixer_elem_t* e)
{
    AlsaElement d;
    d.name = alsa().snd_mixer_selem_get_name(e);
    d.index = alsa().snd_mixer_selem_get_index(e);
    d.hasVolume =
        alsa().snd_mixer_selem_has_playback_volume(e) || alsa().snd_mixer_selem_has_common_volume(e);
    d.hasSwitch =
        alsa().snd_mixer_selem_has_playback_switch(e) || alsa().snd_mixer_selem_has_common_switch(e);
    if (d.hasVolume)
        alsa().snd_mixer_selem_get_playback_volume_range(e, &d.minimum, &d.maximum);
    for (snd_mixer_selem_channel_id_t ch : playbackChannels(e)) {
        if (d.hasVolume) {
            long level = d.minimum;
            alsa().snd_mixer_selem_get_playback_volume(e, ch, &level);
            d.levels.push_back(level);
        }
        if (d.hasSwitch) {
            int on = 1;
            alsa().snd_mixer_selem_get_playback_switch(e, ch, &on);
            d.switches.push_back(on != 0);
        }
    }
    describeCapture(e, d);
    return d;
}

// Looking for a card fails quietly: a machine without one is no error here.
void quiet(const char*, int, const char*, int, const char*, ...) {}

std::string cardName(snd_mixer_t* mixer, const char* device)
{
    snd_hctl_t* hctl = nullptr;
    snd_ctl_card_info_t* info = nullptr;
    std::string name = device;
    if (alsa().snd_mixer_get_hctl(mixer, device, &hctl) >= 0 && alsa().snd_ctl_card_info_malloc(&info) >= 0) {
        if (alsa().snd_ctl_card_info(alsa().snd_hctl_ctl(hctl), info) >= 0 &&
            *alsa().snd_ctl_card_info_get_name(info))
            name = alsa().snd_ctl_card_info_get_name(info);
        alsa().snd_ctl_card_info_free(info);
    }
    return name;
}

} // namespace

struct AlsaMixer::Card
{
    snd_mixer_t* mixer = nullptr;
    std::vector<snd_mixer_elem_t*> elements; // parallel to described
    std::vector<AlsaElement> described;
    std::vector<pollfd> fds;
    std::vector<QSocketNotifier*> notifiers;

    ~Card()
    {
        qDeleteAll(notifiers);
        alsa().snd_mixer_close(mixer);
    }
};

AlsaMixer::AlsaMixer(const QString& device)
{
    if (!AlsaLibrary::load())
        return; // no libasound on this system: no card either
    alsa().snd_lib_error_set_handler(quiet);
    if (!device.isEmpty()) {
        m_available = attach(device);
    } else {
        m_available = attach(QStringLiteral("default"));
        for (int card = -1; !m_available && alsa().snd_card_next(&card) >= 0 && card >= 0;)
            m_available = attach(QStringLiteral("hw:%1").arg(card));
    }
    alsa().snd_lib_error_set_handler(nullptr);
    if (m_available)
        watch();
}

AlsaMixer::~AlsaMixer() = default;

std::unique_ptr<AlsaMixer> AlsaMixer::create()
{
    auto mixer = std::make_unique<AlsaMixer>();
    if (!mixer->isAvailable())
        mixer.reset();
    return mixer;
}

bool AlsaMixer::isConnected() const
{
    return m_card != nullptr;
}

bool AlsaMixer::attach(const QString& device)
{
    const QByteArray name = device.toUtf8();
    snd_mixer_t* mixer = AlsaOpen::openMixer(name.toStdString(), kOpenLimit);
    if (!mixer)
        return false;
    m_card = std::make_unique<Card>();
    m_card->mixer = mixer;
    rebuild();
    if (!m_snapshot.hasDestination()) {
        m_card.reset();
        m_snapshot = AlsaSnapshot();
        return false;
    }
    m_name = cardName(mixer, name.constData());
    return true;
}

void AlsaMixer::watch()
{
    Card& c = *m_card;
    const int count = alsa().snd_mixer_poll_descriptors_count(c.mixer);
    if (count <= 0)
        return;
    c.fds.resize(static_cast<std::size_t>(count));
    const int filled = alsa().snd_mixer_poll_descriptors(c.mixer, c.fds.data(), static_cast<unsigned>(count));
    c.fds.resize(static_cast<std::size_t>(std::max(filled, 0)));
    for (const pollfd& p : c.fds) {
        const auto type =
            (p.events & POLLOUT) && !(p.events & POLLIN) ? QSocketNotifier::Write : QSocketNotifier::Read;
        auto* notifier = new QSocketNotifier(p.fd, type);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] { onReadable(); });
        c.notifiers.push_back(notifier);
    }
    m_watched = !c.notifiers.empty();
}

void AlsaMixer::onReadable()
{
    if (!m_card)
        return;
    Card& c = *m_card;
    std::vector<pollfd> fds = c.fds;
    for (pollfd& p : fds)
        p.revents = 0;
    ::poll(fds.data(), fds.size(), 0);
    unsigned short revents = 0;
    const auto n = static_cast<unsigned>(fds.size());
    const bool failed = alsa().snd_mixer_poll_descriptors_revents(c.mixer, fds.data(), n, &revents) < 0 ||
                        (revents & (POLLERR | POLLNVAL)) != 0 || alsa().snd_mixer_handle_events(c.mixer) < 0;
    if (failed) {
        dropCard();
        return;
    }
    const AlsaSnapshot before = m_snapshot;
    rebuild();
    if (!(m_snapshot == before))
        notifyChanged();
}

void AlsaMixer::dropCard()
{
    // Called from a notifier's own signal: those go later, the mixer handle now.
    for (QSocketNotifier* n : m_card->notifiers) {
        n->setEnabled(false);
        n->deleteLater();
    }
    m_card->notifiers.clear();
    m_card.reset();
    notifyChanged();
}

void AlsaMixer::rebuild()
{
    Card& c = *m_card;
    c.elements.clear();
    c.described.clear();
    for (snd_mixer_elem_t* e = alsa().snd_mixer_first_elem(c.mixer); e; e = alsa().snd_mixer_elem_next(e)) {
        if (!alsa().snd_mixer_selem_is_active(e))
            continue;
        AlsaElement d = describe(e);
        if (!d.hasVolume && !d.hasSwitch && !d.capture.hasVolume)
            continue;
        c.elements.push_back(e);
        c.described.push_back(std::move(d));
    }
    m_snapshot = AlsaSnapshot(c.described, m_ids);
}

std::optional<MixerSnapshot> AlsaMixer::snapshot()
{
    if (!m_available)
        return std::nullopt;
    MixerSnapshot s;
    s.deviceName = m_name;
    s.lines = m_snapshot.lines();
    return s;
}

bool AlsaMixer::send(std::uint32_t lineId, const std::vector<std::uint32_t>* levels, bool switchOn)
{
    const MixerLine* line = m_snapshot.line(lineId);
    const bool fits = line && (levels ? line->hasLevel && !levels->empty()
                                      : line->hasMute || line->kind == LineKind::OnOff);
    if (!fits || !m_card)
        return false;
    const auto element = static_cast<std::size_t>(m_snapshot.elementOf(lineId));
    snd_mixer_elem_t* e = m_card->elements[element];
    const AlsaElement& d = m_card->described[element];
    const bool capture = line->kind == LineKind::Input;
    const auto channels = channelsOf(e, capture);
    const std::vector<std::uint32_t> values =
        levels ? ChannelLevels::fitted(*levels, channels.size()) : std::vector<std::uint32_t>{};
    const long low = capture ? d.capture.minimum : d.minimum;
    const long high = capture ? d.capture.maximum : d.maximum;
    const auto setLevel =
        capture ? alsa().snd_mixer_selem_set_capture_volume : alsa().snd_mixer_selem_set_playback_volume;
    const auto setSwitch =
        capture ? alsa().snd_mixer_selem_set_capture_switch : alsa().snd_mixer_selem_set_playback_switch;
    int failed = 0;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const int err = levels ? setLevel(e, channels[i], alsaFromMixerValue(values[i], low, high))
                               : setSwitch(e, channels[i], switchOn);
        failed |= err < 0;
    }
    rebuild();
    return !failed;
}

bool AlsaMixer::setChannels(std::uint32_t lineId, const std::vector<std::uint32_t>& values)
{
    return send(lineId, &values, false);
}

bool AlsaMixer::setMute(std::uint32_t lineId, bool muted)
{
    const MixerLine* line = m_snapshot.line(lineId);
    return line && line->hasMute && send(lineId, nullptr, !muted);
}

bool AlsaMixer::setSwitch(std::uint32_t lineId, bool on)
{
    const MixerLine* line = m_snapshot.line(lineId);
    return line && line->kind == LineKind::OnOff && send(lineId, nullptr, on);
}
