#pragma once
#include <QColor>
#include <cstdint>

// Colours are 0x00BBGGRR, or a system colour by index when the top bit is set.
namespace SystemColor {
constexpr std::int32_t ActiveCaption = static_cast<std::int32_t>(0x80000002);
constexpr std::int32_t InactiveCaption = static_cast<std::int32_t>(0x80000003);
constexpr std::int32_t ButtonFace = static_cast<std::int32_t>(0x8000000F);
constexpr std::int32_t ButtonShadow = static_cast<std::int32_t>(0x80000010);
constexpr std::int32_t Light3D = static_cast<std::int32_t>(0x80000016);
} // namespace SystemColor

QColor toQColor(std::int32_t color);
