#include "tray/MediaKeys.h"

#include "tray/KeyGrabs.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

struct Wanted
{
    std::uint32_t keysym; // from X11/XF86keysym.h
    MediaKeys::Key key;
};

constexpr Wanted kWanted[] = {
    {0x1008FF13, MediaKeys::Key::RaiseVolume},
    {0x1008FF11, MediaKeys::Key::LowerVolume},
    {0x1008FF12, MediaKeys::Key::Mute},
};

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

class MediaKeys::Impl : public QAbstractNativeEventFilter
{
public:
    explicit Impl(MediaKeys* owner) : m_owner(owner), m_conn(x11Connection())
    {
        if (!m_conn)
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        qGuiApp->installNativeEventFilter(this);
    }

    ~Impl() override
    {
        if (!m_conn)
            return;
        ungrabAll();
        qGuiApp->removeNativeEventFilter(this);
    }

    void grabAll();
    void ungrabAll();
    int heldKeys() const;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;

private:
    struct Grab
    {
        xcb_keycode_t code;
        std::uint16_t modifiers;
        Key key;
    };

    std::vector<std::uint32_t> keyboardMapping(int& perCode, std::uint8_t& firstCode) const;
    std::uint16_t numLockMask(const std::vector<std::uint32_t>& keysyms, int perCode,
                              std::uint8_t firstCode) const;
    bool grab(xcb_keycode_t code, std::uint16_t modifiers);

    MediaKeys* m_owner;
    xcb_connection_t* m_conn;
    xcb_window_t m_root = 0;
    std::vector<Grab> m_grabs;
    bool m_regrabQueued = false;
};

std::vector<std::uint32_t> MediaKeys::Impl::keyboardMapping(int& perCode, std::uint8_t& firstCode) const
{
    const xcb_setup_t* setup = xcb_get_setup(m_conn);
    firstCode = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t* reply =
        xcb_get_keyboard_mapping_reply(m_conn, xcb_get_keyboard_mapping(m_conn, firstCode, count), nullptr);
    std::vector<std::uint32_t> keysyms;
    perCode = 0;
    if (reply) {
        perCode = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
        std::free(reply);
    }
    return keysyms;
}

std::uint16_t MediaKeys::Impl::numLockMask(const std::vector<std::uint32_t>& keysyms, int perCode,
                                           std::uint8_t firstCode) const
{
    xcb_get_modifier_mapping_reply_t* reply =
        xcb_get_modifier_mapping_reply(m_conn, xcb_get_modifier_mapping(m_conn), nullptr);
    if (!reply)
        return KeyGrabs::kDefaultNumLock;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
    const std::vector<std::uint8_t> modifierCodes(codes,
                                                  codes + xcb_get_modifier_mapping_keycodes_length(reply));
    const int perModifier = reply->keycodes_per_modifier;
    std::free(reply);
    return KeyGrabs::numLockMask(modifierCodes, perModifier,
                                 KeyGrabs::codesOf(KeyGrabs::kNumLockSym, keysyms, perCode, firstCode));
}

bool MediaKeys::Impl::grab(xcb_keycode_t code, std::uint16_t modifiers)
{
    // Reports go to the root window even while one of our windows has the focus, so that they all
    // arrive here and never reach a slider as a key.
    const xcb_void_cookie_t cookie =
        xcb_grab_key_checked(m_conn, 0, m_root, modifiers, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    if (xcb_generic_error_t* error = xcb_request_check(m_conn, cookie)) {
        std::free(error); // BadAccess: another program holds it
        return false;
    }
    return true;
}

void MediaKeys::Impl::grabAll()
{
    if (!m_conn)
        return;
    ungrabAll();
    int perCode = 0;
    std::uint8_t firstCode = 0;
    const std::vector<std::uint32_t> keysyms = keyboardMapping(perCode, firstCode);
    const std::vector<std::uint16_t> states =
        KeyGrabs::lockVariants(numLockMask(keysyms, perCode, firstCode));
    for (const Wanted& w : kWanted) {
        for (std::uint8_t code : KeyGrabs::codesOf(w.keysym, keysyms, perCode, firstCode)) {
            // The plain key decides: when another program has it, that program has the key.
            if (!grab(code, states.front()))
                continue;
            m_grabs.push_back({code, states.front(), w.key});
            for (std::size_t s = 1; s < states.size(); ++s)
                if (grab(code, states[s]))
                    m_grabs.push_back({code, states[s], w.key});
        }
    }
    xcb_flush(m_conn);
}

void MediaKeys::Impl::ungrabAll()
{
    if (!m_conn)
        return;
    for (const Grab& g : m_grabs)
        xcb_ungrab_key(m_conn, g.code, m_root, g.modifiers);
    m_grabs.clear();
    xcb_flush(m_conn);
}

int MediaKeys::Impl::heldKeys() const
{
    int held = 0;
    for (const Wanted& w : kWanted)
        held += std::any_of(m_grabs.begin(), m_grabs.end(), [&](const Grab& g) { return g.key == w.key; });
    return held;
}

bool MediaKeys::Impl::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t kind = event->response_type & 0x7F;
    if (kind == XCB_MAPPING_NOTIFY) {
        const auto* mapping = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
        // The keys may sit on other codes now; grabbed again once the changes have settled.
        if (mapping->request == XCB_MAPPING_KEYBOARD && m_owner->enabled() && !m_regrabQueued) {
            m_regrabQueued = true;
            QTimer::singleShot(0, m_owner, [this] {
                m_regrabQueued = false;
                if (m_owner->enabled())
                    grabAll();
            });
        }
        return false;
    }
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
        return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (key->event != m_root)
        return false;
    for (const Grab& g : m_grabs) {
        if (g.code != key->detail)
            continue;
        if (kind == XCB_KEY_PRESS)
            emit m_owner->pressed(g.key);
        return true;
    }
    return false;
}

MediaKeys::MediaKeys(QObject* parent) : QObject(parent), d(std::make_unique<Impl>(this)) {}

MediaKeys::~MediaKeys() = default;

bool MediaKeys::supported()
{
    return x11Connection() != nullptr;
}

void MediaKeys::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (on)
        d->grabAll();
    else
        d->ungrabAll();
}

int MediaKeys::heldKeys() const
{
    return d->heldKeys();
}
