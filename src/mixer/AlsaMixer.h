#pragma once
// The sound card's own mixer through ALSA's simple mixer. Reads are answered from a snapshot that
// the card's change events keep current; writes go to the card at once.

#include "mixer/AlsaIdTable.h"
#include "mixer/AlsaSnapshot.h"
#include "mixer/MixerBackend.h"

#include <QString>
#include <memory>

class AlsaMixer : public MixerBackend
{
public:
    // device: an ALSA control name ("hw:1", a plugin's name); empty opens "default", else the
    // first card that has a playback level. A sound server's plug-in is never opened, and an open
    // that does not return within a few seconds counts as failed. The card's events are taken in by the
    // thread's Qt event loop, so "changed" is noticed on the thread that made this object.
    explicit AlsaMixer(const QString& device = {});
    ~AlsaMixer() override;

    // A back end on the default card, or nullptr when no card has a playback level.
    static std::unique_ptr<AlsaMixer> create();

    // True when a card with a playback level was opened (it may have vanished since).
    bool isAvailable() const { return m_available; }
    // False once the card has gone away; reads then keep answering with the last values.
    bool isConnected() const;

    bool hasDevice() override { return m_available; }
    std::optional<MixerSnapshot> snapshot() override;
    // Each goes to the card at once; false once the card has gone.
    bool setChannels(std::uint32_t lineId, const std::vector<std::uint32_t>& values) override;
    bool setMute(std::uint32_t lineId, bool muted) override;
    bool setSwitch(std::uint32_t lineId, bool on) override;
    // The card's own change events reach changed() once they are watched.
    bool reportsChanges() const override { return m_watched; }

private:
    struct Card;

    bool attach(const QString& device);
    void watch();
    void onReadable();
    void dropCard();
    void rebuild();
    // Sets every playback channel of the line's element: level (0..65535, the last value repeating)
    // or switch; false when the line has no such control or a channel failed.
    bool send(std::uint32_t lineId, const std::vector<std::uint32_t>* levels, bool switchOn);

    std::unique_ptr<Card> m_card;
    AlsaIdTable m_ids;
    AlsaSnapshot m_snapshot;
    std::string m_name;
    bool m_available = false;
    bool m_watched = false;
};
