#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <string>

class QLocalServer;

namespace varnimo::x11 {

// The running instance's door for the command line: a local socket in the user's runtime folder
// (private to the user, one per display), one request line "command<TAB>argument" in, one
// answer line out: "ok", or "error<TAB>text".
std::string requestSocketPath();

// Sends a request to the running instance and returns its answer line; nothing when no instance
// listens or none answers in time.
std::optional<std::string> sendRequest(const std::string& command, const std::string& argument,
                                       int timeoutMilliseconds);

class RequestServer : public QObject {
public:
    // Gets each request; returns an empty text when it was taken, else why not.
    using Handler =
        std::function<std::string(const std::string& command, const std::string& argument)>;
    explicit RequestServer(Handler handler, QObject* parent = nullptr);
    ~RequestServer() override;
    // False when the socket could not be made; the program runs on without it.
    bool listen();

private:
    void serve();

    Handler m_handler;
    QLocalServer* m_server;
};

} // namespace varnimo::x11
