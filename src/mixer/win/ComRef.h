#pragma once
// One counted reference to a COM object, given back when it goes.

#include <windows.h>

#include <unknwn.h>

#include <utility>

template <typename T> class ComRef
{
public:
    ComRef() = default;
    ComRef(const ComRef& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    ComRef(ComRef&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ComRef& operator=(ComRef other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~ComRef() { reset(); }

    // Takes over a reference the caller already holds (a new object, an out parameter).
    static ComRef adopt(T* p)
    {
        ComRef r;
        r.m_p = p;
        return r;
    }
    // Takes a reference of its own (an argument of a call).
    static ComRef share(T* p)
    {
        if (p)
            p->AddRef();
        return adopt(p);
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For an out parameter: the reference held until now is given back first.
    T** put()
    {
        reset();
        return &m_p;
    }
    void reset()
    {
        if (m_p)
            std::exchange(m_p, nullptr)->Release();
    }

    // The same object through another of its interfaces; empty when it has none.
    template <typename U> ComRef<U> as() const
    {
        ComRef<U> r;
        if (m_p)
            m_p->QueryInterface(__uuidof(U), reinterpret_cast<void**>(r.put()));
        return r;
    }

private:
    T* m_p = nullptr;
};
