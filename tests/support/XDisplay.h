#pragma once
// A client connection to an X display, for looking at it from outside as a user would: its windows,
// where they are, whether they are shown, and the pixels on the screen. X errors (a window that went
// away meanwhile) are ignored rather than ending the test.

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

struct _XDisplay;

class XDisplay
{
public:
    using WindowId = unsigned long;

    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool open(const QString& name);
    void close();
    bool isOpen() const { return m_display != nullptr; }

    QSize screenSize() const;
    WindowId root() const;
    // Children of the root, bottom to top; children and all descendants of a window.
    std::vector<WindowId> topLevels() const;
    std::vector<WindowId> descendants(WindowId window) const;

    QString name(WindowId window) const;         // WM_NAME
    QString instanceName(WindowId window) const; // the first part of WM_CLASS
    bool viewable(WindowId window) const;        // mapped, and all its ancestors too
    QString windowType(WindowId window) const;   // the first of _NET_WM_WINDOW_TYPE, as an atom's name
    bool exists(WindowId window) const;
    bool overrideRedirect(WindowId window) const; // pop-up menus and tool-tips place themselves
    // The names in a property that holds a list of atoms (such as _NET_WM_STATE); empty when unset.
    std::vector<QString> atoms(WindowId window, const char* property) const;
    // The 32-bit values of a property of any type (such as _MOTIF_WM_HINTS); empty when unset.
    std::vector<unsigned long> values(WindowId window, const char* property) const;
    // The window's outer rectangle in root coordinates; empty when it is gone.
    QRect geometry(WindowId window) const;

    // The first top-level window for which match() holds, looking also inside a window manager's frames;
    // 0 when none.
    WindowId findTopLevel(const std::function<bool(WindowId)>& match) const;
    // Whether some client owns the selection (e.g. "_NET_SYSTEM_TRAY_S0").
    bool selectionOwned(const char* selection) const;
    WindowId inputFocus() const;
    // Grabs the key of that key symbol (such as "XF86AudioRaiseVolume") on the root window under every
    // modifier state, as a desktop that handles it does; false when another client holds it.
    bool grabKey(const char* keysym);
    void ungrabKey(const char* keysym);
    // The server's key repeat for every key: off, a key held down is one press however long it is held.
    void setAutoRepeat(bool on);
    void movePointer(QPoint to);
    // Whether the server's key repeat is on (as `xset r` sets it for the whole display).
    bool autoRepeat() const;

    // The screen's pixels in rect (root coordinates, cut to the screen); null when nothing is left.
    QImage grab(const QRect& rect) const;
    QImage grabWindow(WindowId window) const { return grab(geometry(window)); }

private:
    _XDisplay* m_display = nullptr;
};
