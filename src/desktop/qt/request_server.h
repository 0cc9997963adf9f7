#pragma once

#include <QObject>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>

class QLocalSocket;
class QSocketNotifier;
class QTimer;

namespace varnimo::qtdesktop {

// The running instance's door for the command line: a local socket in the user's runtime folder
// (private to the user, one per display), one request line "command<TAB>argument" in, one
// answer line out: "ok", or "error<TAB>text"; argument and text escaped as
// launcher::requestLine does, a line that is not a request answered "error<TAB>malformed
// request".
std::string requestSocketPath();
// The file whose lock makes one instance per display, beside the socket.
std::string instanceLockPath();

// Sends a request to the running instance and returns its answer line; nothing when no instance
// listens or none answers in time. With keepWaiting, an instance that is still starting is given
// the time to start listening, for as long as keepWaiting() says so between tries; the request
// itself is sent once.
std::optional<std::string> sendRequest(const std::string& command, const std::string& argument,
                                       int timeoutMilliseconds,
                                       const std::function<bool()>& keepWaiting = {});
// Whether an instance answers on the request socket now.
bool instanceListens();
// Waits until an instance answers on the request socket, at most timeoutMilliseconds and only
// while keepWaiting() says so between looks; true when one answers.
bool waitForListener(int timeoutMilliseconds, const std::function<bool()>& keepWaiting);

// Listens on the socket without Qt's local server, which closes itself for good when one accept
// fails (out of descriptors, say).
class RequestServer : public QObject {
    Q_OBJECT

public:
    // Gets each request; returns an empty text when it was taken, else why not.
    using Handler =
        std::function<std::string(const std::string& command, const std::string& argument)>;
    // A connection that has sent no whole request line after requestTimeout is closed; at most
    // maxConnections wait at once, the oldest closed first.
    explicit RequestServer(Handler handler, QObject* parent = nullptr,
                           std::chrono::milliseconds requestTimeout = std::chrono::seconds(3),
                           std::size_t maxConnections = 64);
    ~RequestServer() override;
    // False when the socket could not be made, or another instance listens there already; the
    // program runs on without it.
    bool listen(const std::string& path = requestSocketPath());
    std::size_t waitingConnections() const { return m_waiting.size(); }

private:
    void acceptConnections();
    void serve(int fd);
    void forget(QLocalSocket* socket);

    Handler m_handler;
    std::chrono::milliseconds m_requestTimeout;
    std::size_t m_maxConnections;
    int m_listenFd = -1;
    std::string m_path;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_resumeTimer;
    std::deque<QLocalSocket*> m_waiting; // oldest first
};

} // namespace varnimo::qtdesktop
