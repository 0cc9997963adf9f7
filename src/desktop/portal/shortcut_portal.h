#pragma once

#include "core/platform/desktop_shortcuts.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

class QDBusObjectPath;
class QDBusPendingCallWatcher;

namespace varnimo::portal {

// The XDG desktop portal's global shortcuts (org.freedesktop.portal.GlobalShortcuts): one
// session, one shortcut bound to it, and its activations. The portal answers each call later,
// through a Response signal of a request object; the binding's state is only ever what such an
// answer said.
class ShortcutPortal : public QObject {
    Q_OBJECT
public:
    explicit ShortcutPortal(const QDBusConnection& bus, QObject* parent = nullptr);
    ~ShortcutPortal() override;

    // Binds the shortcut `id`, creating the session first. Asked again while the portal has not
    // answered yet, the latest request is what it asks for: once the session is made, or once
    // more after the answer when that was for another.
    void bind(const QString& id, const QString& description, const QString& preferredTrigger);
    const platform::ShortcutBinding& binding() const { return m_binding; }

signals:
    void bindingChanged();
    void activated(const QString& id);

private slots:
    // The Response signals of the two requests, and the session's activations.
    void sessionCreated(uint response, const QVariantMap& results);
    void shortcutsBound(uint response, const QVariantMap& results);
    void shortcutActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                           const QVariantMap& options);

private:
    void checkInterface();
    void createSession();
    void bindShortcuts();
    // A request's handle token and the object path the portal will answer on.
    QString nextToken();
    QString requestPath(const QString& token) const;
    // Listens for the Response on `path` with `slot`; the previous request's is dropped.
    void awaitResponse(const QString& path, const char* slot);
    void stopAwaiting();
    // The reply of the call whose Response is awaited: its error ends the request; a handle other
    // than the expected one moves the listening there (portals older than the predictable paths).
    void watchReply(const QDBusPendingCall& call, const char* slot);
    void finish(platform::ShortcutBinding binding);

    QDBusConnection m_bus;
    platform::ShortcutBinding m_binding;
    struct Request {
        QString id;
        QString description;
        QString trigger;
        bool operator==(const Request&) const = default;
    };
    // The latest bind(), and what the last BindShortcuts asked for.
    Request m_wanted;
    std::optional<Request> m_sent;
    QString m_session;
    QString m_awaitedPath;
    const char* m_awaitedSlot = nullptr;
    unsigned m_requests = 0;
    bool m_busy = false;
    bool m_askAgain = false;
};

} // namespace varnimo::portal
