/*
 * Drives a RequestServer over its Unix socket while the server works in the test's own event loop.
 * Client calls block, so the helpers run them on a second thread and keep the loop turning until
 * the answer is there. Each test gets a fresh runtime directory and empty records, which the
 * handler fills with what the server passes on. The tests cover answers, malformed lines, silent
 * connections, a shortage of descriptors and socket files left behind.
 */
#include "desktop/qt/request_server.h"

#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace varnimo;
using namespace std::chrono_literals;

namespace {

// A client that connects and then says nothing; -1 when the connection failed.
int silentConnection(const std::string& path) {
    // Zeroed first; snprintf then cuts a path that is too long and still ends it with a null byte.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // On a Unix stream socket connect returns once the connection is queued at the listener, so
    // this also works on the server's own thread before it has accepted anything.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the server has closed the client's connection.
bool closedByServer(int fd) {
    char byte = 0;
    // recv gives 0 only after the other end has closed. On an open, quiet connection MSG_DONTWAIT
    // makes it return -1 at once instead of blocking the event loop.
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// A request sent from another thread, as the command line sends it, while this thread runs the
// server's event loop.
std::optional<std::string> requestWhileServing(const std::string& command) {
    auto answer = std::async(std::launch::async,
                             [command] { return qtdesktop::sendRequest(command, "x", 5000); });
    // wait_for(0ms) only polls. The server runs on this thread, so calling get() straight away
    // would stop the loop that has to produce the answer.
    while (answer.wait_for(0ms) != std::future_status::ready)
        QTest::qWait(10);
    return answer.get();
}

// Sends raw bytes from another thread and returns what the server answered before it closed.
std::string rawWhileServing(const std::string& bytes) {
    auto answer = std::async(std::launch::async, [bytes] {
        const int fd = silentConnection(qtdesktop::requestSocketPath());
        if (fd < 0)
            return std::string("(no connection)");
        // send may take only part of a long line, so the loop goes on from what was sent.
        // MSG_NOSIGNAL turns a connection closed by the server into an error rather than a SIGPIPE
        // that would end the test program.
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        std::string received;
        char buffer[256];
        // Reads until the server closes, so a connection it kept open would hold this thread here.
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        return received;
    });
    while (answer.wait_for(0ms) != std::future_status::ready)
        QTest::qWait(10);
    return answer.get();
}

} // namespace

class RequestServerTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. The new directory is made before the assignment deletes the old one,
    // so the two paths differ and no socket file carries over.
    void init() {
        m_runtime = std::make_unique<QTemporaryDir>();
        qputenv("XDG_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
        qputenv("DISPLAY", ":77");
        m_requests.clear();
        m_arguments.clear();
    }

    void answersARequestLine() {
        qtdesktop::RequestServer server(handler());
        QVERIFY(server.listen());
        struct stat st {};
        QCOMPARE(::stat(qtdesktop::requestSocketPath().c_str(), &st), 0);
        // The mask drops the file type bits; what is left must let the owner alone read and write
        // the socket.
        QCOMPARE(st.st_mode & 0777, 0600u);
        QCOMPARE(requestWhileServing("menu"), std::optional<std::string>("ok"));
        QCOMPARE(requestWhileServing("nonsense"), std::optional<std::string>("error\tunknown"));
        // The refused command is recorded too: the refusal came from the handler, not from the
        // server's parsing.
        QCOMPARE(m_requests, (std::vector<std::string>{"menu", "nonsense"}));
    }

    void argumentsArriveWholeAndMalformedLinesAreAnswered() {
        qtdesktop::RequestServer server(handler());
        QVERIFY(server.listen());
        // Blanks at both ends, a newline, a tab and a backslash: the argument must arrive byte for
        // byte although requests are single lines split by a tab.
        const std::string file = " /tmp/new\nline\tand \\ blanks.html ";
        auto answer = std::async(std::launch::async,
                                 [&file] { return qtdesktop::sendRequest("menu", file, 5000); });
        while (answer.wait_for(0ms) != std::future_status::ready)
            QTest::qWait(10);
        QCOMPARE(answer.get(), std::optional<std::string>("ok"));
        QCOMPARE(m_arguments, std::vector<std::string>{file});
        // A refusal's text travels escaped as well.
        QCOMPARE(requestWhileServing("nonsense"), std::optional<std::string>("error\tunknown"));

        const std::string refused = "error\tmalformed request\n";
        QCOMPARE(rawWhileServing("menu\tbroken\\q\n"), refused);
        QCOMPARE(rawWhileServing("\n"), refused);
        QCOMPARE(rawWhileServing("menu\r\n"), refused);
        // The length is given because a plain literal would end at the null byte: four letters,
        // the null and the newline make 6.
        QCOMPARE(rawWhileServing(std::string("menu\0\n", 6)), refused);
        // Longer than the limit in one piece: refused, not cut into a request.
        QCOMPARE(rawWhileServing("menu\t" + std::string(70000, 'a') + "\n"), refused);
        // Only the file request and "nonsense" reached the handler; none of the five malformed
        // lines did.
        QCOMPARE(m_requests.size(), 2u);
        QCOMPARE(requestWhileServing("menu"), std::optional<std::string>("ok"));
    }

    void aSilentConnectionIsClosedAfterTheTimeout() {
        qtdesktop::RequestServer server(handler(), nullptr, 300ms);
        QVERIFY(server.listen());
        const int fd = silentConnection(qtdesktop::requestSocketPath());
        QVERIFY(fd >= 0);
        QTRY_COMPARE(server.waitingConnections(), 1u);
        // 100 ms is well inside the 300 ms limit, so the connection must still be open here.
        QTest::qWait(100);
        QVERIFY(!closedByServer(fd));
        QTRY_VERIFY_WITH_TIMEOUT(closedByServer(fd), 2000);
        QCOMPARE(server.waitingConnections(), 0u);
        ::close(fd);
    }

    void theOldestSilentConnectionMakesRoomForANewOne() {
        // With a 60 s timeout, only the limit of 3 connections can close one during this test.
        qtdesktop::RequestServer server(handler(), nullptr, 60s, 3);
        QVERIFY(server.listen());
        std::vector<int> fds;
        for (int i = 0; i < 3; ++i)
            fds.push_back(silentConnection(qtdesktop::requestSocketPath()));
        QTRY_COMPARE(server.waitingConnections(), 3u);
        // The fourth connection exceeds the limit, so the first one accepted, fds[0], has to give
        // way.
        QCOMPARE(requestWhileServing("menu"), std::optional<std::string>("ok"));
        QTRY_VERIFY(closedByServer(fds[0]));
        QVERIFY(!closedByServer(fds[1]));
        QVERIFY(!closedByServer(fds[2]));
        for (const int fd : fds)
            ::close(fd);
    }

    void runningOutOfDescriptorsDoesNotStopTheListener() {
        // The limit of 10000 is out of reach here, so only the descriptor shortage can hold
        // clients back.
        qtdesktop::RequestServer server(handler(), nullptr, 500ms, 10000);
        QVERIFY(server.listen());
        rlimit original{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &original), 0);
        // Room for a few more descriptors only, all taken by clients before the server runs:
        // its accepts then fail for want of a descriptor.
        const int used = ::dup(0);
        ::close(used);
        rlimit tight = original;
        // used is the lowest free descriptor number and the limit caps those numbers: with used at
        // 12 the limit is 52, leaving at most 12 to 51. The hard limit stays, so the soft one can
        // be raised again.
        tight.rlim_cur = static_cast<rlim_t>(used) + 40;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        std::vector<int> fds;
        // The event loop does not run in here, so the clients take the descriptors until socket()
        // fails; 200 is a stop in case it does not.
        for (int fd = silentConnection(qtdesktop::requestSocketPath()); fd >= 0 && fds.size() < 200;
             fd = silentConnection(qtdesktop::requestSocketPath()))
            fds.push_back(fd);
        QVERIFY(fds.size() >= 20);
        QTest::qWait(300);
        QCOMPARE(server.waitingConnections(), 0u);
        // Room comes back: the waiting clients are taken in, and the silent ones time out.
        for (std::size_t i = 0; i < fds.size() / 2; ++i)
            ::close(fds[i]);
        // The count can only rise if the listener tries again after its failed accepts.
        QTRY_VERIFY_WITH_TIMEOUT(server.waitingConnections() > 0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(server.waitingConnections(), 0u, 5000);
        for (std::size_t i = fds.size() / 2; i < fds.size(); ++i)
            ::close(fds[i]);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &original), 0);
        QCOMPARE(requestWhileServing("menu"), std::optional<std::string>("ok"));
    }

