#pragma once
// The mixer session: the program's state and commands, apart from any window. It owns the refresh
// (the mixer is the source of truth: a pass of MixerDevice::DiscoverChannels, turned into one StripState
// per strip, writes nothing) and the write path (a user's action runs a command, which goes through
// writeVolume, writeMute or writeOnOff to the mixer for the one line it changes), runs every Command,
// the timed mute and the profiles (it is the tool windows' ToolHost), and holds the menu's state. Its
// view (the main window) shows what it holds and hands it the user's input.

#include "core/Command.h"
#include "extras/HelpFile.h"
#include "mixer/MixerDevice.h"
#include "session/SessionMenu.h"
#include "session/StripState.h"
#include "session/ToolHost.h"

#include <QObject>
#include <array>
#include <functional>
#include <optional>

struct AppState;
class ClockWatch;
class LaunchTable;
class MicrophoneControl;
class MixerView;
class OutputCommands;
class QTimer;

class MixerSession : public QObject, public ToolHost
{
    Q_OBJECT

public:
    static constexpr int kStrips = MixerDevice::kStrips;

    explicit MixerSession(AppState& app, QObject* parent = nullptr);
    ~MixerSession() override;

    void setView(MixerView* view) { m_view = view; }
    AppState& app() { return m_app; }
    MixerDevice& mixer() { return *m_mixer; }
    SessionMenu& menu() { return *m_menu; }
    // The default input, and the outputs beyond the Output Device menu: classes of their own.
    MicrophoneControl& microphone() { return *m_microphone; }
    OutputCommands& outputCommands() { return *m_outputCommands; }
    // The files that decide which launch items exist are looked for from here (tests use a fake root).
    void setLaunchRoot(const QString& root) { m_launchRoot = root; }

    // The first activation: settings, texts and strips in effect, the start profile, the timed mute.
    void start();
    bool started() const { return m_started; }
    void run(Command command);
    // The exit: timers stop, and TmrKillMe runs the unload (or it runs at once, for a close request).
    void exitCommand();
    void unload();
    std::function<void()> onUnloaded; // the program ends here

    // What the strips show, as the last pass and the writes since left it.
    const StripState& stripState(int i) const { return m_states[static_cast<std::size_t>(i)]; }
    int lastStrip() const { return m_lastStrip; } // the highest strip whose slider is enabled
    std::optional<int> lastMasterMute() const { return m_lastMasterMute; }
    bool onOff() const { return m_onOff; }
    bool onOffEnabled() const { return m_onOffEnabled; }

    // The user's input on a strip. A level change writes; speedUp: the refresh follows soon.
    void writeVolume(int i, int position); // the thumb being dragged
    void changeLevel(int i, int position, bool speedUp);
    // A command sets a strip's level as the user would: nothing happens unless it changes.
    void setLevel(int i, int position);
    void toggleMute(int i);
    void pressSpecial();
    void selectStrip(int i);

    // The master line as the tray, the command line and media keys change it: the master slider's
    // write path and readout, and the menu's Mute. Each ends with masterLevelChangedByUser().
    void stepMasterLevel(int percent); // the slider's level up (> 0) or down by whole percent
    void setMasterLevel(int percent);  // 0..100
    void toggleMasterMute();           // Command::Mute
    void setMasterMute(bool muted);    // nothing is written when it already is
    void applyProfileKey(int slot);
    // Makes an output device the default by its name, the server's index or its description. False
    // when the back end has no choice of outputs or none matches.
    bool chooseOutput(const QString& nameOrIndex);
    // Hide Mixer while the window is shown, else Show Mixer.
    void toggleMixer();
    void showMixer();
    void hideMixer();
    // The desktop showed or hid the window (activation, Auto-Hide).
    void setMixerVisible(bool visible);

    // One refresh: a discovery pass and the strips brought to what it found. Writes nothing.
    void refreshTick();
    // True while the mixer is polled: its back end does not report its changes.
    bool pollsMixer() const;
    void speedUpRefresh();
    LaunchTable launchTable() const;
    // Loads skin.bmp, when there is one: for the view, which draws it.
    std::function<void()> onSkinFile;

