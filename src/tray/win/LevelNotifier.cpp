#include "tray/LevelNotifier.h"

// Windows has no notification server to draw a level: our own window shows it.

class LevelNotifier::Impl
{
};

LevelNotifier::LevelNotifier(const QString& busAddress, QObject* parent)
    : QObject(parent), m_address(busAddress)
{
}

LevelNotifier::~LevelNotifier() = default;

bool LevelNotifier::available() const
{
    return false;
}

void LevelNotifier::notify(const LevelShown& level)
{
    emit failed(level);
}

void LevelNotifier::onServerClosed(uint, uint) {}
