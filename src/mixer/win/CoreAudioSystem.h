#pragma once
// What the Core Audio back end takes from Windows, so that tests can hand it fakes instead.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

struct IMMDeviceEnumerator;

struct CoreAudioSystem
{
    // A device enumerator with one reference handed over, or nullptr. Called on the back end's own
    // thread, which is in the multithreaded apartment.
    std::function<IMMDeviceEnumerator*()> createEnumerator;
    // The name of a process's program file (UTF-8, without folder and ".exe"); empty when unknown.
    std::function<std::string(std::uint32_t processId)> programName;
    // The full path of a process's program file (UTF-8); empty when unknown.
    std::function<std::string(std::uint32_t processId)> programFile;
    // How long the start waits for the first look: Core Audio answers from within the machine, but at
    // login the audio service may still be starting. A later answer is taken when it comes.
    std::chrono::milliseconds firstLookWait{5000};

    // The system's own: the MMDevice enumerator and the processes' image files.
    static CoreAudioSystem windows();
    // "C:\Program Files\Player\Player.EXE" gives "Player".
    static std::string programNameFromPath(const std::wstring& path);
};
