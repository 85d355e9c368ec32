#pragma once
#include <QPixmap>
#include <array>

// The sixteen device pictures (ImgIconRes), each read the first time it is asked for: a mixer shows a
// few of them, and reading all at start costs a millisecond.
class DeviceIcons
{
public:
    static constexpr int kCount = 16;
    const QPixmap& operator[](int k) const;

private:
    mutable std::array<QPixmap, kCount> m_pictures;
};
