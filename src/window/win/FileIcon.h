#pragma once
// A Windows program's icon read from its file, at the sizes a strip's icon place takes at 100 % to
// 200 % (so that it stays sharp on every monitor).

#include "window/IconLocation.h"

#include <QIcon>

QIcon fileIcon(const IconLocation& location);
