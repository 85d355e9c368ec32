#include "app/SkipTaskbarHints.h"

#include "window/XcbAtom.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Adds the two states to what the window's _NET_WM_STATE already holds; Qt adds its own (always on top)
// to ours as it maps the window.
void skipTaskbar(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_atom_t state = xcbAtom(c, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip = {xcbAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                            xcbAtom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE)
        return;
    std::vector<xcb_atom_t> atoms;
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(held, held + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (xcb_atom_t a : skip)
        if (std::find(atoms.begin(), atoms.end(), a) == atoms.end())
            atoms.push_back(a);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
}

} // namespace

SkipTaskbarHints::SkipTaskbarHints(QObject* parent)
    : QObject(parent), m_x11(QGuiApplication::platformName() == QLatin1String("xcb"))
{
}

bool SkipTaskbarHints::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes after the native window exists and before Qt maps it.
    if (!m_x11 || event->type() != QEvent::Show)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow() || widget->windowType() != Qt::Tool)
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    skipTaskbar(x11->connection(), static_cast<xcb_window_t>(widget->winId()));
    return false;
}
