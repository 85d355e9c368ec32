#include "tools/ToolWindows.h"

#include "core/Settings.h"
#include "core/WindowPlacement.h"
#include "session/ToolHost.h"
#include "tools/FrameCentring.h"
#include "tools/FrmAudioProfiles.h"
#include "tools/FrmColor.h"
#include "tools/FrmControlKeysInfo.h"
#include "tools/FrmSettings.h"
#include "tools/FrmTimer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {
template <class Window, class... Args> Window* ensure(QPointer<Window>& window, Args&... args)
{
    if (!window) {
        window = new Window(args...);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

// Above an Always On-Top mixer, as the mixer's own; changed on a shown window without hiding it.
void keepOnTop(QWidget& window, bool on)
{
    Qt::WindowFlags flags = window.windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (!window.isVisible() || !window.windowHandle()) {
        window.setWindowFlags(flags);
        return;
    }
    window.overrideWindowFlags(flags);
    window.windowHandle()->setFlags(flags);
}

// A window the user minimised comes back as it was, raised and active.
void showAndActivate(QWidget& window, bool onTop)
{
    keepOnTop(window, onTop);
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// The axes on which a stored position is the start-up default, centred by the client size: a damaged
// line leaves one of them at it. A position off every screen is the default on both.
Qt::Orientations defaultAxes(const QWidget& window, std::int16_t left, std::int16_t top)
{
    if (!isReachable(window, left, top))
        return Qt::Horizontal | Qt::Vertical;
    const QPoint centred = centredTwips(window.size());
    Qt::Orientations axes;
    axes.setFlag(Qt::Horizontal, left == centred.x());
    axes.setFlag(Qt::Vertical, top == centred.y());
    return axes;
}

// A window at its start-up default is centred by its outer size once a window manager has framed it.
void openAt(QWidget& window, std::int16_t left, std::int16_t top, bool onTop)
{
    if (window.isVisible()) {
        showAndActivate(window, onTop);
        return;
    }
    const Qt::Orientations centred = defaultAxes(window, left, top);
    placeWindow(window, left, top);
    showAndActivate(window, onTop);
    FrameCentring::keepCentred(window, centred);
}

// The four windows whose positions are saved: each one's client size and position.
template <class F> void eachSavedPosition(Settings& s, F f)
{
    f(FrmTimer::designClientSize(), s.TimerWindowLeft, s.TimerWindowTop);
    f(FrmSettings::designClientSize(), s.SettingsWindowLeft, s.SettingsWindowTop);
    f(FrmColor::designClientSize(), s.ColorWindowLeft, s.ColorWindowTop);
    f(FrmAudioProfiles::designClientSize(), s.ProfilesWindowLeft, s.ProfilesWindowTop);
}

template <class Window> void deleteNow(QPointer<Window>& window)
{
    delete window.data();
}
} // namespace

ToolWindows::ToolWindows(ToolHost& host) : m_host(host) {}

template <class Window> Window* ToolWindows::tool(QPointer<Window>& window)
{
    const bool fresh = !window;
    Window* w = ensure(window, m_host);
    if (fresh)
        QObject::connect(w, &ToolWindow::closing, w, [this](QSize extra) { m_frameExtra = extra; });
    return w;
}

ToolWindows::~ToolWindows()
{
    deleteNow(m_timer);
    deleteNow(m_settings);
    deleteNow(m_color);
    deleteNow(m_keys);
    deleteNow(m_profiles);
}

FrmAudioProfiles* ToolWindows::audioProfiles() const
{
    return m_profiles;
}

FrmTimer* ToolWindows::timedMute() const
{
    return m_timer;
}

FrmSettings* ToolWindows::generalSettings() const
{
    return m_settings;
}

FrmColor* ToolWindows::backColor() const
{
    return m_color;
}

FrmControlKeysInfo* ToolWindows::controlKeysInfo() const
{
    return m_keys;
}

void ToolWindows::openAudioProfiles()
{
    const Settings& s = m_host.settings();
    openAt(*tool(m_profiles), s.ProfilesWindowLeft, s.ProfilesWindowTop, s.AlwaysOnTop);
}

void ToolWindows::openTimedMute()
{
    const Settings& s = m_host.settings();
    openAt(*tool(m_timer), s.TimerWindowLeft, s.TimerWindowTop, s.AlwaysOnTop);
}

void ToolWindows::openGeneralSettings()
{
    const Settings& s = m_host.settings();
    openAt(*tool(m_settings), s.SettingsWindowLeft, s.SettingsWindowTop, s.AlwaysOnTop);
}

void ToolWindows::openBackColor()
{
    const Settings& s = m_host.settings();
    openAt(*tool(m_color), s.ColorWindowLeft, s.ColorWindowTop, s.AlwaysOnTop);
}

void ToolWindows::openControlKeysInfo()
{
    FrmControlKeysInfo* keys = ensure(m_keys);
    const bool opening = !keys->isVisible();
    showAndActivate(*keys, m_host.settings().AlwaysOnTop);
    if (opening)
        FrameCentring::keepCentred(*keys);
}

void ToolWindows::applyAlwaysOnTop()
{
    const bool on = m_host.settings().AlwaysOnTop;
    for (QWidget* window :
         std::initializer_list<QWidget*>{m_timer, m_settings, m_color, m_keys, m_profiles}) {
        if (window)
            keepOnTop(*window, on);
    }
}

void ToolWindows::DoChecks()
{
    if (m_settings)
        m_settings->DoChecks();
}

void ToolWindows::closeAll()
{
    for (QWidget* window :
         std::initializer_list<QWidget*>{m_timer, m_settings, m_color, m_keys, m_profiles}) {
        if (window)
            window->close();
    }
    // Centred by the client size, such a default is no place a framed window opens at; the frame is
    // known once a tool window has been shown or the window manager has told it, and until then the
    // default stays as it is.
    if (!m_frameExtra && m_frameSource)
        m_frameExtra = m_frameSource();
    if (m_frameExtra)
        centreUnshown(m_host.settings(), *m_frameExtra);
}

void ToolWindows::setFrameSource(std::function<std::optional<QSize>()> source)
{
    m_frameSource = std::move(source);
}

void ToolWindows::centreDefaultPositions(Settings& settings)
{
    eachSavedPosition(settings, [](QSize client, std::int16_t& left, std::int16_t& top) {
        const QPoint p = centredTwips(client);
        left = static_cast<std::int16_t>(p.x());
        top = static_cast<std::int16_t>(p.y());
    });
}

void ToolWindows::centreUnshown(Settings& settings, QSize frameExtra)
{
    // Each axis on its own: a damaged line leaves one of them at the default.
    eachSavedPosition(settings, [frameExtra](QSize client, std::int16_t& left, std::int16_t& top) {
        const QPoint byClient = centredTwips(client);
        const QPoint framed = centredTwips(client + frameExtra);
        if (left == byClient.x())
            left = static_cast<std::int16_t>(framed.x());
        if (top == byClient.y())
            top = static_cast<std::int16_t>(framed.y());
    });
}
