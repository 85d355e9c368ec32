#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tells the launcher that the program has come this far (tests/windows/wine-run.in).
    if (const QString mark = qEnvironmentVariable("SONABAR_STARTED_MARK"); !mark.isEmpty())
        static_cast<void>(QFile(mark).open(QIODevice::WriteOnly));
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // No test reaches the desktop's session bus (its notifications, its tray); tests that need a bus
    // start their own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/sonabar-tests-have-no-session-bus");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
