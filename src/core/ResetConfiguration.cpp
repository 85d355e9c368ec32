#include "core/ResetConfiguration.h"

#include "core/AtomicWrite.h"

bool resetConfiguration(const QString& path)
{
    return removeFileOrLink(path);
}
