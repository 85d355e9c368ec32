#pragma once
class QApplication;

// The whole life of the program: checks, settings, the window, the event loop, the shutdown.
int runSonabar(QApplication& app);
