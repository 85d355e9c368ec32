#pragma once
#include <QString>

// The program's version, major.minor.revision, as the build sets it.
struct ProgramVersion
{
    int major = 0;
    int minor = 0;
    int revision = 0;

    // Plain decimal joined by ".": 1.7.2.
    QString text() const { return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision); }

    static constexpr ProgramVersion current()
    {
        return {SONABAR_VERSION_MAJOR, SONABAR_VERSION_MINOR, SONABAR_VERSION_PATCH};
    }
};
