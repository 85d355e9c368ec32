#pragma once
#include <QString>

namespace StripIcon {

inline constexpr int kIcons = 16;
inline constexpr int kSpeakers = 0;
inline constexpr int kMicrophone = 5;
inline constexpr int kBass = 14;
inline constexpr int kTreble = 13;
inline constexpr int kOther = 15;

// Index into the sixteen device icons for a strip: treble and bass by position, the others by the
// first three letters of the line's name, case-blind. On a sound server the master is the output
// device, named by its description ("Built-in Audio Analog Stereo"), and always shows the speakers.
int ChooseStripIcon(int strip, int sourceCount, const QString& lineName, bool streamSources = false);

} // namespace StripIcon
