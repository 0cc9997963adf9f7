#include "desktop/qt/request_server.h"

#include "core/launcher/request_line.h"

#include <QDir>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace varnimo::qtdesktop {

namespace {

constexpr qint64 kMaxRequest = 64 * 1024;

bool peerIsThisUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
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
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

std::string perDisplay(const char* suffix) {
    // One instance per display, as the window check has it.
    std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    for (char& c : display)
        if (c == '/' || c == ':')
            c = '_';
    return runtimeFolder() + "/varnimo" + display + suffix;
}

bool socketAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Whether a program answers on the socket at path now.
bool someoneListens(const std::string& path) {
    sockaddr_un address;
    if (!socketAddress(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool listens =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return listens;
}

} // namespace

std::string requestSocketPath() {
    return perDisplay(".socket");
}

std::string instanceLockPath() {
    return perDisplay(".lock");
}

// Plain POSIX here: the command line asks before any toolkit is started.
bool instanceListens() {
    return someoneListens(requestSocketPath());
}

bool waitForListener(int timeoutMilliseconds, const std::function<bool()>& keepWaiting) {
    // Only the command line waits here, before any toolkit or window exists: the other start it
    // waits for is another process, with nothing to be notified of but its socket and its lock.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!instanceListens()) {
        if (std::chrono::steady_clock::now() >= deadline || !keepWaiting())
            return false;
        ::usleep(50 * 1000);
    }
    return true;
}

std::optional<std::string> sendRequest(const std::string& command, const std::string& argument,
                                       int timeoutMilliseconds,
                                       const std::function<bool()>& keepWaiting) {
    sockaddr_un address;
    if (!socketAddress(requestSocketPath(), address))
        return std::nullopt;
    if (keepWaiting && !waitForListener(timeoutMilliseconds, keepWaiting))
        return std::nullopt;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    std::optional<std::string> answer;
    const std::string request = launcher::requestLine({command, argument});
    std::size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    std::string line;
    char buffer[512];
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
    ::close(fd);
    return answer;
}

RequestServer::RequestServer(Handler handler, QObject* parent,
                             std::chrono::milliseconds requestTimeout, std::size_t maxConnections)
    : QObject(parent), m_handler(std::move(handler)), m_requestTimeout(requestTimeout),
      m_maxConnections(maxConnections), m_resumeTimer(new QTimer(this)) {
    m_resumeTimer->setSingleShot(true);
    m_resumeTimer->setInterval(200);
    connect(m_resumeTimer, &QTimer::timeout, this, [this] {
        if (m_notifier != nullptr)
            m_notifier->setEnabled(true);
        acceptConnections();
    });
}

RequestServer::~RequestServer() {
    for (QLocalSocket* socket : m_waiting)
        socket->abort();
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(m_path.c_str());
    }
}

bool RequestServer::listen(const std::string& path) {
    sockaddr_un address;
    if (m_listenFd >= 0 || !socketAddress(path, address))
        return false;
    // A socket left behind by an instance that died goes; one that still answers stays.
    if (someoneListens(path))
        return false;
    ::unlink(path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    m_path = path;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RequestServer::acceptConnections);
    return true;
}

void RequestServer::acceptConnections() {
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            serve(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            // Out of descriptors: the connection stays queued; look again a little later
            // rather than spin on a socket that stays readable.
            m_notifier->setEnabled(false);
            m_resumeTimer->start();
        }
        return;
    }
}

void RequestServer::serve(int fd) {
    // Another user's program must not drive this one: the folder is the user's own, and the
    // peer's user is checked as well.
    if (!peerIsThisUser(fd)) {
        ::close(fd);
        return;
    }
    if (m_waiting.size() >= m_maxConnections) {
        // Many silent connections: the newest is the one most likely to be a real request.
        QLocalSocket* oldest = m_waiting.front();
        m_waiting.pop_front();
        oldest->abort();
        oldest->deleteLater();
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(fd);
        delete socket;
        return;
    }
    m_waiting.push_back(socket);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        forget(socket);
        socket->deleteLater();
    });
    // A peer that says nothing must not hold a descriptor for ever.
    QTimer::singleShot(m_requestTimeout, socket, [this, socket] {
        forget(socket);
        socket->abort();
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > kMaxRequest) {
                forget(socket);
                socket->abort();
                socket->deleteLater();
            }
            return;
        }
        forget(socket);
        // The line as sent, nothing trimmed: the argument's bytes are the sender's. A line
        // longer than the limit comes without its line break and is refused.
        QByteArray line = socket->readLine(kMaxRequest);
        std::optional<launcher::Request> request;
        if (line.endsWith('\n')) {
            line.chop(1);
            request = launcher::parseRequestLine(
                std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
        }
        const QPointer<QLocalSocket> alive(socket);
        const std::string refused =
            request ? m_handler(request->command, request->argument) : "malformed request";
        if (!alive)
            return;
        socket->write(refused.empty()
                          ? QByteArray("ok\n")
                          : QByteArray("error\t") +
                                QByteArray::fromStdString(launcher::escapeRequestText(refused)) +
                                "\n");
        socket->disconnectFromServer();
    });
}

void RequestServer::forget(QLocalSocket* socket) {
    const auto it = std::find(m_waiting.begin(), m_waiting.end(), socket);
    if (it != m_waiting.end())
        m_waiting.erase(it);
}

} // namespace varnimo::qtdesktop
