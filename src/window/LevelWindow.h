#pragma once
// A small frameless window that shows the master level for a moment, for desktops without a
// notification server: a speaker picture, a bar and the percentage. It takes no focus and no clicks,
// stays for a moment after the last change and then fades out.

#include <QIcon>
#include <QWidget>

class QPropertyAnimation;
class QTimer;

class LevelWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHoldMs = 1500;
    static constexpr int kFadeMs = 300;
    static constexpr QSize kSize{180, 40};

    LevelWindow();

    // Shows (or keeps showing) the level at topLeft, screen coordinates, and starts the hold anew.
    void showLevel(int percent, bool muted, const QIcon& picture, QPoint topLeft);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startFade();

    int m_percent = 0;
    bool m_muted = false;
    QIcon m_picture;
    QTimer* m_hold = nullptr;
    QPropertyAnimation* m_fade = nullptr;
};
