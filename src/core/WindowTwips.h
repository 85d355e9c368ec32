#pragma once
// The main window's position and size as the configuration file stores them, in twips.

struct WindowTwips
{
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;

    bool operator==(const WindowTwips&) const = default;
};
