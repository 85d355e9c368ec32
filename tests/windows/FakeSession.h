#pragma once
// One audio session as Windows keeps it: its names, process, state, level and mute, and its
// listeners, told of every change with the changer's context.

#include "FakeCom.h"

#include <audioclient.h>
#include <audiopolicy.h>

class FakeSession : public FakeCom<IAudioSessionControl2, ISimpleAudioVolume>
{
public:
    struct Description
    {
        std::wstring displayName;
        DWORD processId = 0;
        bool systemSounds = false;
        float volume = 1.0f;
        bool mute = false;
        AudioSessionState state = AudioSessionStateActive;
    };

    explicit FakeSession(Description d) : m_d(std::move(d))
    {
        static std::atomic<int> next{1};
        m_instance = L"{fake-session}|" + std::to_wstring(next++);
    }

    // The program names its icon.
    void setIconPath(const std::wstring& path)
    {
        std::lock_guard lock(m_mutex);
        m_iconPath = path;
    }
    void changeFromOutside(float volume, bool mute)
    {
        {
            std::lock_guard lock(m_mutex);
            m_d.volume = volume;
            m_d.mute = mute;
        }
        m_events.fire([&](IAudioSessionEvents* e) { e->OnSimpleVolumeChanged(volume, mute, &GUID_NULL); });
    }
    void rename(const std::wstring& name)
    {
        {
            std::lock_guard lock(m_mutex);
            m_d.displayName = name;
        }
        m_events.fire([&](IAudioSessionEvents* e) { e->OnDisplayNameChanged(name.c_str(), &GUID_NULL); });
    }
    // The program ends: Windows lets the session expire.
    void expire()
    {
        {
            std::lock_guard lock(m_mutex);
            m_d.state = AudioSessionStateExpired;
        }
        m_events.fire([](IAudioSessionEvents* e) { e->OnStateChanged(AudioSessionStateExpired); });
    }
    // A program starts or stops using the session (recording, playing).
    void setState(AudioSessionState state)
    {
        {
            std::lock_guard lock(m_mutex);
            m_d.state = state;
        }
        m_events.fire([state](IAudioSessionEvents* e) { e->OnStateChanged(state); });
    }
    void disconnect()
    {
        m_events.fire(
            [](IAudioSessionEvents* e) { e->OnSessionDisconnected(DisconnectReasonSessionLogoff); });
    }
    // Every level set through SetMasterVolume, in order.
    std::vector<float> levelsSet() const
    {
        std::lock_guard lock(m_mutex);
        return m_set;
    }
    float volume() const
    {
        std::lock_guard lock(m_mutex);
        return m_d.volume;
    }
    bool muted() const
    {
        std::lock_guard lock(m_mutex);
        return m_d.mute;
    }
    std::size_t listeners() const { return m_events.count(); }
    void refuseListeners(HRESULT error) { m_events.refuse(error); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (object && riid == __uuidof(ISimpleAudioVolume))
            return answer<ISimpleAudioVolume>(object, riid, __uuidof(ISimpleAudioVolume));
        return answer<IAudioSessionControl2>(object, riid, __uuidof(IAudioSessionControl),
                                             __uuidof(IAudioSessionControl2));
    }

    HRESULT STDMETHODCALLTYPE GetState(AudioSessionState* state) override
    {
        std::lock_guard lock(m_mutex);
        *state = m_d.state;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayName(LPWSTR* name) override
    {
        std::lock_guard lock(m_mutex);
        *name = taskMemCopy(m_d.displayName);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterAudioSessionNotification(IAudioSessionEvents* e) override
    {
        return m_events.add(e);
    }
    HRESULT STDMETHODCALLTYPE UnregisterAudioSessionNotification(IAudioSessionEvents* e) override
    {
        return m_events.remove(e);
    }
    HRESULT STDMETHODCALLTYPE GetSessionInstanceIdentifier(LPWSTR* id) override
    {
        *id = taskMemCopy(m_instance);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetProcessId(DWORD* id) override
    {
        *id = m_d.processId;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsSystemSoundsSession() override { return m_d.systemSounds ? S_OK : S_FALSE; }

    HRESULT STDMETHODCALLTYPE SetMasterVolume(float level, LPCGUID context) override
    {
        if (level < 0 || level > 1)
            return E_INVALIDARG;
        bool mute = false;
        {
            std::lock_guard lock(m_mutex);
            m_d.volume = level;
            m_set.push_back(level);
            mute = m_d.mute;
        }
        m_events.fire([&](IAudioSessionEvents* e) { e->OnSimpleVolumeChanged(level, mute, context); });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMasterVolume(float* level) override
    {
        std::lock_guard lock(m_mutex);
        *level = m_d.volume;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMute(const BOOL mute, LPCGUID context) override
    {
        float level = 0;
        {
            std::lock_guard lock(m_mutex);
            m_d.mute = mute != FALSE;
            level = m_d.volume;
        }
        m_events.fire([&](IAudioSessionEvents* e) { e->OnSimpleVolumeChanged(level, mute, context); });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMute(BOOL* mute) override
    {
        std::lock_guard lock(m_mutex);
        *mute = m_d.mute;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetDisplayName(LPCWSTR, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIconPath(LPWSTR* path) override
    {
        std::lock_guard lock(m_mutex);
        *path = taskMemCopy(m_iconPath);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetIconPath(LPCWSTR, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetGroupingParam(GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetGroupingParam(LPCGUID, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSessionIdentifier(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDuckingPreference(BOOL) override { return E_NOTIMPL; }

private:
    Description m_d;
    std::wstring m_instance;
    std::vector<float> m_set;
    FakeListeners<IAudioSessionEvents> m_events;
    std::wstring m_iconPath; // as the program set it; empty for none
};
