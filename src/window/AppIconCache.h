#pragma once
// The programs' own icons for the stream strips, from the desktop's icon theme (on Windows from the
// file the name points at), drawn to fit the icon place of a strip. Each name is looked up once; a
// name the theme lacks gives a null picture.

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class AppIconCache
{
public:
    static constexpr QSize kPlace{21, 22}; // the device icon's place, pixels

    QPixmap picture(const QString& iconName);
    // Looks every name up again (the theme may have changed since).
    void clear() { m_pictures.clear(); }
    // After a round of lookups: the icon theme's index that Qt keeps for further lookups (hundreds of
    // kB of heap) is let go; a later new name reads it again.
    void releaseTheme();

    // The icon centred in place: the largest size the theme draws that fits (16 pixels or more) at its
    // own size, so it stays sharp; otherwise scaled to the place's width.
    static QPixmap fit(const QIcon& icon, QSize place, qreal devicePixelRatio);

private:
    QHash<QString, QPixmap> m_pictures;
    bool m_themeRead = false; // a lookup since the last release
};
