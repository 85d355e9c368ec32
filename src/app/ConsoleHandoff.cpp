#include "app/ConsoleHandoff.h"

void ConsoleHandoff::programRunning() {}
