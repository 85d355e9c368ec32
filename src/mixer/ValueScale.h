#pragma once
// The one level scale of the program. Slider positions run 0..65535 with 0 at the top (full level);
// mixer values run 0..65535 with 0 silent; the readout shows whole percent.

#include <string>

namespace ValueScale {

inline constexpr int kTop = 65535;
inline constexpr int kPercentStep = 655; // one readout percent: one hundredth of the range, rounded down
inline constexpr int kSmallChange = kPercentStep; // arrow keys and device icon steps
inline constexpr int kLargeChange = 6553;          // page keys: a tenth of the range
inline constexpr int kQuietPosition = 52435;       // 20 %, where Quiet takes the louder lines

// 100 at 0..654, 0 at 65500..65535.
constexpr int readoutPercent(int position)
{
    return 100 - position / kPercentStep;
}

inline std::string readoutText(int position)
{
    return std::to_string(readoutPercent(position));
}

// p = 100 gives 35, p = 0 gives 65535; every p in 0..100 reads back as p.
constexpr int positionFromPercent(int percent)
{
    return kTop - kPercentStep * percent;
}

constexpr int clampPosition(int position)
{
    return position < 0 ? 0 : (position > kTop ? kTop : position);
}

// Treble and bass (the strips after the sources) may run the other way round.
constexpr int mixerValue(int strip, int sourceCount, int position, bool reverseTrebBassLogic)
{
    return strip > sourceCount && reverseTrebBassLogic ? position : kTop - position;
}

} // namespace ValueScale
