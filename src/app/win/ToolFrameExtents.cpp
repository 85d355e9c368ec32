// Windows: a tool window knows its frame once it is shown; nothing to learn before.
#include "app/ToolFrameExtents.h"

#include <QWidget>

ToolFrameExtents::ToolFrameExtents() = default;

ToolFrameExtents::~ToolFrameExtents() = default;

std::optional<QSize> ToolFrameExtents::frameExtra() const
{
    return std::nullopt;
}
