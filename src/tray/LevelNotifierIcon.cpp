#include "tray/LevelNotifier.h"

QString LevelNotifier::iconName(const LevelShown& level)
{
    // The freedesktop icon names every theme has for a volume.
    if (level.muted || level.percent == 0)
        return QStringLiteral("audio-volume-muted");
    if (level.percent < 34)
        return QStringLiteral("audio-volume-low");
    if (level.percent < 67)
        return QStringLiteral("audio-volume-medium");
    return QStringLiteral("audio-volume-high");
}
