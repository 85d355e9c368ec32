#include "window/LevelWindow.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

constexpr int kMargin = 6;
constexpr int kPictureSide = 28;
constexpr int kBarHeight = 8;
constexpr int kTextWidth = 40;

} // namespace

LevelWindow::LevelWindow()
    : QWidget(nullptr,
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("LevelWindow"));
    setWindowTitle(QStringLiteral("Sonabar Level"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kSize);

    m_hold = new QTimer(this);
    m_hold->setObjectName(QStringLiteral("TmrLevelHold"));
    m_hold->setSingleShot(true);
    m_hold->setInterval(kHoldMs);
    connect(m_hold, &QTimer::timeout, this, &LevelWindow::startFade);

    m_fade = new QPropertyAnimation(this, "windowOpacity", this);
    m_fade->setDuration(kFadeMs);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    connect(m_fade, &QPropertyAnimation::finished, this, &QWidget::hide);
}

void LevelWindow::showLevel(int percent, bool muted, const QIcon& picture, QPoint topLeft)
{
    m_percent = std::clamp(percent, 0, 100);
    m_muted = muted;
    m_picture = picture;
    m_fade->stop();
    setWindowOpacity(1.0);
    move(topLeft);
    show();
    raise();
    update();
    m_hold->start();
}

void LevelWindow::startFade()
{
    m_fade->start();
}

void LevelWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::ToolTipBase));
    p.setPen(pal.color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRect picture(kMargin, (height() - kPictureSide) / 2, kPictureSide, kPictureSide);
    m_picture.paint(&p, picture);

    const int barLeft = picture.right() + 1 + kMargin;
    const QRect text(width() - kMargin - kTextWidth, 0, kTextWidth, height());
    const QRect bar(barLeft, (height() - kBarHeight) / 2, text.left() - kMargin - barLeft, kBarHeight);
    p.setPen(pal.color(QPalette::Dark));
    p.setBrush(pal.color(QPalette::Base));
    p.drawRect(bar.adjusted(0, 0, -1, -1));
    const int filled = (bar.width() - 2) * m_percent / 100;
    const QColor fill = m_muted ? pal.color(QPalette::Mid) : pal.color(QPalette::Highlight);
    p.fillRect(QRect(bar.left() + 1, bar.top() + 1, filled, bar.height() - 2), fill);

    p.setPen(pal.color(QPalette::ToolTipText));
    p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(m_percent));
}
