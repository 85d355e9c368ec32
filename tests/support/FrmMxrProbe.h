#pragma once
// What tests see of the main window: its controls found by their object names, and the few flags the
// window keeps to itself.

#include "tray/MediaKeys.h"
#include "window/FocusMarker.h"
#include "window/FrmMxr.h"
#include "window/LevelDisplay.h"
#include "window/LevelWindow.h"
#include "window/MixerStrip.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripSlider.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>

class FrmMxrProbe
{
public:
    explicit FrmMxrProbe(const FrmMxr& window) : m_w(const_cast<FrmMxr&>(window)) {}

    template <typename T> T* child(const QString& name) const
    {
        T* found = m_w.findChild<T*>(name);
        if (!found)
            found = m_w.m_session.findChild<T*>(name); // the session's timers
        Q_ASSERT_X(found, "FrmMxrProbe", qPrintable(name));
        return found;
    }

    // Strip controls, by strip 0..18.
    MixerStrip* PicGang(int i) const { return child<MixerStrip>(named("PicGang", i)); }
    PicBox* ImgIcon(int i) const { return child<PicBox>(named("ImgIcon", i)); }
    FocusMarker* shpFocus(int i) const { return child<FocusMarker>(named("shpFocus", i)); }
    QWidget* PicVol(int i) const { return child<QWidget>(named("PicVol", i)); }
    StripSlider* SldrVol(int i) const { return child<StripSlider>(named("SldrVol", i)); }
    MuteMarker* ShpMute(int i) const { return child<MuteMarker>(named("ShpMute", i)); }
    ReadoutLabel* lblVol(int i) const { return child<ReadoutLabel>(named("lblVol", i)); }
    QCheckBox* ChkMute(int i) const { return child<QCheckBox>(named("ChkMute", i)); }
    QLabel* LblName(int i) const { return child<QLabel>(named("LblName", i)); }

    // Window-level controls.
    PicBox* PicControl(int k) const { return child<PicBox>(named("PicControl", k)); }
    PicBox* PicTitle() const { return child<PicBox>(QStringLiteral("PicTitle")); }
    PicBox* Selector(int k) const { return child<PicBox>(named("Selector", k)); }
    PicBox* PicSpecial() const { return child<PicBox>(QStringLiteral("PicSpecial")); }
    QCheckBox* ChkOnOff() const { return child<QCheckBox>(QStringLiteral("ChkOnOff")); }
    QTimer* timer(const char* name) const { return child<QTimer>(QString::fromLatin1(name)); }
    QTimer* TmrRefresh() const { return timer("TmrRefresh"); }
    QTimer* TmrRapid() const { return timer("TmrRapid"); }
    QTimer* TmrAutoMute() const { return timer("TmrAutoMute"); }
    QTimer* TmrLightsOut() const { return timer("TmrLightsOut"); }
    QTimer* TmrRepeatDelay() const { return timer("TmrRepeatDelay"); }
    QTimer* TmrRepeat() const { return timer("TmrRepeat"); }
    QTimer* TmrKillMe() const { return timer("TmrKillMe"); }
    QMenu* menu(const char* name) const { return child<QMenu>(QString::fromLatin1(name)); }
    QMenu* MnuPopUp() const { return menu("MnuPopUp"); }
    QMenu* MnuAboutSonabar() const { return menu("MnuAboutSonabar"); }
    QMenu* MnuSettings() const { return menu("MnuSettings"); }
    QMenu* MnuAdvancedSettings() const { return menu("MnuAdvancedSettings"); }
    QMenu* MnuLaunch() const { return menu("MnuLaunch"); }
    QMenu* MnuOutputDevice() const { return menu("MnuOutputDevice"); }
    QAction* MnuOnOffSep() const { return child<QAction>(QStringLiteral("MnuOnOffSep")); }
    LevelWindow* levelWindow() const { return m_w.m_levelDisplay->window(); }
    MediaKeys* mediaKeys() const { return m_w.m_mediaKeys; }

    // Pictures and flags.
    const DeviceIcons& ImgIconRes() const { return m_w.m_deviceIcons; }
    const std::array<QIcon, 2>& TrayIconRes() const { return m_w.m_trayIcons; }
    QImage& PicSkin() const { return m_w.skin(); }
    int LastStrip() const { return m_w.m_session.lastStrip(); }
    bool FirstActivationDone() const { return m_w.m_firstActivationDone; }
    bool AppIconsLooked() const { return m_w.m_appIconsLooked; }
    bool IconPressFlag() const { return m_w.m_iconPressFlag; }
    void setIconPressFlag(bool on) const { m_w.m_iconPressFlag = on; }
    std::optional<int> LastMasterMute() const { return m_w.m_session.lastMasterMute(); }
    int FrameWidth() const { return m_w.m_frameWidth; }
    QString WinAmpCaptionBase() const { return m_w.m_session.menu().caption(Command::SizeToWinAmp); }
    // The menu's state, which our QMenu and the D-Bus menu are built from.
    SessionMenu* Menu() const { return &m_w.m_session.menu(); }
    // The launch items' file tests again, as the first activation runs them.
    void showLaunchers() const { m_w.m_session.showLaunchers(); }
    void applyToolTips(bool on) const { m_w.applyToolTips(on); }

private:
    static QString named(const char* base, int i) { return QString::fromLatin1(base) + QString::number(i); }
    FrmMxr& m_w;
};

inline FrmMxrProbe probe(const FrmMxr& window)
{
    return FrmMxrProbe(window);
}
