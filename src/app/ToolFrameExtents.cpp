#include "app/ToolFrameExtents.h"

#include "tools/ToolWindowSupport.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The atoms asked for together: one round trip.
template <std::size_t N>
std::array<xcb_atom_t, N> atoms(xcb_connection_t* c, const std::array<const char*, N>& names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> result{};
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        result[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
    }
    return result;
}

xcb_window_t rootOf(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// The window manager answers by setting _NET_FRAME_EXTENTS on the window.
void requestFrameExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t request)
{
    const xcb_window_t root = rootOf(c);
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

} // namespace

ToolFrameExtents::ToolFrameExtents()
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    // The kind of window the tool windows are (their flags and a fixed size), under a title of its own so
    // that nobody takes it for the mixer; nothing maps it.
    m_probe = std::make_unique<QWidget>();
    makeToolWindow(*m_probe, 100, 100);
    m_probe->setWindowTitle(QStringLiteral("Sonabar tool frame"));
    const auto [request, extents] = atoms<2>(c, {"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"});
    m_extents = extents;
    requestFrameExtents(c, static_cast<xcb_window_t>(m_probe->winId()), request);
}

ToolFrameExtents::~ToolFrameExtents() = default;

std::optional<QSize> ToolFrameExtents::frameExtra() const
{
    xcb_connection_t* c = x11Connection();
    if (!c || !m_probe || m_extents == XCB_ATOM_NONE)
        return std::nullopt;
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        c, 0, static_cast<xcb_window_t>(m_probe->winId()), m_extents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    std::optional<QSize> extra;
    // Left, right, top and bottom, in pixels; a frame of a thousand pixels is no answer.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_CARDINAL &&
        xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        if (v[0] < 1000 && v[1] < 1000 && v[2] < 1000 && v[3] < 1000)
            extra = QSize(static_cast<int>(v[0] + v[1]), static_cast<int>(v[2] + v[3]));
    }
    std::free(reply);
    return extra;
}
