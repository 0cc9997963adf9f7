/*
 * Carries one command from a second start of the program to the running instance over a local
 * socket. Both sides get the socket's path from requestSocketPath, which is how they meet.
 * sendRequest writes one line and waits for one line back until its deadline; RequestServer checks
 * who connects, collects a full line, calls the handler and answers. A connection serves a single
 * request and is closed after the answer.
 */
#include "platform_x11/request_channel.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace varnimo::x11 {

namespace {

// The most a client may send without finishing its line before it is cut off.
constexpr qint64 kMaxRequest = 64 * 1024;

// Another user's program must not drive this one: the folder is the user's own, and the peer's
// user is checked as well.
bool peerIsThisUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The kernel supplies these credentials, so the client cannot make them up. A failed query
    // counts as a stranger.
    if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                     &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
}

std::string runtimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0')
        return runtime;
    // Qt makes a private folder of its own when the session has none.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
}

// Waits until fd is ready for `events` or the time is up.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Worked out anew on each turn, so a wait broken by a signal goes on with the time that is
        // left. Less than a whole millisecond rounds down to 0 and counts as over.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        // Also true when the other side hung up; the recv that follows then reports it.
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

std::string requestSocketPath() {
    // One instance per display, as the window check has it.
    std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    // A slash would name a subfolder. Display ":0" gives "varnimo_0.socket"; without a display it
    // is "varnimo.socket".
    for (char& c : display)
        if (c == '/' || c == ':')
            c = '_';
    return runtimeFolder() + "/varnimo" + display + ".socket";
}

// Plain POSIX here: the command line asks before any toolkit is started.
std::optional<std::string> sendRequest(const std::string& command, const std::string& argument,
                                       int timeoutMilliseconds) {
    const std::string path = requestSocketPath();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address field has a fixed size and needs room for the closing zero, which the copy below
    // includes.
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    std::optional<std::string> answer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = command + "\t" + argument + "\n";
        std::size_t sent = 0;
        // send may take just a part, so the rest is offered again. MSG_NOSIGNAL turns a closed
        // connection into an error return, where SIGPIPE would end the program.
        while (sent < request.size()) {
            const ssize_t n =
                ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        std::string line;
        char buffer[512];
        // Waits for an answer only if the whole request went out. The answer can come in pieces,
        // so they are gathered until a newline; a connection closed before that leaves no answer.
        while (sent == request.size() && waitFor(fd, POLLIN, deadline)) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            line.append(buffer, static_cast<std::size_t>(n));
            if (const std::size_t end = line.find('\n'); end != std::string::npos) {
                answer = line.substr(0, end);
                break;
            }
        }
    }
    ::close(fd);
    return answer;
}

RequestServer::RequestServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this)) {
    // Has to be set before listen(), which creates the socket with these access rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &RequestServer::serve);
}

RequestServer::~RequestServer() {
    m_server->close();
}

bool RequestServer::listen() {
    const QString path = QString::fromStdString(requestSocketPath());
    // Only one instance runs per display, so a socket left here belongs to one that died.
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

void RequestServer::serve() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Connected ahead of the user check, so that a socket aborted there is freed too.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            // Data may arrive in pieces and this runs for each; an unfinished line stays in the
            // socket's buffer until the rest comes.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequest)
                    socket->abort();
                return;
            }
            const std::string line = socket->readLine(kMaxRequest).trimmed().toStdString();
            // Splits at the first tab, so the argument may hold more of them: "a<TAB>b<TAB>c"
            // gives "a" and "b<TAB>c". Without a tab the whole line is the command and the
            // argument is empty.
            const std::size_t tab = line.find('\t');
            const std::string command = line.substr(0, tab);
            const std::string argument = tab == std::string::npos ? "" : line.substr(tab + 1);
            // The handler may let events run, and if the client hangs up meanwhile the socket can
            // be deleted before the answer is written.
            const QPointer<QLocalSocket> alive(socket);
            const std::string refused = m_handler(command, argument);
            if (!alive)
                return;
            socket->write(refused.empty()
                              ? "ok\n"
                              : QByteArray("error\t") + QByteArray::fromStdString(refused) + "\n");
            // Closes after the pending answer has been written, which then leads to deleteLater.
            socket->disconnectFromServer();
        });
    }
}

} // namespace varnimo::x11
