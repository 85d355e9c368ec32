// Windows: a held key's repeated messages are marked as repeats already.
#include "app/DetectableAutoRepeat.h"

bool DetectableAutoRepeat::enable()
{
    return false;
}
