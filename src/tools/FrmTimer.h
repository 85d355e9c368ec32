#pragma once
// The timed mute and unmute window: two clock times, each armed or not.

#include "tools/ToolWindow.h"
#include <array>

class ClickLabel;
class QCheckBox;
class QFrame;
class QPushButton;
class QScrollBar;
class ShapeBox;
class ToolHost;

class FrmTimer : public ToolWindow
{
    Q_OBJECT
public:
    explicit FrmTimer(ToolHost& host, QWidget* parent = nullptr);

    static constexpr QSize designClientSize() { return {150, 174}; }

    void onActivated() override;

private:
    void buildFrame(int k);
    void VScroll1_Change(int k);
    void ChkActivated_Click(int k);
    void showActivation(int k);
    void rebuildCaptions();
    int fitTitle(int k);
    void setExtraWidth(int pixels);
    static int barMaximum(int k) { return k % 2 == 0 ? 23 : 59; }

    std::array<QScrollBar*, 4> m_bar{};
    std::array<ClickLabel*, 4> m_readout{};
    std::array<ClickLabel*, 2> m_title{};
    std::array<ClickLabel*, 2> m_caption{};
    std::array<QCheckBox*, 2> m_activated{};
    std::array<ShapeBox*, 2> m_border{};
    std::array<QFrame*, 2> m_frame{};
    QPushButton* m_ok = nullptr;
};
