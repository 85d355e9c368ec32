#pragma once
#include <QString>

// Run-time texts shown in tool-tips, the tray and the tool windows; the language file may replace each.
struct UiTexts
{
    QString MuteText = QStringLiteral("Mute");
    QString ReadoutText = QStringLiteral("Readout");
    QString MixerMenuText = QStringLiteral("Mixer Menu");
    QString HideMixerText = QStringLiteral("Hide Mixer");
    QString MoveText = QStringLiteral("Move");
    QString AdvancedControlText = QStringLiteral("Advanced Control #1");
    QString ProductText = QStringLiteral("Sonabar");
    QString ActivatedText = QStringLiteral("Activated!");
    QString DeactivatedText = QStringLiteral("Deactivated");
    QString RedText = QStringLiteral("Red");
    QString GreenText = QStringLiteral("Green");
    QString BlueText = QStringLiteral("Blue");
    QString OkText = QStringLiteral("OK");
    QString TimedMuteText = QStringLiteral("Timed Mute");
    QString TimedUnmuteText = QStringLiteral("Timed Unmute");
    QString BackColorText = QStringLiteral("Back Color");
    QString DefaultText = QStringLiteral("&Default");
    QString CustomText = QStringLiteral("&Custom");
    QString PlayOnText = QStringLiteral("Play On"); // the title of a stream's menu of outputs
    // The tray's tool-tip while a program records, as the input is sounding or muted.
    QString MicrophoneLiveText = QStringLiteral("Microphone in use");
    QString MicrophoneMutedText = QStringLiteral("Microphone muted");
};
