// A stand-in for the desktop portal's global shortcuts, for the tests: it owns
// org.freedesktop.portal.Desktop on the session bus it is started on, answers CreateSession and
// BindShortcuts through Request Response signals (sent before the call's reply, as a quick portal
// may), appends one line per call to a record file, and emits Activated when told through its own
// method test.FakePortal.activate(s id) on /test.
//
// usage: fake_shortcut_portal RECORD_FILE [--refuse CODE] [--trigger TEXT] [--without-shortcuts]
//                             [--answer-after MS]
//   --refuse CODE        BindShortcuts answers with this response code (1: the user cancelled)
//   --trigger TEXT       the trigger it reports, instead of the preferred one
//   --without-shortcuts  a portal that has no GlobalShortcuts interface at all
//   --answer-after MS    the Response comes MS milliseconds after the call's reply
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

// The defaults describe a willing portal: refuse 0 is the success code, an empty trigger means the
// preferred one is reported, and a negative answerAfter sends the Response before the call's
// reply.
struct Options {
    QString recordFile;
    uint refuse = 0;
    QString trigger;
    bool withoutShortcuts = false;
    int answerAfter = -1;
};

// Opens and closes the file for each line, so the text has been handed to the file by the time
// this returns and another process can read it. If the file cannot be opened, the line is dropped.
void record(const Options& options, const QString& line) {
    QFile file(options.recordFile);
    if (file.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&file) << line << '\n';
}

// Builds the path on which the caller listens for the Response. Sender ":1.42" with token "abc"
// gives a path ending in "request/1_42/abc": the colon is cut off and dots become underscores,
// since neither may appear in an object path. The caller can work out the same path before
// calling, which is what lets an early Response reach it.
QString requestPath(const QString& sender, const QString& token) {
    QString name = sender.mid(1);
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(name, token);
}

QString describe(const QVariantMap& map) {
    QStringList fields;
    // The map iterates in key order, so the recorded line does not depend on the order in which
    // the caller sent its options. A value with no text form shows as an empty string after the
    // equals sign.
    for (auto it = map.begin(); it != map.end(); ++it)
        fields << it.key() + QLatin1Char('=') + it.value().toString();
    return fields.join(QLatin1Char(' '));
}

} // namespace

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// The portal object, answering its messages by hand: what a call carries is read as the bytes
// say, not through the marshalling of the program under test.
class Portal : public QDBusVirtualObject {
public:
    explicit Portal(const Options& options) : m_options(options) {}

    // Supplies the description Qt returns for an Introspect call; an empty one shows a client no
    // shortcuts interface.
    QString introspect(const QString& path) const override {
        (void)path;
        if (m_options.withoutShortcuts)
            return {};
        return QStringLiteral("<interface name=\"org.freedesktop.portal.GlobalShortcuts\">"
                              "<property name=\"version\" type=\"u\" access=\"read\"/>"
                              "</interface>");
    }

