#pragma once
// The control keys window: every key of the main window, read-only, closed by ESC, SPACEBAR, ENTER or X.

#include <QWidget>

class QLabel;
class QScrollBar;

class FrmControlKeysInfo : public QWidget
{
    Q_OBJECT
public:
    explicit FrmControlKeysInfo(QWidget* parent = nullptr);

    static constexpr QSize designClientSize() { return {553, 157}; }
    static constexpr int kLinePitch = 12; // pixels per line and per scroll step

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void VScroll1_Change();

    QScrollBar* m_scroll = nullptr;
    QLabel* m_text = nullptr;
};
