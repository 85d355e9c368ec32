#include "XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstring>

namespace {

int lastError = 0;

int ignoreErrors(Display*, XErrorEvent* error)
{
    lastError = error->error_code;
    return 0;
}

} // namespace

XDisplay::~XDisplay()
{
    close();
}

bool XDisplay::open(const QString& name)
{
    close();
    XSetErrorHandler(&ignoreErrors);
    m_display = XOpenDisplay(name.toLocal8Bit().constData());
    return m_display != nullptr;
}

void XDisplay::close()
{
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
}

QSize XDisplay::screenSize() const
{
    const int s = DefaultScreen(m_display);
    return {DisplayWidth(m_display, s), DisplayHeight(m_display, s)};
}

XDisplay::WindowId XDisplay::root() const
{
    return DefaultRootWindow(m_display);
}

std::vector<XDisplay::WindowId> XDisplay::topLevels() const
{
    std::vector<WindowId> result;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_display, root(), &rootReturn, &parent, &children, &count) && children) {
        result.assign(children, children + count);
        XFree(children);
    }
    return result;
}

QString XDisplay::windowType(WindowId window) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString name;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), 0, 1,
                           False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data && count == 1 && format == 32) {
        if (char* atom = XGetAtomName(m_display, *reinterpret_cast<Atom*>(data))) {
            name = QString::fromLatin1(atom);
            XFree(atom);
        }
    }
    if (data)
        XFree(data);
    return name;
}

std::vector<XDisplay::WindowId> XDisplay::descendants(WindowId window) const
{
    std::vector<WindowId> result;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, window, &rootReturn, &parent, &children, &count) || !children)
        return result;
    const std::vector<WindowId> direct(children, children + count);
    XFree(children);
    for (WindowId child : direct) {
        result.push_back(child);
        const auto below = descendants(child);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

QString XDisplay::name(WindowId window) const
{
    char* text = nullptr;
    if (!XFetchName(m_display, window, &text) || !text)
        return {};
    const QString result = QString::fromLocal8Bit(text);
    XFree(text);
    return result;
}

QString XDisplay::instanceName(WindowId window) const
{
    XClassHint hint{};
    if (!XGetClassHint(m_display, window, &hint))
        return {};
    const QString result = QString::fromLocal8Bit(hint.res_name ? hint.res_name : "");
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return result;
}

bool XDisplay::viewable(WindowId window) const
{
    XWindowAttributes a{};
    return XGetWindowAttributes(m_display, window, &a) && a.map_state == IsViewable;
}

bool XDisplay::exists(WindowId window) const
{
    XWindowAttributes a{};
    return XGetWindowAttributes(m_display, window, &a) != 0;
}

bool XDisplay::overrideRedirect(WindowId window) const
{
    XWindowAttributes a{};
    return XGetWindowAttributes(m_display, window, &a) && a.override_redirect;
}

void XDisplay::movePointer(QPoint to)
{
    XWarpPointer(m_display, None, root(), 0, 0, 0, 0, to.x(), to.y());
    XSync(m_display, False);
}

std::vector<QString> XDisplay::atoms(WindowId window, const char* property) const
{
    std::vector<QString> names;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, property, False), 0, 1024, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data && type == XA_ATOM && format == 32) {
        const auto* list = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            if (char* name = XGetAtomName(m_display, list[i])) {
                names.push_back(QString::fromLatin1(name));
                XFree(name);
            }
        }
    }
    if (data)
        XFree(data);
    return names;
}

std::vector<unsigned long> XDisplay::values(WindowId window, const char* property) const
{
    std::vector<unsigned long> result;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, property, False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* list = reinterpret_cast<const unsigned long*>(data);
        result.assign(list, list + count);
    }
    if (data)
        XFree(data);
    return result;
}

bool XDisplay::autoRepeat() const
{
    XKeyboardState state{};
    XGetKeyboardControl(m_display, &state);
    return state.global_auto_repeat == AutoRepeatModeOn;
}

QRect XDisplay::geometry(WindowId window) const
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(m_display, window, &a))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(m_display, window, root(), 0, 0, &x, &y, &child))
        return {};
    return {x - a.border_width, y - a.border_width, a.width + 2 * a.border_width,
            a.height + 2 * a.border_width};
}

XDisplay::WindowId XDisplay::findTopLevel(const std::function<bool(WindowId)>& match) const
{
    const std::vector<WindowId> windows = topLevels();
    for (WindowId w : windows)
        if (match(w))
            return w;
    // A window manager's frames, which have no class of their own, hold the programs' windows; other
    // programs' windows (a tray panel with its icons) are not looked into.
    for (WindowId frame : windows) {
        if (!instanceName(frame).isEmpty())
            continue;
        for (WindowId inner : descendants(frame))
            if (match(inner))
                return inner;
    }
    return 0;
}

bool XDisplay::selectionOwned(const char* selection) const
{
    return XGetSelectionOwner(m_display, XInternAtom(m_display, selection, False)) != None;
}

XDisplay::WindowId XDisplay::inputFocus() const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus;
}

QImage XDisplay::grab(const QRect& rect) const
{
    const QRect r = rect & QRect(QPoint(0, 0), screenSize());
    if (r.isEmpty())
        return {};
    XImage* image = XGetImage(m_display, root(), r.x(), r.y(), static_cast<unsigned>(r.width()),
                              static_cast<unsigned>(r.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage result(r.size(), QImage::Format_RGB32);
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                        image->green_mask == 0xff00 && image->blue_mask == 0xff &&
                        image->byte_order == LSBFirst;
    for (int y = 0; y < r.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        if (direct) {
            std::memcpy(line, image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                        static_cast<std::size_t>(r.width()) * 4);
            for (int x = 0; x < r.width(); ++x)
                line[x] |= 0xff000000u;
            continue;
        }
        for (int x = 0; x < r.width(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            auto channel = [p](unsigned long mask) {
                if (!mask)
                    return 0;
                int shift = 0;
                while (!((mask >> shift) & 1))
                    ++shift;
                const unsigned long max = mask >> shift;
                return static_cast<int>(((p & mask) >> shift) * 255 / max);
            };
            line[x] = qRgb(channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask));
        }
    }
    XDestroyImage(image);
    return result;
}

bool XDisplay::grabKey(const char* keysym)
{
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keysym));
    if (code == 0)
        return false;
    XSync(m_display, False);
    lastError = 0;
    XGrabKey(m_display, code, AnyModifier, root(), True, GrabModeAsync, GrabModeAsync);
    XSync(m_display, False);
    return lastError == 0;
}

void XDisplay::setAutoRepeat(bool on)
{
    if (on)
        XAutoRepeatOn(m_display);
    else
        XAutoRepeatOff(m_display);
    XSync(m_display, False);
}

void XDisplay::ungrabKey(const char* keysym)
{
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keysym));
    if (code == 0)
        return;
    XUngrabKey(m_display, code, AnyModifier, root());
    XSync(m_display, False);
}
