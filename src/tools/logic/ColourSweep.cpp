#include "tools/logic/ColourSweep.h"

#include "tools/logic/TextContrast.h"

#include <QWidget>

namespace {
constexpr int kFrameMs = 16;

int pulseComponent(int step)
{
    return step < 64 ? 192 + step : 255 - (step - 64);
}
} // namespace

QColor savePulseColour(int step)
{
    return QColor(pulseComponent(step), 192, 192);
}

QColor loadPulseColour(int step)
{
    return QColor(192, pulseComponent(step), 192);
}

QColor nameFlashColour(int step)
{
    const int g = step < 256 ? 255 - step : step - 256;
    return QColor(255, g, g);
}

ColourSweep::ColourSweep(QWidget* target, QPalette::ColorRole role, int steps, StepColour colourAt,
                         QObject* parent)
    : QObject(parent), m_target(target), m_role(role), m_steps(steps), m_colourAt(colourAt)
{
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, &ColourSweep::frame);
}

void ColourSweep::start()
{
    if (!isRunning())
        m_rest = m_target->palette();
    m_clock.start();
    paint(m_colourAt(0));
    m_timer.start();
}

void ColourSweep::frame()
{
    const qint64 step = m_clock.elapsed() * m_steps / kDurationMs;
    if (step >= m_steps) {
        m_timer.stop();
        m_target->setPalette(m_rest);
        return;
    }
    paint(m_colourAt(static_cast<int>(step)));
}

void ColourSweep::paint(const QColor& colour)
{
    QPalette p = m_target->palette();
    p.setColor(m_role, colour);
    // The swept colours are light: a dark palette's light text would vanish on them.
    p.setColor(textRoleOn(m_role), TextContrast::textOn(colour));
    m_target->setPalette(p);
}

QPalette::ColorRole ColourSweep::textRoleOn(QPalette::ColorRole background)
{
    switch (background) {
    case QPalette::Button:
        return QPalette::ButtonText;
    case QPalette::Base:
        return QPalette::Text;
    default:
        return QPalette::WindowText;
    }
}
