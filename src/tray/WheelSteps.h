#pragma once
// Mouse-wheel turns over the tray icon into master-level steps: 2 % per notch of 120 units (positive
// away from the user, louder). Finer wheels and touchpads send parts of a notch; what does not yet make
// a whole percent waits for the next part in the same direction and is dropped when the turn reverses.

class WheelSteps
{
public:
    static constexpr int kUnitsPerNotch = 120;
    static constexpr int kPercentPerNotch = 2;

    // The whole percent to step now, -100..100 (0 while a part-notch is building up).
    int add(int units);

private:
    long long m_rest = 0; // units short of the next percent
};
