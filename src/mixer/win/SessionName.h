#pragma once
// The shown name of an audio session: the system's own is "System Sounds"; others their display
// name, else their program's name, else "Session".

#include <audiopolicy.h>

#include <cstdint>
#include <functional>
#include <string>

std::string sessionName(IAudioSessionControl* session,
                        const std::function<std::string(std::uint32_t processId)>& programName);

// Where a session's icon is (UTF-8): the one its program set ("file,index", "@file,-id"), else its
// program's file, whose own icon stands for it; empty when neither is known.
std::string sessionIcon(IAudioSessionControl* session,
                        const std::function<std::string(std::uint32_t processId)>& programFile);
