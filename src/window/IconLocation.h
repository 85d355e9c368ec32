#pragma once
// Where a Windows program's icon is, as Core Audio and the registry write it: "C:\App\app.exe",
// "C:\App\app.dll,2", "@%SystemRoot%\System32\AudioSrv.Dll,-203", with or without quotes.

#include <QString>
#include <optional>

struct IconLocation
{
    QString file;  // %variables% left for the system to expand
    int index = 0; // the file's index-th icon; a negative one is the icon with that resource id

    friend bool operator==(const IconLocation&, const IconLocation&) = default;
};

// Nothing for an icon theme's name ("audio-card") or an empty text.
std::optional<IconLocation> parseIconLocation(QString text);
