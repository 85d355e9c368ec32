#pragma once
// The console companion of the Windows program (sonabar.com) starts sonabar.exe with pipes for its
// output and waits until it ends or, when it became the running program, until it is up. Elsewhere the
// program is its own command line and there is nothing to hand over.

class ConsoleHandoff
{
public:
    // Called once the window is up: tells the companion that waits (if one does) and lets go of its
    // pipes, so that neither it nor a shell that reads them waits for the program to end.
    static void programRunning();
};
