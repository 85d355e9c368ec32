#include "window/IconLocation.h"

#include <gtest/gtest.h>

TEST(IconLocation, AFileAndItsIndexOrResourceIdAndNothingForAThemeName)
{
    const struct
    {
        const char* text;
        std::optional<IconLocation> location;
    } rows[] = {
        {"C:\\Program Files\\Player\\player.exe", IconLocation{"C:\\Program Files\\Player\\player.exe", 0}},
        {"C:\\App\\app.dll,2", IconLocation{"C:\\App\\app.dll", 2}},
        {"@%SystemRoot%\\System32\\AudioSrv.Dll,-203",
         IconLocation{"%SystemRoot%\\System32\\AudioSrv.Dll", -203}},
        {"\"C:\\Odd, Name\\app.exe\", 1", IconLocation{"C:\\Odd, Name\\app.exe", 1}},
        {"C:\\Odd, Name\\app.exe", IconLocation{"C:\\Odd, Name\\app.exe", 0}},
        {"C:/Games/game.exe", IconLocation{"C:/Games/game.exe", 0}},
        {"audio-card", std::nullopt},
        {"firefox", std::nullopt},
        {"", std::nullopt},
        {"@,3", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(parseIconLocation(QString::fromLatin1(row.text)), row.location) << row.text;
}
