#pragma once
// The small microphone the tray icon carries while a program records: white on a dark outline while
// the input sounds, red while it is muted.

#include <QIcon>
#include <QImage>

namespace MicrophoneMark {

enum class State
{
    None,  // nothing records: the icon as it is
    Live,  // a program records from a sounding input
    Muted, // a program records from a muted input
};

// The picture with the mark in its lower right corner, drawn to the picture's own size.
QImage marked(const QImage& picture, State state);
// The icon with the mark on each of its sizes (32 and 64 pixels); the icon itself for None.
QIcon marked(const QIcon& icon, State state);

} // namespace MicrophoneMark
