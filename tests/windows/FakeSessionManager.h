#pragma once
// An endpoint's session manager: lists its sessions and tells its listeners of each new one.

#include "FakeSession.h"

#include <memory>

// A list handed out by GetSessionEnumerator: the sessions at that moment. Owned by the manager, so
// that a test can see whether the back end gave it back.
class FakeSessionList : public FakeCom<IAudioSessionEnumerator>
{
public:
    explicit FakeSessionList(std::vector<FakeSession*> sessions) : m_sessions(std::move(sessions)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        return answer<IAudioSessionEnumerator>(object, riid, __uuidof(IAudioSessionEnumerator));
    }
    HRESULT STDMETHODCALLTYPE GetCount(int* count) override
    {
        *count = static_cast<int>(m_sessions.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSession(int i, IAudioSessionControl** session) override
    {
        if (i < 0 || i >= static_cast<int>(m_sessions.size()))
            return E_INVALIDARG;
        m_sessions[static_cast<std::size_t>(i)]->AddRef();
        *session = m_sessions[static_cast<std::size_t>(i)];
        return S_OK;
    }

private:
    std::vector<FakeSession*> m_sessions;
};

class FakeSessionManager : public FakeCom<IAudioSessionManager2>
{
public:
    // Present before the back end looks.
    void add(FakeSession& s)
    {
        std::lock_guard lock(m_mutex);
        m_sessions.push_back(&s);
    }
    // A program starts playing.
    void start(FakeSession& s)
    {
        add(s);
        m_notifications.fire([&](IAudioSessionNotification* n) { n->OnSessionCreated(&s); });
    }
    std::size_t listeners() const { return m_notifications.count(); }
    void refuseListeners(HRESULT error) { m_notifications.refuse(error); }
    // Every list handed out has been given back.
    bool listsGivenBack() const
    {
        std::lock_guard lock(m_mutex);
        for (const auto& l : m_lists)
            if (l->refs() != 1)
                return false;
        return true;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        return answer<IAudioSessionManager2>(object, riid, __uuidof(IAudioSessionManager),
                                             __uuidof(IAudioSessionManager2));
    }
    HRESULT STDMETHODCALLTYPE GetSessionEnumerator(IAudioSessionEnumerator** list) override
    {
        std::lock_guard lock(m_mutex);
        m_lists.push_back(std::make_unique<FakeSessionList>(m_sessions));
        m_lists.back()->AddRef();
        *list = m_lists.back().get();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterSessionNotification(IAudioSessionNotification* n) override
    {
        return m_notifications.add(n);
    }
    HRESULT STDMETHODCALLTYPE UnregisterSessionNotification(IAudioSessionNotification* n) override
    {
        return m_notifications.remove(n);
    }

    HRESULT STDMETHODCALLTYPE GetAudioSessionControl(LPCGUID, DWORD, IAudioSessionControl**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetSimpleAudioVolume(LPCGUID, DWORD, ISimpleAudioVolume**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RegisterDuckNotification(LPCWSTR, IAudioVolumeDuckNotification*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE UnregisterDuckNotification(IAudioVolumeDuckNotification*) override
    {
        return E_NOTIMPL;
    }

private:
    std::vector<FakeSession*> m_sessions;
    std::vector<std::unique_ptr<FakeSessionList>> m_lists;
    FakeListeners<IAudioSessionNotification> m_notifications;
};
