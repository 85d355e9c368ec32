#pragma once
// What the window manager's frame will add to a tool window, learnt before any tool window is shown.
// On X11 an unmapped window of the tool kind asks the window manager for its frame with
// _NET_REQUEST_FRAME_EXTENTS at once; the answer (_NET_FRAME_EXTENTS on that window) is read when it is
// wanted, one round trip. Nothing is known without a window manager that answers, on Wayland, offscreen
// and on Windows (where a window knows its frame itself).

#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

class ToolFrameExtents
{
public:
    ToolFrameExtents();
    ~ToolFrameExtents();
    ToolFrameExtents(const ToolFrameExtents&) = delete;
    ToolFrameExtents& operator=(const ToolFrameExtents&) = delete;

    // The frame's width (left plus right border) and height (title bar, top and bottom borders), once
    // the window manager has told it.
    std::optional<QSize> frameExtra() const;

private:
    std::unique_ptr<QWidget> m_probe; // never shown
    std::uint32_t m_extents = 0;      // the atom _NET_FRAME_EXTENTS
};