    // ToolHost
    Settings& settings() override;
    const UiTexts& uiTexts() const override;
    int sourceCount() const override;
    bool trebBassAvailable() const override;
    QString lineName(int i) const override;
    bool streamSources() const override;
    ProfileLineRecords& profileLines() override;
    int sliderValue(int strip) const override;
    void setSliderValue(int strip, int value) override;
    bool muteBox(int strip) const override;
    void setMuteBox(int strip, bool muted) override;
    int muteValue(int strip) const override;
    QString readoutCaption(int strip) const override;
    void forceMasterMute(bool muted) override;
    void runCommand(Command command) override { run(command); }
    bool commandChecked(Command command) const override;
    void setCommandChecked(Command command, bool checked) override;
    QString commandCaption(Command command) const override;
    QString settingsMenuCaption() const override;
    void setBackgroundColor(std::int32_t color) override;
    void relayoutAndPaint() override;
    void setFromSettingsWindow(bool on) override;
    QWidget* mainWindow() override;
    void timedMuteChanged() override;

signals:
    // A master command above has run (also when the level was already at its end): what an on-screen
    // display of the level listens to. The level and mute are then those of the master strip.
    void masterLevelChangedByUser();
    void mediaKeysChanged(bool on);
    // The strips were brought to a pass of discovery (or rebuilt): before the view hears of it.
    void refreshed();
    // The Input Strip setting changed.
    void inputStripChanged(bool on);

private:
    friend class FrmMxrProbe; // tests look inside through it

    void createTimers();
    void applySettingsToMenus();
    void applyTexts();
    void loadLanguage();
    void fileTests();
    void showLaunchers();
    QString profileLinesPath() const;

    StripState computeState(int i) const;
    void syncStrips();
    void rebuildStrips();
    void refreshStrips();
    void refreshMasterMarks();
    void runDiscovery();
    bool takeNewConnection();
    void rebuildLineSet();
    void nameLateDevice();
    void applySpecialControl();
    void mixerChanged();
    void postRefresh();
    int computeLastStrip() const;
    void stripsChanged(bool rebuilt);

    void writeMute(int i, bool muted);
    void writeOnOff(bool on);
    void followWrite();

    void armTimedMute(bool justChecked);
    void timedMuteTick();

    void runExtraCommand(Command command);
    void toggleSetting(bool& setting, Command command);
    void showTrebBassCommand();
    void reverseLogicCommand();
    void quietCommand();
    void muteCommand();
    void pressSpecialCommand();
    void zeroAllSlidersCommand();
    void resetCommand();
    void mediaKeysCommand();
    void outputChosen(const std::string& name);
    void refreshOutputMenu();
    void stopTimers();

    AppState& m_app;
    MixerDevice* m_mixer;
    MixerView* m_view = nullptr;
    SessionMenu* m_menu;
    MicrophoneControl* m_microphone;
    OutputCommands* m_outputCommands;

    std::array<StripState, kStrips> m_states{};
    std::array<QString, 2> m_toneNames; // translated "Treble" and "Bass", when the language file has them
    struct NameCopy
    {
        std::string found; // the name as discovery gave it
        QString text;      // as the strip shows it
        bool valid = false;
    };
    mutable std::array<NameCopy, kStrips> m_nameCopies;
    std::array<int, kStrips> m_iconSourceCount{}; // SourceCount + 1 that each icon was chosen for
    int m_lastStrip = 0;
    std::optional<int> m_lastMasterMute; // LastMasterMute; empty compares equal to 0
    bool m_onOff = false;                // ChkOnOff: the special control as last read or set
    bool m_onOffEnabled = false;

    QTimer* m_tmrRefresh = nullptr;
    QTimer* m_tmrRapid = nullptr;
    QTimer* m_tmrAutoMute = nullptr;
    QTimer* m_tmrKillMe = nullptr;
    ClockWatch* m_clockWatch = nullptr; // made when a timed action is first armed

    bool m_started = false;
    bool m_closing = false;
    bool m_stopped = false;         // the exit has begun: no refresh, no timed check any more
    bool m_refreshPosted = false;   // a refresh waits for the next turn of the event loop
    unsigned m_connectionsSeen = 0; // the back end's connection count that the strips were built from
    QString m_launchRoot;
    HelpChoice m_help;
};
