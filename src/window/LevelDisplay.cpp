#include "window/LevelDisplay.h"

#include "window/LevelPlacement.h"
#include "window/LevelWindow.h"

#include <QGuiApplication>
#include <QScreen>

LevelDisplay::LevelDisplay(const QString& busAddress, QObject* parent)
    : QObject(parent), m_notifier(new LevelNotifier(busAddress, this)),
      m_window(std::make_unique<LevelWindow>())
{
    // A server that turned the notification down (or went away meanwhile) leaves our own window.
    connect(m_notifier, &LevelNotifier::failed, this,
            [this](const LevelShown& level) { showWindow(level, m_lastPicture); });
}

LevelDisplay::~LevelDisplay() = default;

void LevelDisplay::show(const LevelShown& level, const QIcon& picture)
{
    m_lastPicture = picture;
    if (m_notifier->available())
        m_notifier->notify(level);
    else
        showWindow(level, picture);
}

void LevelDisplay::showWindow(const LevelShown& level, const QIcon& picture)
{
    const QRect near = anchor ? anchor() : QRect();
    QScreen* screen = near.isValid() ? QGuiApplication::screenAt(near.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect whole = screen ? screen->geometry() : QRect();
    m_window->showLevel(level.percent, level.muted, picture,
                        LevelPlacement::levelWindowPosition(near, area, LevelWindow::kSize, whole));
}
