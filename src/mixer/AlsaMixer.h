#pragma once
// The sound card's own mixer through ALSA's simple mixer. Reads are answered from a snapshot that
// the card's change events keep current; writes go to the card at once.

#include "mixer/AlsaIdTable.h"
#include "mixer/AlsaSnapshot.h"
#include "mixer/ModMixerAPI.h"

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

    std::uint32_t mixerGetNumDevs() override;
    MMRESULT mixerOpen(HMIXER* phmx, std::uint32_t uMxId, std::uintptr_t dwCallback,
                       std::uintptr_t dwInstance, std::uint32_t fdwOpen) override;
    MMRESULT mixerGetDevCaps(std::uint32_t uMxId, MIXERCAPS* pmxcaps, std::uint32_t cbmxcaps) override;
    MMRESULT mixerGetLineInfo(HMIXER hmx, MIXERLINE* pmxl, std::uint32_t fdwInfo) override;
    MMRESULT mixerGetLineControls(HMIXER hmx, MIXERLINECONTROLS* pmxlc, std::uint32_t fdwControls) override;
    MMRESULT mixerGetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd,
                                    std::uint32_t fdwDetails) override;
    MMRESULT mixerSetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd,
                                    std::uint32_t fdwDetails) override;
    MMRESULT mixerClose(HMIXER hmx) override;
    // The card's own change events reach changed() once they are watched.
    bool reportsChanges() const override { return m_watched; }

private:
    struct Card;

    bool attach(const QString& device);
    void watch();
    void onReadable();
    void dropCard();
    void rebuild();

    std::unique_ptr<Card> m_card;
    AlsaIdTable m_ids;
    AlsaSnapshot m_snapshot;
    std::string m_name;
    bool m_available = false;
    bool m_open = false;
    bool m_watched = false;
};
