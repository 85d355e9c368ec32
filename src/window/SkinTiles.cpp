#include "window/SkinTiles.h"

namespace SkinTiles {

std::vector<QPoint> origins(QSize client, QSize skin)
{
    std::vector<QPoint> tiles;
    if (skin.width() <= 0 || skin.height() <= 0)
        return tiles;
    for (int y = 0; y < client.height(); y += skin.height()) {
        for (int x = 0; x < client.width(); x += skin.width())
            tiles.emplace_back(x, y);
    }
    return tiles;
}

} // namespace SkinTiles
