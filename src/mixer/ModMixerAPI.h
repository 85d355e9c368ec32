#pragma once
// The eight mixer operations every back end offers, over plain structs shaped like the classic
// mixer API: discovery, writes and refresh call only these, so they are the same on every system.

#include <cstdint>
#include <functional>
#include <mutex>

using MMRESULT = std::uint32_t;
using HMIXER = std::uintptr_t;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT MIXERR_INVALLINE = 1024;
constexpr MMRESULT MIXERR_INVALCONTROL = 1025;

// mixerGetLineInfo flags
constexpr std::uint32_t MIXER_GETLINEINFOF_DESTINATION = 0;
constexpr std::uint32_t MIXER_GETLINEINFOF_SOURCE = 1;
constexpr std::uint32_t MIXER_GETLINEINFOF_COMPONENTTYPE = 3;
// mixerGetLineControls flags
constexpr std::uint32_t MIXER_GETLINECONTROLSF_ONEBYTYPE = 2;
// mixerGet/SetControlDetails flags
constexpr std::uint32_t MIXER_GETCONTROLDETAILSF_VALUE = 0;
constexpr std::uint32_t MIXER_SETCONTROLDETAILSF_VALUE = 0;

// Line component types: destinations from 0, sources from 0x1000.
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_UNDEFINED = 0;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_DIGITAL = 1;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_LINE = 2;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_MONITOR = 3;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_SPEAKERS = 4;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_HEADPHONES = 5;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_TELEPHONE = 6;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_WAVEIN = 7;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_VOICEIN = 8;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_UNDEFINED = 0x1000;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_DIGITAL = 0x1001;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_LINE = 0x1002;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE = 0x1003;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER = 0x1004;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC = 0x1005;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_TELEPHONE = 0x1006;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_PCSPEAKER = 0x1007;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT = 0x1008;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_AUXILIARY = 0x1009;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_ANALOG = 0x100A;

// Control types asked for by discovery.
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_ONOFF = 0x20010001;
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_MUTE = 0x20010002;
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_VOLUME = 0x50030001;
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_BASS = 0x50030002;
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_TREBLE = 0x50030003;

constexpr int MAXPNAMELEN = 32;
constexpr int MIXER_SHORT_NAME_CHARS = 16;
constexpr int MIXER_LONG_NAME_CHARS = 64;

// Our own support flag: the destination's sources are playing streams (a sound server's), which come,
// go and change places, rather than a card's fixed lines.
constexpr std::uint32_t MIXERCAPS_SUPPORTF_STREAMSOURCES = 0x00000001;

struct MIXERCAPS
{
    std::uint16_t wMid = 0;
    std::uint16_t wPid = 0;
    std::uint32_t vDriverVersion = 0;
    char szPname[MAXPNAMELEN] = {}; // NUL-terminated, at most 31 characters
    std::uint32_t fdwSupport = 0;
    std::uint32_t cDestinations = 0;
};

struct MIXERLINE
{
    std::uint32_t cbStruct = 168;
    std::uint32_t dwDestination = 0;
    std::uint32_t dwSource = 0;
    std::uint32_t dwLineID = 0;
    std::uint32_t fdwLine = 0;
    std::uintptr_t dwUser = 0;
    std::uint32_t dwComponentType = 0;
    std::uint32_t cChannels = 0;
    std::uint32_t cConnections = 0;
    std::uint32_t cControls = 0;
    char szShortName[MIXER_SHORT_NAME_CHARS] = {};
    char szName[MIXER_LONG_NAME_CHARS] = {}; // NUL-terminated, at most 63 bytes (UTF-8)
};

struct MIXERCONTROL
{
    std::uint32_t cbStruct = 152;
    std::uint32_t dwControlID = 0;
    std::uint32_t dwControlType = 0;
    std::uint32_t fdwControl = 0;
    std::uint32_t cMultipleItems = 0;
    char szShortName[MIXER_SHORT_NAME_CHARS] = {};
    char szName[MIXER_LONG_NAME_CHARS] = {};
    std::int32_t lMinimum = 0;
    std::int32_t lMaximum = 65535;
    std::uint32_t cSteps = 0;
};

struct MIXERLINECONTROLS
{
    std::uint32_t cbStruct = 24;
    std::uint32_t dwLineID = 0;
    std::uint32_t dwControlType = 0; // also the control id, depending on the query
    std::uint32_t cControls = 1;
    std::uint32_t cbmxctrl = 152;
    MIXERCONTROL* pamxctrl = nullptr;
};

struct MIXERCONTROLDETAILS
{
    std::uint32_t cbStruct = 24;
    std::uint32_t dwControlID = 0;
    std::uint32_t cChannels = 1;
    std::uint32_t cMultipleItems = 0;
    std::uint32_t cbDetails = 4;
    std::uint32_t* paDetails = nullptr; // cChannels values, 0..65535 for levels, 0/1 for switches
};

// One back end behind the mixer operations. Reads must be cheap (a refresh tick may run every 20 ms);
// a back end that talks to a server answers them from a snapshot it keeps current.
class MixerBackend
{
public:
    MixerBackend() = default;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;
    virtual ~MixerBackend() = default;

    virtual std::uint32_t mixerGetNumDevs() = 0;
    virtual MMRESULT mixerOpen(HMIXER* phmx, std::uint32_t uMxId, std::uintptr_t dwCallback,
                               std::uintptr_t dwInstance, std::uint32_t fdwOpen) = 0;
    virtual MMRESULT mixerGetDevCaps(std::uint32_t uMxId, MIXERCAPS* pmxcaps, std::uint32_t cbmxcaps) = 0;
    virtual MMRESULT mixerGetLineInfo(HMIXER hmx, MIXERLINE* pmxl, std::uint32_t fdwInfo) = 0;
    virtual MMRESULT mixerGetLineControls(HMIXER hmx, MIXERLINECONTROLS* pmxlc,
                                          std::uint32_t fdwControls) = 0;
    virtual MMRESULT mixerGetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd,
                                            std::uint32_t fdwDetails) = 0;
    virtual MMRESULT mixerSetControlDetails(HMIXER hmx, MIXERCONTROLDETAILS* pmxcd,
                                            std::uint32_t fdwDetails) = 0;
    virtual MMRESULT mixerClose(HMIXER hmx) = 0;

    // True when the changed handler hears of every outside change: the device then needs no polling.
    virtual bool reportsChanges() const { return false; }
    // How many times the back end has (re)connected to its device. A new connection may bring other
    // lines under the same ids (a sound server that restarted), so the strips are built anew.
    virtual unsigned connectionCount() const { return 0; }

    // "Changed": something outside changed a level, a mute or the set of lines. The handler runs on the
    // thread that noticed: a back end's own thread (PulseAudio, Core Audio) or the thread that called
    // into the back end (ALSA, virtual), so it must be quick and only hand the news on. One handler at
    // a time; once this returns, the previous handler is not running and is never called again.
    void setChangedHandler(std::function<void()> handler)
    {
        std::lock_guard lock(m_handlerMutex);
        m_changedHandler = std::move(handler);
    }

protected:
    void notifyChanged()
    {
        // Recursive: a handler that reads the mixer at once may lead the back end to notice again.
        std::lock_guard lock(m_handlerMutex);
        if (m_changedHandler)
            m_changedHandler();
    }

private:
    std::recursive_mutex m_handlerMutex;
    std::function<void()> m_changedHandler;
};
