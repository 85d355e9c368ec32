#pragma once
// The general settings window: ten boxes mirroring the main window's view settings. A click runs the
// menu command; the command calls DoChecks back.

#include "tools/SettingsBoxes.h"

#include "tools/ToolWindow.h"
#include <array>

class QCheckBox;
class QPushButton;
class ToolHost;

class FrmSettings : public ToolWindow
{
    Q_OBJECT
public:
    explicit FrmSettings(ToolHost& host, QWidget* parent = nullptr);

    static constexpr QSize designClientSize() { return {150, 174}; }

    // Sets the boxes from the settings without running their click handling.
    void DoChecks();
    void onActivated() override;
    bool isHighlighted(int k) const { return m_highlighted[k]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check1_Click(int k);
    int boxIndex(const QObject* object) const;
    void setHighlighted(int k, bool on);
    void highlightOnly(int k); // -1: none

    std::array<QCheckBox*, kSettingsBoxes> m_box{};
    std::array<bool, kSettingsBoxes> m_highlighted{};
    QPushButton* m_ok = nullptr;
    bool IgnoreClicks = false;
};
