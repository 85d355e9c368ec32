#pragma once
// The audio profiles window: ten slots to name, save and load, ALT+0..9, and the start-up choice.

#include "core/KeyChords.h"
#include "tools/ToolWindow.h"
#include <array>

class ClickLabel;
class ColourSweep;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class ToolHost;

class FrmAudioProfiles : public ToolWindow
{
    Q_OBJECT
public:
    explicit FrmAudioProfiles(ToolHost& host, QWidget* parent = nullptr);

    static constexpr QSize designClientSize() { return {298, 233}; }
    static constexpr int kExpandedClientHeight = 427; // the three help panels below

    void Load(int slot); // Click of CmdUse(slot)
    void Save(int slot); // Click of CmdSave(slot)
    void FlashNameBox(int slot);
    void toggleHelp(); // Click of Command2
    bool isExpanded() const { return m_expanded; }
    void onActivated() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSlot(int k);
    void buildHelpPanel(int index, int top, const QString& title, const QString& text);
    void onCheck1Toggled();
    bool filterNameBoxKey(int slot, QKeyEvent* key);
    bool handleKeyRelease(QKeyEvent* key);

    std::array<QLabel*, 10> m_altLabel{};
    std::array<QPushButton*, 10> m_use{};
    std::array<QLineEdit*, 10> m_name{};
    std::array<QPushButton*, 10> m_save{};
    std::array<ColourSweep*, 10> m_loadPulse{};
    std::array<ColourSweep*, 10> m_savePulse{};
    std::array<ColourSweep*, 10> m_flash{};
    QPushButton* m_help = nullptr;
    QPushButton* m_ok = nullptr;
    QCheckBox* m_check = nullptr;
    ClickLabel* m_checkText = nullptr;
    bool IgnoreClicks = false;
    bool m_expanded = false;
    KeyChords m_keyChords; // the modifiers each key went down with, for its release
};