    // Returning true tells Qt the message has been answered here; false leaves the error reply to
    // Qt. The property query is checked first because it arrives under the Properties interface,
    // not under the shortcuts one.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
            message.member() == QLatin1String("Get")) {
            // Reading with value() gives an empty variant for a missing argument, so a short call
            // ends in the error reply below instead of an out-of-range access.
            const QList<QVariant> args = message.arguments();
            if (m_options.withoutShortcuts || args.value(0).toString() != kShortcuts ||
                args.value(1).toString() != QLatin1String("version")) {
                // As GDBus, which the desktop's portal runs on, answers for a missing interface.
                connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                         QStringLiteral("No such interface")));
                return true;
            }
            // Get returns a variant, so the unsigned number is wrapped in QDBusVariant; a bare
            // number would give the reply another signature.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(1U))));
            return true;
        }
        if (message.interface() != kShortcuts)
            return false;
        if (m_options.withoutShortcuts) {
            connection.send(message.createErrorReply(QDBusError::UnknownInterface,
                                                     QStringLiteral("No such interface")));
            return true;
        }
        // The signature is compared along with the name, so a call whose arguments were marshalled
        // with other types falls through to the UnknownMethod error instead of being half read.
        if (message.member() == QLatin1String("CreateSession") && message.signature() == "a{sv}")
            return createSession(message, connection);
        if (message.member() == QLatin1String("BindShortcuts") &&
            message.signature() == "oa(sa{sv})sa{sv}")
            return bindShortcuts(message, connection);
        connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        return true;
    }

    // Sends one signal for each session created so far, and none if there are none. The id is
    // passed on as given, without comparing it with the bound shortcuts, so a test can also report
    // an id that was not bound.
    void activate(const QString& id) {
        for (const QString& session : m_sessions) {
            record(m_options, QStringLiteral("Activated session=%1 id=%2").arg(session, id));
            QDBusMessage signal =
                QDBusMessage::createSignal(kPortalPath, kShortcuts, QStringLiteral("Activated"));
            // The order and C++ types fix the signature as object path, string, 64-bit unsigned
            // and string-to-variant map. Plain strings or integers in their place would change it,
            // and a receiver matching on the signature would miss the signal.
            signal << QVariant::fromValue(QDBusObjectPath(session)) << id
                   << QVariant::fromValue(qulonglong{12345}) << QVariantMap();
            QDBusConnection::sessionBus().send(signal);
        }
    }

