#pragma once
// Slider positions run 0..65535 with 0 at the top (full level); the readout shows whole percent.

#include <QString>

namespace ValueScale {

inline constexpr int kTop = 65535;
inline constexpr int kPercentStep = 655; // one hundredth of the range, rounded down

// 100 at 0..654, 0 at 65500..65535.
constexpr int readoutPercent(int position)
{
    return 100 - position / kPercentStep;
}

inline QString readoutText(int position)
{
    return QString::number(readoutPercent(position));
}

// p = 100 gives 35, p = 0 gives 65535; every p in 0..100 reads back as p.
constexpr int positionFromPercent(int percent)
{
    return kTop - kPercentStep * percent;
}

// Treble and bass (the strips after the sources) may run the other way round.
constexpr int mixerValue(int strip, int sourceCount, int position, bool reverseTrebBassLogic)
{
    return strip > sourceCount && reverseTrebBassLogic ? position : kTop - position;
}

} // namespace ValueScale
