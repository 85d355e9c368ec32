#pragma once
#include <QPoint>
#include <QSize>
#include <vector>

namespace SkinTiles {

// Top-left corners of the skin copies that cover the client area at the skin's own size: rows from the
// top, each row from the left; the last row and column run past the edge. An empty skin gives none.
std::vector<QPoint> origins(QSize client, QSize skin);

} // namespace SkinTiles
