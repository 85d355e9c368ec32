#pragma once
#include <QSlider>

// A strip's volume slider: 0 at the top (loudest) to 65535 at the bottom. It handles the arrow, page,
// home and end keys itself (not with ALT, which moves the window); every other key goes on to the window.
class StripSlider : public QSlider
{
    Q_OBJECT
public:
    explicit StripSlider(QWidget* parent = nullptr);

signals:
    void gotFocus(Qt::FocusReason reason);
    void lostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
