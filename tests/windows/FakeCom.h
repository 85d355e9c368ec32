#pragma once
// What every fake COM object shares: the test holds the first reference and the object lives as long
// as the test's fixture, so a test can check that the back end gave back every reference it took.

#include <windows.h>

#include <objbase.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

template <typename... Interfaces> class FakeCom : public Interfaces...
{
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
    // 1 when only the test holds it.
    ULONG refs() const { return m_refs; }

protected:
    // Fills object with this object seen as First, when riid names one of First's interfaces.
    template <typename First, typename... Iids>
    HRESULT answer(void** object, REFIID riid, const Iids&... iids)
    {
        if (!object)
            return E_POINTER;
        if (riid == __uuidof(IUnknown) || ((riid == iids) || ...)) {
            *object = static_cast<First*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    mutable std::mutex m_mutex;

private:
    std::atomic<ULONG> m_refs{1};
};

// The listeners a fake calls back, each with a reference held while it is registered.
template <typename Listener> class FakeListeners
{
public:
    // Windows' answer to the registrations from now on: S_OK, or the error it refuses them with.
    void refuse(HRESULT answer) { m_refusal = answer; }
    HRESULT add(Listener* l)
    {
        if (!l)
            return E_POINTER;
        if (FAILED(m_refusal))
            return m_refusal;
        std::lock_guard lock(m_mutex);
        l->AddRef();
        m_list.push_back(l);
        return S_OK;
    }
    HRESULT remove(Listener* l)
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_list.begin(); it != m_list.end(); ++it)
            if (*it == l) {
                m_list.erase(it);
                l->Release();
                return S_OK;
            }
        return E_INVALIDARG;
    }
    std::size_t count() const
    {
        std::lock_guard lock(m_mutex);
        return m_list.size();
    }
    // Calls each listener outside the lock, as Windows calls them from threads of its own.
    template <typename F> void fire(F&& call) const
    {
        std::vector<Listener*> list;
        {
            std::lock_guard lock(m_mutex);
            list = m_list;
            for (Listener* l : list)
                l->AddRef();
        }
        for (Listener* l : list) {
            call(l);
            l->Release();
        }
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Listener*> m_list;
    std::atomic<HRESULT> m_refusal{S_OK};
};

inline LPWSTR taskMemCopy(const std::wstring& text)
{
    auto* out = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, out);
    return out;
}
