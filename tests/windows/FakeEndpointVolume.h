#pragma once
// An endpoint volume as Windows keeps one: per-channel scalars (the master is the loudest channel),
// mute, and a notice to every registered callback after each change, with the changer's context.

#include "FakeCom.h"

#include <audioclient.h>
#include <endpointvolume.h>

#include <algorithm>
#include <functional>

class FakeEndpointVolume : public FakeCom<IAudioEndpointVolume>
{
public:
    explicit FakeEndpointVolume(std::vector<float> levels) : m_levels(std::move(levels)) {}

    // Another program's change.
    void changeFromOutside(std::vector<float> levels, bool mute)
    {
        {
            std::lock_guard lock(m_mutex);
            m_levels = std::move(levels);
            m_mute = mute;
        }
        notify(GUID_NULL);
    }
    std::vector<float> levels() const
    {
        std::lock_guard lock(m_mutex);
        return m_levels;
    }
    bool muted() const
    {
        std::lock_guard lock(m_mutex);
        return m_mute;
    }
    std::size_t listeners() const { return m_callbacks.count(); }
    void refuseListeners(HRESULT error) { m_callbacks.refuse(error); }
    // Every read fails, as on a device that is going away.
    std::atomic<bool> readsFail{false};
    // Every level and mute write is refused, as by a device another program holds exclusively.
    std::atomic<bool> writesFail{false};
    // Runs inside every channel read and every channel write (from the back end's thread).
    std::function<void()> onChannelRead;
    std::function<void()> onChannelWrite;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        return answer<IAudioEndpointVolume>(object, riid, __uuidof(IAudioEndpointVolume));
    }
    HRESULT STDMETHODCALLTYPE RegisterControlChangeNotify(IAudioEndpointVolumeCallback* c) override
    {
        return m_callbacks.add(c);
    }
    HRESULT STDMETHODCALLTYPE UnregisterControlChangeNotify(IAudioEndpointVolumeCallback* c) override
    {
        return m_callbacks.remove(c);
    }
    HRESULT STDMETHODCALLTYPE GetChannelCount(UINT* count) override
    {
        std::lock_guard lock(m_mutex);
        *count = static_cast<UINT>(m_levels.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMasterVolumeLevelScalar(FLOAT level, LPCGUID context) override
    {
        {
            // The channels keep their proportions, as Windows' own volume slider keeps the balance.
            std::lock_guard lock(m_mutex);
            const float top = *std::max_element(m_levels.begin(), m_levels.end());
            for (float& l : m_levels)
                l = top > 0 ? l / top * level : level;
        }
        notify(context ? *context : GUID_NULL);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMasterVolumeLevelScalar(FLOAT* level) override
    {
        if (readsFail)
            return E_FAIL;
        std::lock_guard lock(m_mutex);
        *level = *std::max_element(m_levels.begin(), m_levels.end());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetChannelVolumeLevelScalar(UINT channel, FLOAT level, LPCGUID context) override
    {
        if (onChannelWrite)
            onChannelWrite();
        if (writesFail)
            return AUDCLNT_E_DEVICE_IN_USE;
        {
            std::lock_guard lock(m_mutex);
            if (channel >= m_levels.size() || level < 0 || level > 1)
                return E_INVALIDARG;
            m_levels[channel] = level;
        }
        notify(context ? *context : GUID_NULL);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChannelVolumeLevelScalar(UINT channel, FLOAT* level) override
    {
        if (onChannelRead)
            onChannelRead();
        if (readsFail)
            return E_FAIL;
        std::lock_guard lock(m_mutex);
        if (channel >= m_levels.size())
            return E_INVALIDARG;
        *level = m_levels[channel];
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMute(BOOL mute, LPCGUID context) override
    {
        if (writesFail)
            return AUDCLNT_E_DEVICE_IN_USE;
        {
            std::lock_guard lock(m_mutex);
            m_mute = mute != FALSE;
        }
        notify(context ? *context : GUID_NULL);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMute(BOOL* mute) override
    {
        if (readsFail)
            return E_FAIL;
        std::lock_guard lock(m_mutex);
        *mute = m_mute;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetMasterVolumeLevel(FLOAT, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMasterVolumeLevel(FLOAT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetChannelVolumeLevel(UINT, FLOAT, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetChannelVolumeLevel(UINT, FLOAT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVolumeStepInfo(UINT*, UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE VolumeStepUp(LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE VolumeStepDown(LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryHardwareSupport(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVolumeRange(FLOAT*, FLOAT*, FLOAT*) override { return E_NOTIMPL; }

private:
    void notify(const GUID& context)
    {
        // The notice's data has room for one channel; the back end reads the rest itself.
        AUDIO_VOLUME_NOTIFICATION_DATA data{};
        data.guidEventContext = context;
        {
            std::lock_guard lock(m_mutex);
            data.bMuted = m_mute;
            data.fMasterVolume = *std::max_element(m_levels.begin(), m_levels.end());
            data.nChannels = 1;
            data.afChannelVolumes[0] = m_levels[0];
        }
        m_callbacks.fire([&](IAudioEndpointVolumeCallback* c) { c->OnNotify(&data); });
    }

    std::vector<float> m_levels;
    bool m_mute = false;
    FakeListeners<IAudioEndpointVolumeCallback> m_callbacks;
};
