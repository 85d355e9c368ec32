#include "core/ClockWatch.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
// A new local time zone arrives as a new "localtime" link renamed over the old one; nothing else in that
// folder counts.
TEST(ClockWatch, ANewLocalTimeZoneIsNoticedAndOtherFilesAreNot)
{
    QTemporaryDir etc;
    // The zones are files of the test's own: only the links matter.
    const QString utc = etc.filePath(QStringLiteral("zoneinfo/UTC"));
    const QString berlin = etc.filePath(QStringLiteral("zoneinfo/Berlin"));
    ASSERT_TRUE(QDir().mkpath(etc.filePath(QStringLiteral("zoneinfo"))));
    for (const QString& zone : {utc, berlin}) {
        QFile file(zone);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("TZif");
    }
    ASSERT_TRUE(QFile::link(utc, etc.filePath(QStringLiteral("localtime"))));
    ClockWatch watch(nullptr, etc.path());
    QSignalSpy changed(&watch, &ClockWatch::changed);

    QFile other(etc.filePath(QStringLiteral("resolv.conf")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("nameserver 127.0.0.1\n");
    other.close();
    QTest::qWait(100);
    EXPECT_EQ(changed.count(), 0) << "another file of the folder";

    const QString fresh = etc.filePath(QStringLiteral(".localtime.new"));
    ASSERT_TRUE(QFile::link(berlin, fresh));
    ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(),
                          QFile::encodeName(etc.filePath(QStringLiteral("localtime"))).constData()),
              0);
    EXPECT_TRUE(changed.wait(2000));
}
#endif