    void aLiveSocketIsNotTakenOverAndADeadOneIs() {
        auto first = std::make_unique<qtdesktop::RequestServer>(handler());
        QVERIFY(first->listen());
        qtdesktop::RequestServer second(handler());
        QVERIFY(!second.listen());
        // The refused second server must not have damaged the first one's socket.
        QCOMPARE(requestWhileServing("menu"), std::optional<std::string>("ok"));
        // A socket file left by an instance that died (no one listens on it) is replaced.
        const std::string path = qtdesktop::requestSocketPath();
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Comes before the bind, which would fail if the first server's socket file were still
        // there.
        first.reset();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        qtdesktop::RequestServer third(handler());
        QVERIFY(third.listen());
        QCOMPARE(requestWhileServing("menu"), std::optional<std::string>("ok"));
    }

private:
    // An empty return value is answered with "ok", other text with "error", a tab and the text.
    // The lambda writes to this object's records.
    qtdesktop::RequestServer::Handler handler() {
        return [this](const std::string& command, const std::string& argument) -> std::string {
            m_requests.push_back(command);
            if (argument != "x")
                m_arguments.push_back(argument);
            return command == "menu" ? "" : "unknown";
        };
    }

    // Owns the directory behind XDG_RUNTIME_DIR; replacing it in init removes the previous one.
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::vector<std::string> m_requests;
    std::vector<std::string> m_arguments; // other than the "x" of requestWhileServing
};

QTEST_MAIN(RequestServerTest)
#include "request_server_test.moc"
