#include "window/DeviceIcons.h"

#include "resources/Pictures.h"

#include <algorithm>

const QPixmap& DeviceIcons::operator[](int k) const
{
    const auto i = static_cast<std::size_t>(std::clamp(k, 0, kCount - 1));
    if (m_pictures[i].isNull())
        m_pictures[i] = sharpPixmap(devicePicture(static_cast<int>(i)).toImage());
    return m_pictures[i];
}
