#include "core/ClockWatch.h"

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
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/usr/share/zoneinfo/UTC"), etc.filePath(QStringLiteral("localtime"))));
    ClockWatch watch(nullptr, etc.path());
    QSignalSpy changed(&watch, &ClockWatch::changed);

    QFile other(etc.filePath(QStringLiteral("resolv.conf")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("nameserver 127.0.0.1\n");
    other.close();
    QTest::qWait(100);
    EXPECT_EQ(changed.count(), 0) << "another file of the folder";

    const QString fresh = etc.filePath(QStringLiteral(".localtime.new"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin"), fresh));
    ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(),
                          QFile::encodeName(etc.filePath(QStringLiteral("localtime"))).constData()),
              0);
    EXPECT_TRUE(changed.wait(2000));
}
#endif
