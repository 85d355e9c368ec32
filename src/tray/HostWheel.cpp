#include "tray/HostWheel.h"

#include "tray/WheelSteps.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

std::optional<WheelConvention> knownConvention(const QString& program)
{
    // GNOME Shell's AppIndicator extension sends the smooth-scroll delta, -1 a notch up.
    static const QStringList kUpNegative = {QStringLiteral("xfce4-panel"), QStringLiteral("wrapper-2.0"),
                                            QStringLiteral("waybar"), QStringLiteral("gnome-shell")};
    static const QStringList kUpPositive = {QStringLiteral("plasmashell"), QStringLiteral("lxqt-panel")};
    // xfce4-panel runs its Status Tray plug-in in a process of its own, named "panel-<n>-systray".
    static const QRegularExpression kXfcePlugin(QStringLiteral("^panel-[0-9]+-systray$"));
    const QString name = program.trimmed();
    if (kUpNegative.contains(name) || kXfcePlugin.match(name).hasMatch())
        return WheelConvention::UpNegative;
    if (kUpPositive.contains(name))
        return WheelConvention::UpPositive;
    return std::nullopt;
}

} // namespace

WheelConvention wheelConventionOf(const QString& caller, const QString& host)
{
    if (const auto own = knownConvention(caller))
        return *own;
    return knownConvention(host).value_or(WheelConvention::UpPositive);
}

int hostWheelUnits(int delta, WheelConvention convention, bool reversed)
{
    if (delta == 0)
        return 0;
    long long units = delta;
    if (std::llabs(units) < WheelSteps::kUnitsPerNotch)
        units = units > 0 ? WheelSteps::kUnitsPerNotch : -WheelSteps::kUnitsPerNotch;
    if ((convention == WheelConvention::UpNegative) != reversed)
        units = -units;
    // A host's absurd delta stays within what the steps can take.
    constexpr long long kLimit = 100LL * WheelSteps::kUnitsPerNotch;
    return static_cast<int>(std::clamp(units, -kLimit, kLimit));
}
