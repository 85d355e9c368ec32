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

namespace {
template <class Window, class... Args> Window* ensure(QPointer<Window>& window, Args&... args)
{
    if (!window) {
        window = new Window(args...);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

void showAndActivate(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

// A window at its start-up default, centred by its client size, is centred by its outer size once a
// window manager has framed it.
void openAt(QWidget& window, std::int16_t left, std::int16_t top)
{
    if (window.isVisible()) {
        showAndActivate(window);
        return;
    }
    placeWindow(window, left, top);
    const bool centred = QPoint(left, top) == centredTwips(window.size());
    showAndActivate(window);
    if (centred)
        FrameCentring::keepCentred(window);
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
    openAt(*tool(m_profiles), s.ProfilesWindowLeft, s.ProfilesWindowTop);
}

void ToolWindows::openTimedMute()
{
    const Settings& s = m_host.settings();
    openAt(*tool(m_timer), s.TimerWindowLeft, s.TimerWindowTop);
}

void ToolWindows::openGeneralSettings()
{
    const Settings& s = m_host.settings();
    openAt(*tool(m_settings), s.SettingsWindowLeft, s.SettingsWindowTop);
}

void ToolWindows::openBackColor()
{
    const Settings& s = m_host.settings();
    openAt(*tool(m_color), s.ColorWindowLeft, s.ColorWindowTop);
}

void ToolWindows::openControlKeysInfo()
{
    FrmControlKeysInfo* keys = ensure(m_keys);
    const bool opening = !keys->isVisible();
    showAndActivate(*keys);
    if (opening)
        FrameCentring::keepCentred(*keys);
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
    eachSavedPosition(settings, [frameExtra](QSize client, std::int16_t& left, std::int16_t& top) {
        if (QPoint(left, top) != centredTwips(client))
            return;
        const QPoint p = centredTwips(client + frameExtra);
        left = static_cast<std::int16_t>(p.x());
        top = static_cast<std::int16_t>(p.y());
    });
}