private:
    // Derives the session path from the caller and its session_handle_token: sender ":1.42" and
    // token "s1" end in "session/1_42/s1". The path is stored in m_sessions for activate and
    // returned in the Response, while the method's own reply carries only the request path.
    bool createSession(const QDBusMessage& message, const QDBusConnection& connection) {
        const auto options = qdbus_cast<QVariantMap>(message.arguments().value(0));
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString session =
            QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                .arg(sender, options.value(QStringLiteral("session_handle_token")).toString());
        record(m_options, QStringLiteral("CreateSession ") + describe(options));
        m_sessions << session;
        const QString request = requestPath(
            message.service(), options.value(QStringLiteral("handle_token")).toString());
        // Unless told to wait, the answer goes out before the call's reply, as a quick portal's
        // may.
        respond(
            connection, request, 0,
            {{QStringLiteral("session_handle"), QVariant::fromValue(QDBusObjectPath(session))}});
        // The same path the Response is sent on, so the caller can match the two in whichever
        // order they arrive.
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        return true;
    }

    bool bindShortcuts(const QDBusMessage& message, const QDBusConnection& connection) {
        const QList<QVariant> args = message.arguments();
        const QString session = args.value(0).value<QDBusObjectPath>().path();
        QList<QPair<QString, QVariantMap>> asked;
        // Qt has no ready type for an array of string and map pairs, so it hands the argument over
        // still marshalled. The begin and end calls below must mirror the nesting a(sa{sv}), and
        // the id must be read before the properties.
        const auto shortcuts = args.value(1).value<QDBusArgument>();
        shortcuts.beginArray();
        while (!shortcuts.atEnd()) {
            QString id;
            QVariantMap properties;
            shortcuts.beginStructure();
            shortcuts >> id >> properties;
            shortcuts.endStructure();
            asked.append({id, properties});
        }
        shortcuts.endArray();
        const QString parentWindow = args.value(2).toString();
        const auto options = qdbus_cast<QVariantMap>(args.value(3));
        // Writes one line per shortcut, so a call with an empty list records nothing. Passing the
        // values to arg() together replaces the markers in one pass, so a "%1" inside a caller's
        // text stays as it is.
        for (const auto& [id, properties] : asked)
            record(m_options, QStringLiteral("BindShortcuts session=%1 parent_window=%2 id=%3 %4")
                                  .arg(session, parentWindow, id, describe(properties)));

        const QString request = requestPath(
            message.service(), options.value(QStringLiteral("handle_token")).toString());
        // A refusal travels in the Response with empty results; the method call itself still gets
        // its normal reply below.
        if (m_options.refuse != 0) {
            respond(connection, request, m_options.refuse, {});
        } else {
            QList<QPair<QString, QVariantMap>> bound;
            for (const auto& [id, properties] : asked) {
                // With a preferred trigger of "CTRL+a", the answer reports "CTRL+a", unless
                // --trigger gave a text, which then applies to every shortcut in the call.
                const QString trigger =
                    m_options.trigger.isEmpty()
                        ? properties.value(QStringLiteral("preferred_trigger")).toString()
                        : m_options.trigger;
                bound.append({id,
                              {{QStringLiteral("description"),
                                properties.value(QStringLiteral("description"))},
                               {QStringLiteral("trigger_description"), trigger}}});
            }
            respond(connection, request, 0,
                    {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
        }
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        return true;
    }

    // Decides the order of Response and reply. Both callers run this before sending their reply,
    // so a negative delay puts the signal first. A delay of 0 or more goes through a timer, which
    // fires only after the handler has returned to the event loop, so the signal follows the
    // reply.
    void respond(const QDBusConnection& connection, const QString& request, uint response,
                 const QVariantMap& results) const {
        QDBusMessage signal = QDBusMessage::createSignal(
            request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << response << results;
        if (m_options.answerAfter < 0) {
            connection.send(signal);
            return;
        }
        // Captured by value, because the local message is gone when the timer fires.
        QTimer::singleShot(m_options.answerAfter,
                           [connection, signal] { connection.send(signal); });
    }

    // Held by reference, so the options must outlive the portal; main declares them first.
    const Options& m_options;
    QStringList m_sessions;
};

// The test's own door: activate(id) makes the portal report a press of the shortcut.
class TestControl : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "test.FakePortal")
public:
    explicit TestControl(Portal& portal) : m_portal(portal) {}
public slots:
    // Must stay a slot: main exports this object's slots, and that is how the method becomes
    // callable over the bus.
    void activate(const QString& id) { m_portal.activate(id); }

private:
    Portal& m_portal;
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    Options options;
    // An option with a value consumes the next argument as well. An argument matching no branch
    // becomes the record file, and the last such one wins.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--refuse") && i + 1 < args.size())
            options.refuse = args[++i].toUInt();
        else if (args[i] == QLatin1String("--trigger") && i + 1 < args.size())
            options.trigger = args[++i];
        else if (args[i] == QLatin1String("--answer-after") && i + 1 < args.size())
            options.answerAfter = args[++i].toInt();
        else if (args[i] == QLatin1String("--without-shortcuts"))
            options.withoutShortcuts = true;
        else
            options.recordFile = args[i];
    }
    if (options.recordFile.isEmpty()) {
        std::fputs("usage: fake_shortcut_portal RECORD_FILE [--refuse CODE] [--trigger TEXT] "
                   "[--without-shortcuts]\n",
                   stderr);
        return 2;
    }
    // Both types must be registered before BindShortcuts is answered; otherwise Qt cannot marshal
    // the list of bound shortcuts inside the results.
    qDBusRegisterMetaType<QPair<QString, QVariantMap>>();
    qDBusRegisterMetaType<QList<QPair<QString, QVariantMap>>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    Portal portal(options);
    TestControl control(portal);
    // The service name is claimed last, so a client that sees the name appear finds both objects
    // already in place. The first failure skips the remaining steps and ends the program with code
    // 1.
    if (!bus.registerVirtualObject(kPortalPath, &portal) ||
        !bus.registerObject(QStringLiteral("/test"), &control, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_shortcut_portal: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    // Written after registration has succeeded, so a reader who finds this line can start calling.
    record(options, QStringLiteral("ready"));
    return QCoreApplication::exec();
}

#include "fake_shortcut_portal.moc"
