// The Windows instance channel: a named pipe of this user and session, believed only when its server
// runs as this user, and a start lock that goes with its holder.
#include <QtGlobal>
#ifdef Q_OS_WIN
#include "app/InstanceClient.h"
#include "app/InstanceServer.h"
#include "app/SingleInstance.h"
#include "app/StartLock.h"
#include "app/win/WindowsIdentity.h"
#include "core/win/UnderWine.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <windows.h>

namespace {

QString pipeName(const char* test)
{
    return QStringLiteral("\\\\.\\pipe\\sonabar-test-%1-%2")
        .arg(QLatin1String(test))
        .arg(GetCurrentProcessId());
}

// A pipe another program made first, with Windows' default security.
HANDLE squat(const QString& name)
{
    return CreateNamedPipeW(name.toStdWString().c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT,
                            PIPE_UNLIMITED_INSTANCES, 512, 512, 0, nullptr);
}

} // namespace

TEST(WindowsInstance, ThePipeIsNamedAfterTheUserAndTheSession)
{
    const QString sid = WindowsIdentity::currentUserSid();
    ASSERT_TRUE(sid.startsWith(QLatin1String("S-1-"))) << sid.toStdString();
    SingleInstance instance(QProcessEnvironment{});
    EXPECT_EQ(instance.socketPath(), QStringLiteral("\\\\.\\pipe\\sonabar-nodisplay-%1-%2")
                                         .arg(sid)
                                         .arg(WindowsIdentity::currentSessionId()));
}

// The layout before this one put the pipe at the home folder's path; a server there (another
// user's, or an old copy's) is never asked.
TEST(WindowsInstance, AServerAtAnotherNameLayoutIsNotAsked)
{
    QLocalServer old;
    const QString oldName = QDir::homePath() + QStringLiteral("/sonabar-nodisplay");
    ASSERT_TRUE(old.listen(oldName)) << old.errorString().toStdString();
    int asked = 0;
    QObject::connect(&old, &QLocalServer::newConnection, [&] { ++asked; });

    SingleInstance instance(QProcessEnvironment{});
    EXPECT_FALSE(instance.askRunning(RemoteCommand{}, false).has_value()) << "nothing of ours runs";
    EXPECT_EQ(asked, 0);
}

TEST(WindowsInstance, OurOwnServerIsBelievedAndAnotherUsersIsNot)
{
    const QString name = pipeName("own");
    InstanceServer server;
    server.onLine = [](const QByteArray& line) { return InstanceReply{"ok " + line}; };
    QString error;
    ASSERT_TRUE(server.listen(name, &error)) << error.toStdString();
    server.start();
    const InstanceClient::Result asked = InstanceClient::ask(name, "show", false);
    EXPECT_EQ(asked.outcome, InstanceClient::Outcome::Answered);
    EXPECT_EQ(asked.answer, "ok show");

    // The server's owner decides, read from the connected pipe.
    const HANDLE squatter = squat(pipeName("squatted"));
    ASSERT_NE(squatter, INVALID_HANDLE_VALUE);
    const HANDLE client =
        CreateFileW(pipeName("squatted").toStdWString().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                    OPEN_EXISTING, SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    ASSERT_NE(client, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(WindowsIdentity::pipeServerRunsAs(client, WindowsIdentity::currentUserSid()));
    for (const char* other : {"S-1-5-18", "S-1-5-21-1-2-3-1001", ""})
        EXPECT_FALSE(WindowsIdentity::pipeServerRunsAs(client, QString::fromLatin1(other))) << other;
    CloseHandle(client);
    CloseHandle(squatter);
}

// Windows refuses a first instance of a name that exists; Wine makes one anyway.
TEST(WindowsInstance, ANameAnotherProgramMadeFirstIsNotJoined)
{
    if (runningUnderWine())
        GTEST_SKIP() << "Wine does not refuse FILE_FLAG_FIRST_PIPE_INSTANCE for a name that exists";
    const QString name = pipeName("first");
    const HANDLE squatter = squat(name);
    ASSERT_NE(squatter, INVALID_HANDLE_VALUE);
    InstanceServer server;
    QString error;
    EXPECT_FALSE(server.listen(name, &error));
    EXPECT_FALSE(error.isEmpty());
    CloseHandle(squatter);
}

TEST(WindowsInstance, TheStartLockIsRefusedWhileHeldAndGoesWithItsHolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sonabar-nodisplay.lock"));
    {
        StartLock holder(path);
        ASSERT_TRUE(holder.tryLock(0)) << holder.error().toStdString();
        StartLock waiting(path);
        EXPECT_FALSE(waiting.tryLock(3 * StartLock::kPollMs));
        EXPECT_TRUE(waiting.error().isEmpty()) << "held, not broken";
    }
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing is left behind";
    StartLock again(path);
    EXPECT_TRUE(again.tryLock(0)) << again.error().toStdString();
}
#endif
