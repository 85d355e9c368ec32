#pragma once
// Runs a widget's background through a series of colours in about half a second, then gives it back the
// colour it had. Paced by a timer, so it shows on a fast machine and never nests; starting it again
// while it runs begins the series anew.

#include <QElapsedTimer>
#include <QObject>
#include <QPalette>
#include <QTimer>

class QWidget;

class ColourSweep : public QObject
{
    Q_OBJECT
public:
    using StepColour = QColor (*)(int step);

    ColourSweep(QWidget* target, QPalette::ColorRole role, int steps, StepColour colourAt, QObject* parent);

    void start();
    bool isRunning() const { return m_timer.isActive(); }

    static constexpr int kDurationMs = 500;
    // The text drawn on a background role (ButtonText on Button, Text on Base, else WindowText).
    static QPalette::ColorRole textRoleOn(QPalette::ColorRole background);

private:
    void frame();
    void paint(const QColor& colour);

    QWidget* m_target;
    QPalette::ColorRole m_role;
    int m_steps;
    StepColour m_colourAt;
    QPalette m_rest;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

// Save and Load pulses: 128 steps from grey 192 to full red (green) and back.
QColor savePulseColour(int step);
QColor loadPulseColour(int step);
// The name box flash: 512 steps from white to red and back.
QColor nameFlashColour(int step);
