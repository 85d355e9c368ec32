#pragma once
// Qt's XEmbed tray icon reports a click at the press. The tray protocol sends the release too, to the
// small window Qt docks in the tray (a widget named "QSystemTrayIconSys"); this filter, installed on
// the application, keeps the presses from Qt's icon and reports each release over the icon instead.

#include <QObject>
#include <QPoint>
#include <functional>

class TrayReleaseFilter : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kTrayWidgetName = "QSystemTrayIconSys";

    explicit TrayReleaseFilter(QObject* parent = nullptr);

    // A button released over the icon, with the pointer's screen position.
    std::function<void(Qt::MouseButton button, QPoint at)> onRelease;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
