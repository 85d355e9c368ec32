#pragma once
// What the tool windows have in common: the main window they serve, the refresh of their captions on
// each activation, ENTER for their default button, and their position kept in the settings (twips) as
// they close.

#include "core/Settings.h"

#include <QWidget>
#include <cstdint>

class QPushButton;
class ToolHost;

class ToolWindow : public QWidget
{
    Q_OBJECT
public:
    using Position = std::int16_t Settings::*;

    ToolWindow(ToolHost& host, Position left, Position top, QWidget* parent = nullptr);

    // Takes the captions and states of the moment: run on every activation.
    virtual void onActivated() = 0;

signals:
    // As the shown window closes: what the window manager's frame adds to its size (nothing without
    // one).
    void closing(QSize frameExtra);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Run as the window closes, before its position is kept.
    virtual void onClosing() {}
    void setDefaultButton(QPushButton* button) { m_defaultButton = button; }

    ToolHost& m_host;

private:
    Position m_left;
    Position m_top;
    QPushButton* m_defaultButton = nullptr;
};
