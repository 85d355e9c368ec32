#pragma once
// The background colour window: Default or Custom, three component sliders and a preview.

#include "tools/ToolWindow.h"
#include <QTimer>
#include <array>

class ClickLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class ShapeBox;
class ToolHost;

class FrmColor : public ToolWindow
{
    Q_OBJECT
public:
    explicit FrmColor(ToolHost& host, QWidget* parent = nullptr);

    static constexpr QSize designClientSize() { return {150, 174}; }
    static constexpr int kRelayoutDelayMs = 500;

    void onActivated() override;
    bool isRelayoutPending() const { return Timer1.isActive(); }

protected:
    void onClosing() override;

private:
    void SldrRGB_Change(int k);
    void Option1_Click(int k); // 0 Custom, 1 Default
    void Timer1_Timer();
    void setColour(std::int32_t colour);
    void enableComponents(bool on);

    std::array<QRadioButton*, 2> m_option{};
    ShapeBox* m_preview = nullptr;
    std::array<ClickLabel*, 3> m_label{};
    std::array<QSlider*, 3> m_slider{};
    QPushButton* m_ok = nullptr;
    QTimer Timer1;
    std::array<int, 3> m_component{};
    bool IgnoreScroll = false;
};
