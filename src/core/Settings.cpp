#include "core/Settings.h"

QString Settings::defaultProfileSlot(int slot)
{
    QString s = slot == 0 ? QStringLiteral("Default Profile") : QStringLiteral("User Profile %1").arg(slot);
    s += QChar(0x2022);
    for (int i = 0; i < 19; ++i)
        s += QChar(0x00B7) + QStringLiteral("000") + QChar(0x00B7) + QStringLiteral("0");
    return s;
}

std::array<QString, Settings::kSlots> Settings::defaultProfileSlots()
{
    std::array<QString, kSlots> all;
    for (int i = 0; i < kSlots; ++i)
        all[i] = defaultProfileSlot(i);
    return all;
}
