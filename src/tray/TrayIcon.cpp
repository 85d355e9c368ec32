#include "tray/TrayIcon.h"

#include "tray/PopUpPoint.h"
#include "tray/TrayReleaseFilter.h"
#include "tray/WheelSteps.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent), systemTrayAvailable([this] {
          // Qt's own check is asked only without a host: it settles, once for the whole process, whether
          // Qt's icon is an XEmbed one or a bus item of Qt's (which would stand beside ours).
          // Until the bus has answered the tray counts as there; onSettled follows with the answer.
          if (m_kind == Kind::Pending)
              return true;
          return m_kind == Kind::Item || hostAvailable() || QSystemTrayIcon::isSystemTrayAvailable();
      }),
      m_wheel(std::make_unique<WheelSteps>())
{
    m_hostGrace = new QTimer(this);
    m_hostGrace->setSingleShot(true);
    m_hostGrace->setInterval(kHostGraceMs);
    connect(m_hostGrace, &QTimer::timeout, this, [this] {
        if (!hostAvailable())
            useKind(Kind::XEmbed);
    });
}

TrayIcon::~TrayIcon()
{
    // The item leaves the bus and Qt's icon the tray with their objects.
    if (m_releaseFilter && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(m_releaseFilter);
}

void TrayIcon::AddTrayIcon(QWidget* window, QMenu*)
{
    watchHosts();
    const bool replacing = m_syncPending; // removed earlier in this turn: a new picture
    m_icon = window->windowIcon();
    m_tip.clear(); // an added icon has no tip until one is set
    m_shown = true;
    if (replacing)
        scheduleSync();
    else
        sync();
}

void TrayIcon::SetTrayTip(const QString& text)
{
    m_tip = text.left(kMaxTip);
    scheduleSync();
}

void TrayIcon::setLevelText(const QString& text)
{
    if (text == m_levelText)
        return;
    m_levelText = text;
    scheduleSync();
}

void TrayIcon::RemoveTrayIcon()
{
    m_shown = false;
    scheduleSync();
}

void TrayIcon::scheduleSync()
{
    if (m_syncPending)
        return;
    m_syncPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_syncPending)
            sync();
    });
}

void TrayIcon::sync()
{
    m_syncPending = false;
    if (m_kind == Kind::Item) {
        syncQtIcon();
        syncItem();
    } else if (m_kind == Kind::XEmbed) {
        syncItem();
        syncQtIcon();
    }
}

void TrayIcon::tellSettled()
{
    if (m_settledTold)
        return;
    m_settledTold = true;
    if (onSettled)
        onSettled();
}

void TrayIcon::syncQtIcon()
{
    const bool shown = m_shown && m_kind == Kind::XEmbed;
    if (!shown) {
        if (m_qtIcon)
            m_qtIcon->hide();
        return;
    }
    if (!m_qtIcon)
        createQtIcon();
    if (m_qtIcon->icon().cacheKey() != m_icon.cacheKey())
        m_qtIcon->setIcon(m_icon);
    m_qtIcon->setToolTip(m_tip);
    m_qtIcon->show();
}

void TrayIcon::createQtIcon()
{
    m_qtIcon = new QSystemTrayIcon(this);
    m_qtIcon->setObjectName(QStringLiteral("TrayIcon"));
    // Qt hands the tray window's wheel events to the icon object.
    m_qtIcon->installEventFilter(this);
    m_releaseFilter = new TrayReleaseFilter(this);
    m_releaseFilter->onRelease = [this](Qt::MouseButton button, QPoint at) { released(button, at); };
    QCoreApplication::instance()->installEventFilter(m_releaseFilter);
    // Clicks Qt reports itself, at the press: where the tray window is not Qt's usual one.
    connect(m_qtIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger:
        case QSystemTrayIcon::DoubleClick:
            released(Qt::LeftButton, QCursor::pos());
            break;
        case QSystemTrayIcon::Context:
            released(Qt::RightButton, QCursor::pos());
            break;
        case QSystemTrayIcon::MiddleClick:
            released(Qt::MiddleButton, QCursor::pos());
            break;
        default:
            break;
        }
    });
}

void TrayIcon::useKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    sync();
    // Our item is settled only once the bus has given it its name.
    if (kind == Kind::XEmbed)
        tellSettled();
}

void TrayIcon::released(Qt::MouseButton button, QPoint at)
{
    if (button == Qt::LeftButton && onShowMixer)
        onShowMixer();
    else if (button == Qt::RightButton)
        popUp(at);
    else if (button == Qt::MiddleButton && onToggleMute)
        onToggleMute();
}

void TrayIcon::popUp(QPoint at)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    if (onPopUpMenu)
        onPopUpMenu(PopUpPoint::onScreen(at, screens));
}

void TrayIcon::wheel(int units)
{
    if (wheelReversed && wheelReversed())
        units = -units;
    const int percent = m_wheel->add(units);
    if (percent != 0 && onStepLevel)
        onStepLevel(percent);
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_qtIcon && event->type() == QEvent::Wheel) {
        // Only the vertical wheel: sideways scrolling has no meaning for one level.
        if (const int units = static_cast<QWheelEvent*>(event)->angleDelta().y(); units != 0)
            wheel(units);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QRect TrayIcon::geometry() const
{
    if (m_qtIcon && m_qtIcon->isVisible())
        return m_qtIcon->geometry();
    if (m_kind == Kind::Item && m_hostPoint) {
        // About an icon's size, centred on the point.
        constexpr int kSide = 24;
        return QRect(*m_hostPoint - QPoint(kSide / 2, kSide / 2), QSize(kSide, kSide));
    }
    return {};
}
