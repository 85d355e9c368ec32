// The running instance's socket in this process, with a short answer time: what clients of the same
// user can and cannot do to it.
#include "app/InstanceServer.h"
#include "WaitUntil.h"
#include "app/InstanceClient.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#ifndef Q_OS_WIN
#include <QFile>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kAnswerMs = 1000; // well past the time this test takes to fill the table

// A non-blocking client of our own; its state is seen without blocking, events run meanwhile.
class Client
{
public:
    explicit Client(const QString& path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        std::memcpy(a.sun_path, p.constData(), std::min<std::size_t>(p.size(), sizeof a.sun_path - 1));
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Client() { ::close(m_fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return m_connected; }
    bool send(const QByteArray& bytes)
    {
        return ::send(m_fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL) == bytes.size();
    }
    // Takes in what has come; whether the instance has closed this end.
    bool closed()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                m_got.append(buffer, n);
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                m_closed = true;
            return m_closed;
        }
    }
    // The answer line once it has come whole; empty until then.
    QByteArray answer()
    {
        closed();
        return m_got.contains('\n') ? m_got.left(m_got.indexOf('\n')) : QByteArray();
    }
    const QByteArray& received() const { return m_got; }

private:
    int m_fd = -1;
    bool m_connected = false;
    bool m_closed = false;
    QByteArray m_got;
};

class InstanceServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server.onLine = [](const QByteArray& line) {
            InstanceReply reply{"ok " + line, line == "stay"};
            if (line == "huge")
                reply.line = QByteArray(1024 * 1024, 'h');
            return reply;
        };
        QString error;
        ASSERT_TRUE(server.listen(path(), &error)) << error.toStdString();
        server.start();
    }
    QString path() const { return dir.filePath(QStringLiteral("s")); }
    // One more client, accepted (the table is not full yet) before the next one queues behind it.
    std::unique_ptr<Client> connectOne()
    {
        const int before = server.connectionCount();
        auto client = std::make_unique<Client>(path());
        EXPECT_TRUE(client->connected());
        EXPECT_TRUE(waitUntil([&] { return server.connectionCount() == before + 1; }));
        return client;
    }
    // Clients that connect and send nothing, accepted in the order they came.
    std::vector<std::unique_ptr<Client>> idleClients(int count)
    {
        const int before = server.connectionCount();
        std::vector<std::unique_ptr<Client>> idle;
        for (int i = 0; i < count; ++i) {
            idle.push_back(std::make_unique<Client>(path()));
            EXPECT_TRUE(idle.back()->connected());
        }
        EXPECT_TRUE(waitUntil([&] { return server.connectionCount() == before + count; }));
        return idle;
    }

    QTemporaryDir dir;
    InstanceServer server{nullptr, kAnswerMs};
};

} // namespace

TEST_F(InstanceServerTest, AHalfLineIsClosedAtTheAnswerTimeAndIdleClientsMakeRoomForARequest)
{
    auto half = connectOne();
    ASSERT_TRUE(half->send("volu"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(half->closed()) << "closed before its answer time";
    EXPECT_TRUE(waitUntil([&] { return half->closed(); }, 20 * kAnswerMs)) << "a half line is kept for ever";
    EXPECT_TRUE(half->received().isEmpty());

    // The table full of clients that say nothing: a request still gets in, in the place of the oldest.
    auto idle = idleClients(InstanceServer::kMaxConnections);
    EXPECT_EQ(server.connectionCount(), InstanceServer::kMaxConnections);
    Client request(path());
    ASSERT_TRUE(request.send("volume 30\n"));
    EXPECT_TRUE(waitUntil([&] { return !request.answer().isEmpty(); })) << "the request was refused";
    EXPECT_EQ(request.answer(), "ok volume 30");
    EXPECT_TRUE(waitUntil([&] { return idle.front()->closed(); })) << "the oldest idle client kept its place";
    for (std::size_t i = 1; i < idle.size(); ++i)
        EXPECT_FALSE(idle[i]->closed()) << "idle client " << i << " lost its place before the oldest";
}

TEST_F(InstanceServerTest, AClientWhoseLineCameKeepsItsPlaceAndTheOldestSilentOneGoes)
{
    auto kept = connectOne();
    ASSERT_TRUE(kept->send("stay\n"));
    ASSERT_TRUE(waitUntil([&] { return kept->answer() == "ok stay"; }));
    auto slow = connectOne();
    ASSERT_TRUE(slow->send("v"));
    auto idle = idleClients(InstanceServer::kMaxConnections - 2);
    ASSERT_EQ(server.connectionCount(), InstanceServer::kMaxConnections);

    Client next(path());
    ASSERT_TRUE(next.send("mute on\n"));
    EXPECT_TRUE(waitUntil([&] { return next.answer() == "ok mute on"; }));
    EXPECT_TRUE(waitUntil([&] { return slow->closed(); })) << "a byte now and then keeps a place";
    EXPECT_FALSE(kept->closed()) << "an answered client that stays open lost its place";
    EXPECT_FALSE(idle.front()->closed());
}

TEST_F(InstanceServerTest, AnAnswerLineIsBounded)
{
    Client greedy(path());
    ASSERT_TRUE(greedy.send("huge\n"));
    EXPECT_TRUE(waitUntil([&] { return greedy.closed(); }));
    EXPECT_LE(greedy.received().size(), InstanceClient::kMaxAnswerBytes);
    EXPECT_TRUE(greedy.received().endsWith('\n'));
}
#endif
