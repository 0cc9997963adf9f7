#include "desktop/portal/shortcut_portal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QList>
#include <utility>

namespace varnimo::portal::dbus {

// One entry of BindShortcuts' a(sa{sv}): an id and its properties.
struct Shortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace varnimo::portal::dbus

Q_DECLARE_METATYPE(varnimo::portal::dbus::Shortcut)

namespace varnimo::portal {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

using State = platform::ShortcutBinding::State;

platform::ShortcutBinding withState(State state) {
    platform::ShortcutBinding binding;
    binding.state = state;
    return binding;
}

platform::ShortcutBinding refusedWith(uint response) {
    platform::ShortcutBinding binding = withState(State::Refused);
    binding.response = response;
    return binding;
}

// A D-Bus error as the user is told it: what a portal without the interface answers is no
// failure of the portal.
platform::ShortcutBinding fromError(const QDBusError& error) {
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoServer:
    case QDBusError::Disconnected:
        return withState(State::NoPortal);
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownProperty:
    case QDBusError::InvalidArgs: // GDBus' answer to a property of an interface it lacks
        return withState(State::NoGlobalShortcuts);
    default: {
        platform::ShortcutBinding binding = withState(State::Failed);
        binding.error = (error.name() + QStringLiteral(": ") + error.message()).toStdString();
        return binding;
    }
    }
}

// The session handle is an object path; older portals send it as a string.
QString pathText(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

ShortcutPortal::ShortcutPortal(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus) {
    qDBusRegisterMetaType<dbus::Shortcut>();
    qDBusRegisterMetaType<QList<dbus::Shortcut>>();
}

ShortcutPortal::~ShortcutPortal() {
    stopAwaiting();
    if (!m_session.isEmpty()) {
        m_bus.disconnect(
            kService, kPath, kInterface, QStringLiteral("Activated"), this,
            SLOT(shortcutActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
        // The desktop drops the session's shortcuts with it.
        m_bus.send(QDBusMessage::createMethodCall(kService, m_session,
                                                  QStringLiteral("org.freedesktop.portal.Session"),
                                                  QStringLiteral("Close")));
    }
}

void ShortcutPortal::bind(const QString& id, const QString& description,
                          const QString& preferredTrigger) {
    m_wanted = {id, description, preferredTrigger};
    if (m_busy) {
        m_askAgain = true;
        return;
    }
    m_busy = true;
    m_binding = withState(State::Asking);
    emit bindingChanged();
    if (!m_bus.isConnected()) {
        finish(withState(State::NoPortal));
        return;
    }
    if (m_session.isEmpty())
        checkInterface();
    else
        bindShortcuts();
}

void ShortcutPortal::checkInterface() {
    // The interface's version property tells a portal without global shortcuts apart from one
    // that refuses, before any session is made.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kInterface << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                if (call->isError()) {
                    finish(fromError(call->error()));
                    return;
                }
                createSession();
            });
}

QString ShortcutPortal::nextToken() {
    return QStringLiteral("varnimo%1").arg(++m_requests);
}

QString ShortcutPortal::requestPath(const QString& token) const {
    // The portal's documented request path: the caller's unique name without its colon, dots
    // made underscores.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

void ShortcutPortal::awaitResponse(const QString& path, const char* slot) {
    stopAwaiting();
    m_awaitedPath = path;
    m_awaitedSlot = slot;
    m_bus.connect(kService, path, kRequestInterface, QStringLiteral("Response"), this, slot);
}

void ShortcutPortal::stopAwaiting() {
    if (m_awaitedSlot != nullptr)
        m_bus.disconnect(kService, m_awaitedPath, kRequestInterface, QStringLiteral("Response"),
                         this, m_awaitedSlot);
    m_awaitedPath.clear();
    m_awaitedSlot = nullptr;
}

void ShortcutPortal::watchReply(const QDBusPendingCall& call, const char* slot) {
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, slot, expected = m_awaitedPath](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                // Answered already, or another request is awaited by now.
                if (m_awaitedPath != expected)
                    return;
                const QDBusPendingReply<QDBusObjectPath> reply = *done;
                if (reply.isError()) {
                    stopAwaiting();
                    finish(fromError(reply.error()));
                    return;
                }
                if (reply.value().path() != expected)
                    awaitResponse(reply.value().path(), slot);
            });
}

void ShortcutPortal::createSession() {
    const QString token = nextToken();
    // Listening starts before the call: the answer may come before the call's reply.
    const char* const answered = SLOT(sessionCreated(uint, QVariantMap));
    awaitResponse(requestPath(token), answered);
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("session_handle_token"), QStringLiteral("varnimo"));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CreateSession"));
    call << options;
    watchReply(m_bus.asyncCall(call), answered);
}

void ShortcutPortal::sessionCreated(uint response, const QVariantMap& results) {
    stopAwaiting();
    if (response != 0) {
        finish(refusedWith(response));
        return;
    }
    m_session = pathText(results.value(QStringLiteral("session_handle")));
    if (m_session.isEmpty()) {
        platform::ShortcutBinding failed = withState(State::Failed);
        failed.error = "the portal made a session without a handle";
        finish(failed);
        return;
    }
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                  SLOT(shortcutActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    bindShortcuts();
}

void ShortcutPortal::bindShortcuts() {
    const QString token = nextToken();
    const char* const answered = SLOT(shortcutsBound(uint, QVariantMap));
    awaitResponse(requestPath(token), answered);
    m_sent = m_wanted;
    dbus::Shortcut shortcut{m_sent->id, {{QStringLiteral("description"), m_sent->description}}};
    if (!m_sent->trigger.isEmpty())
        shortcut.properties.insert(QStringLiteral("preferred_trigger"), m_sent->trigger);
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(m_session))
         << QVariant::fromValue(QList<dbus::Shortcut>{shortcut}) << QString() << options;
    watchReply(m_bus.asyncCall(call), answered);
}

void ShortcutPortal::shortcutsBound(uint response, const QVariantMap& results) {
    stopAwaiting();
    if (response != 0) {
        finish(refusedWith(response));
        return;
    }
    QList<dbus::Shortcut> listed;
    const QVariant shortcuts = results.value(QStringLiteral("shortcuts"));
    if (shortcuts.metaType() == QMetaType::fromType<QDBusArgument>())
        shortcuts.value<QDBusArgument>() >> listed;
    platform::ShortcutBinding answer = withState(State::Unlisted);
    for (const dbus::Shortcut& shortcut : listed) {
        if (!m_sent || shortcut.id != m_sent->id)
            continue;
        answer = withState(State::Bound);
        answer.trigger = shortcut.properties.value(QStringLiteral("trigger_description"))
                             .toString()
                             .toStdString();
    }
    finish(answer);
}

void ShortcutPortal::shortcutActivated(const QDBusObjectPath& session, const QString& id,
                                       qulonglong timestamp, const QVariantMap& options) {
    (void)timestamp;
    (void)options;
    if (session.path() == m_session)
        emit activated(id);
}

void ShortcutPortal::finish(platform::ShortcutBinding binding) {
    m_busy = false;
    m_binding = std::move(binding);
    emit bindingChanged();
    if (m_askAgain) {
        m_askAgain = false;
        if (m_sent && !(*m_sent == m_wanted))
            bind(m_wanted.id, m_wanted.description, m_wanted.trigger);
    }
}

} // namespace varnimo::portal
