#include "core/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A folder asked for that cannot keep the settings gives way to the user's folder, and says so once.
TEST(DataFolderFallback, AnUnusableProgramFolderGivesWayToTheUsersFolderAndSaysSo)
{
    const struct
    {
        const char* label;
        bool marker;           // the program folder asks for the settings beside the program
        bool programIniFolder; // Sonabar.ini there is a folder
        bool userIniFolder;    // and in the user's folder too
        bool writable;
        bool portable;
        QStringList messages;
    } rows[] = {
        {"usable", true, false, false, true, true, {}},
#ifdef Q_OS_WIN // beside the program is asked for without a marker; an installed copy is under Program Files
        {"a read-only copy without a marker",
         false,
         false,
         false,
         false,
         false,
         {"@program cannot be written; the settings are kept in @user"}},
#else
        {"an installed copy", false, false, false, false, false, {}},
#endif
        {"read-only",
         true,
         false,
         false,
         false,
         false,
         {"@program cannot be written; the settings are kept in @user"}},
        {"a folder named Sonabar.ini",
         true,
         true,
         false,
         true,
         false,
         {"Sonabar.ini in @program is a folder; the settings are kept in @user"}},
        {"both folders blocked",
         true,
         true,
         true,
         true,
         false,
         {"Sonabar.ini in @program is a folder; the settings are kept in @user",
          "Sonabar.ini in @user is a folder; the settings cannot be saved"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        QTemporaryDir root;
        const QString program = root.filePath("bin");
        const QString user = root.filePath("config/sonabar");
        ASSERT_TRUE(QDir().mkpath(program));
        if (r.marker) {
            QFile marker(program + "/portable");
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        }
        if (r.programIniFolder)
            ASSERT_TRUE(QDir().mkpath(program + "/Sonabar.ini/settings"));
        if (r.userIniFolder)
            ASSERT_TRUE(QDir().mkpath(user + "/Sonabar.ini"));
        QStringList said;
        DataFolder::Paths paths{
            program, user, root.filePath("sonabar.ini"), {}, [&](const QString&) { return r.writable; }};
        paths.report = [&](const QString& message) { said << message; };
        const DataFolder folder(paths);
        EXPECT_EQ(folder.dataFolder(), r.portable ? program : user);
        QStringList expected;
        for (QString m : r.messages)
            expected << m.replace("@program", program).replace("@user", user);
        EXPECT_EQ(said, expected);
    }
}
