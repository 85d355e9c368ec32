#pragma once
// The shown name of an audio session: the system's own is "System Sounds"; others their display
// name, else their program's name, else "Session".

#include <audiopolicy.h>

#include <cstdint>
#include <functional>
#include <string>

std::string sessionName(IAudioSessionControl* session,
                        const std::function<std::string(std::uint32_t processId)>& programName);
