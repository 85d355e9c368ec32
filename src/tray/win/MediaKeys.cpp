// Windows: the system's own volume keys reach its own volume; nothing here takes them.
#include "tray/MediaKeys.h"

class MediaKeys::Impl
{
};

MediaKeys::MediaKeys(QObject* parent) : QObject(parent) {}

MediaKeys::~MediaKeys() = default;

bool MediaKeys::supported()
{
    return false;
}

void MediaKeys::setEnabled(bool on)
{
    m_enabled = on;
}

int MediaKeys::heldKeys() const
{
    return 0;
}
