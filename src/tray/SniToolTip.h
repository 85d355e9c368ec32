#pragma once
// The D-Bus shapes of a StatusNotifierItem's pictures and tip: a(iiay) and (sa(iiay)ss).

#include "tray/SniPixmap.h"

#include <QDBusArgument>
#include <QMetaType>
#include <QString>

struct SniToolTip
{
    QString iconName;
    SniPixmapList iconPixmap;
    QString title;
    QString text;
};

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& tip);

// Once, before the first item goes on the bus.
void registerSniTypes();

Q_DECLARE_METATYPE(SniPixmap)
Q_DECLARE_METATYPE(SniToolTip)
