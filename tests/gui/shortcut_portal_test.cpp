#include "core/launcher/launcher.h"
#include "desktop/portal/portal_hot_keys.h"
#include "desktop/portal/shortcut_portal.h"
#include "support/fake_platform.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

using namespace varnimo;
using State = platform::ShortcutBinding::State;
using platform::Key;
using Mod = platform::Modifiers;
const std::string kMenu = launcher::Launcher::kMenuShortcut;
const std::string kRecent = launcher::Launcher::kRecentShortcut;

// Lets State be a test data column and be fetched with QFETCH. The macro specialises a template of
// Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(State)

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");

// A session bus of the test's own, and on it, when asked, the stand-in portal.
class PrivateBus {
public:
    // If the daemon prints nothing within ten seconds, m_bus stays null and connected() is false,
    // so a test checks connected() before touching anything else.
    PrivateBus() {
        m_daemon.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=" VARNIMO_TEST_DATA "/private_session_bus.conf"),
             QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_daemon.waitForReadyRead(10000))
            return;
        // The address comes as a line of output; without trimming, its newline would become part
        // of the address.
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Qt keeps connections by name for the whole process and hands back the existing one for a
        // name in use. Counting up (portal-test-1, portal-test-2) gives every instance, and so
        // every data row, a connection to its own daemon.
        static int connections = 0;
        m_name = QStringLiteral("portal-test-%1").arg(++connections);
        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_address, m_name));
    }
    ~PrivateBus() {
        // Our handle goes before the named connection is closed, and the portal is stopped while
        // its bus still runs; the daemon goes last.
        m_bus.reset();
        QDBusConnection::disconnectFromBus(m_name);
        if (m_portal.state() != QProcess::NotRunning) {
            m_portal.terminate();
            m_portal.waitForFinished(5000);
        }
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool connected() const { return m_bus && m_bus->isConnected(); }
    // Dereferences without a check: valid only once connected() has returned true.
    QDBusConnection& bus() { return *m_bus; }

    // Starts the stand-in portal with `arguments` and waits until it owns the portal's name.
    bool startPortal(const QStringList& arguments) {
        // The child inherits the environment except for the session bus address, which would
        // otherwise lead it to the desktop's real bus. It must be set before start().
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        m_portal.setProcessEnvironment(environment);
        m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The record's path comes first, the switches after it, as in "<path> --refuse 1".
        m_portal.start(QStringLiteral(VARNIMO_FAKE_PORTAL),
                       QStringList{m_record.filePath(QStringLiteral("record"))} + arguments);
        // A started process doesn't yet own the name, so the bus is polled: 100 rounds of 50 ms,
        // about five seconds, before giving up.
        for (int i = 0; i < 100; ++i) {
            if (m_bus->interface()->isServiceRegistered(kPortal))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    // What the portal was asked, one call a line.
    QStringList record() const {
        // Read afresh on each call, so later calls see lines added since. A file that can't be
        // opened gives an empty list, the same as a portal that was asked nothing.
        QFile file(m_record.filePath(QStringLiteral("record")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Makes the portal report a press of the shortcut `id`.
    bool activate(const QString& id) {
        // The call blocks for the reply without running the event loop, so a signal sent meanwhile
        // is handled only later: callers must wait for its effect. An error reply or a timeout
        // gives false.
        QDBusMessage call = QDBusMessage::createMethodCall(kPortal, QStringLiteral("/test"),
                                                           QStringLiteral("test.FakePortal"),
                                                           QStringLiteral("activate"));
        call << id;
        return m_bus->call(call).type() == QDBusMessage::ReplyMessage;
    }

private:
    QProcess m_daemon;
    QProcess m_portal;
    // Deleted with its contents along with this object, so each bus starts with an empty record
    // and counts of calls begin at zero.
    QTemporaryDir m_record;
    QString m_address;
    QString m_name;
    std::unique_ptr<QDBusConnection> m_bus;
};

// Waits until the portal's answer is in: any state but Asking.
bool waitForAnswer(const portal::ShortcutPortal& portal) {
    // Up to 200 waits of 25 ms, about five seconds; qWait runs the event loop, which delivers the
    // replies. NotAsked also counts as an answer here, so bind() has to come first.
    for (int i = 0; i < 200 && portal.binding().state == State::Asking; ++i)
        QTest::qWait(25);
    return portal.binding().state != State::Asking;
}

// Keeps the order of the lines, so element 1 is the second such call. Callers end `start` with a
// space to match the whole method name.
QStringList linesStartingWith(const QStringList& lines, const QString& start) {
    QStringList found;
    for (const QString& line : lines)
        if (line.startsWith(start))
            found << line;
    return found;
}

} // namespace

class ShortcutPortalTest : public QObject {
    Q_OBJECT

private slots:
    void theBindingIsWhatThePortalAnswered_data() {
        QTest::addColumn<bool>("portal");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<uint>("response");
        QTest::newRow("bound as asked")
            << true << QStringList{} << State::Bound << QStringLiteral("CTRL+Tab") << 0U;
        // The user may pick another key in the desktop's dialog: the portal's word counts.
        QTest::newRow("bound to another key")
            << true << QStringList{QStringLiteral("--trigger"), QStringLiteral("Ctrl+Alt+M")}
            << State::Bound << QStringLiteral("Ctrl+Alt+M") << 0U;
        QTest::newRow("cancelled by the user")
            << true << QStringList{QStringLiteral("--refuse"), QStringLiteral("1")}
            << State::Refused << QString() << 1U;
        QTest::newRow("ended otherwise")
            << true << QStringList{QStringLiteral("--refuse"), QStringLiteral("2")}
            << State::Refused << QString() << 2U;
        // The portal's name is owned here but the interface is lacking, which must be told apart
        // from no portal at all. The response is 0 in both rows, as it is on success, so only the
        // state tells them apart.
        QTest::newRow("portal without global shortcuts")
            << true << QStringList{QStringLiteral("--without-shortcuts")}
            << State::NoGlobalShortcuts << QString() << 0U;
        QTest::newRow("no portal") << false << QStringList{} << State::NoPortal << QString() << 0U;
    }

    void theBindingIsWhatThePortalAnswered() {
        QFETCH(bool, portal);
        QFETCH(QStringList, arguments);
        QFETCH(State, state);
        QFETCH(QString, trigger);
        QFETCH(uint, response);
        PrivateBus bus;
        QVERIFY(bus.connected());
        if (portal)
            QVERIFY(bus.startPortal(arguments));

        portal::ShortcutPortal shortcuts(bus.bus());
        // Stores the state as it is at the moment of each signal, not just the final one.
        std::vector<State> seen;
        connect(&shortcuts, &portal::ShortcutPortal::bindingChanged, this,
                [&] { seen.push_back(shortcuts.binding().state); });
        QCOMPARE(shortcuts.binding().state, State::NotAsked);
        shortcuts.bind(QStringLiteral("menu"), QStringLiteral("Pop up the launch menu"),
                       QStringLiteral("CTRL+Tab"));
        // No event loop has run since bind(), so the change to Asking must happen inside the call
        // itself, even with no portal on the bus.
        QCOMPARE(shortcuts.binding().state, State::Asking);
        QVERIFY(waitForAnswer(shortcuts));
        QCOMPARE(shortcuts.binding().state, state);
        QCOMPARE(QString::fromStdString(shortcuts.binding().trigger), trigger);
        QCOMPARE(shortcuts.binding().response, response);
        // Exactly two signals: a refused request gives {Asking, Refused}, and a repeated or
        // intermediate state would fail.
        QCOMPARE(seen, (std::vector<State>{State::Asking, state}));
    }

    // The portal gets the request as documented: tokens for predictable paths, the shortcut's id,
    // description and preferred trigger.
    void thePortalIsAskedForTheShortcut() {
        PrivateBus bus;
        QVERIFY(bus.connected());
        QVERIFY(bus.startPortal({}));
        portal::ShortcutPortal shortcuts(bus.bus());
        shortcuts.bind(QStringLiteral("menu"), QStringLiteral("Pop up the launch menu"),
                       QStringLiteral("SHIFT+F9"));
        QVERIFY(waitForAnswer(shortcuts));
        const QStringList record = bus.record();
        const QStringList created = linesStartingWith(record, QStringLiteral("CreateSession "));
        QCOMPARE(created.size(), 1);
        QVERIFY2(created[0].contains(QStringLiteral("handle_token=varnimo")),
                 qPrintable(created[0]));
        QVERIFY2(created[0].contains(QStringLiteral("session_handle_token=varnimo")),
                 qPrintable(created[0]));
        const QStringList bound = linesStartingWith(record, QStringLiteral("BindShortcuts "));
        QCOMPARE(bound.size(), 1);
        QVERIFY2(
            bound[0].contains(QStringLiteral("session=/org/freedesktop/portal/desktop/session/")),
            qPrintable(bound[0]));
        // Matches the three fields as one run, so their order in the record counts too.
        QVERIFY2(bound[0].contains(QStringLiteral(
                     " id=menu description=Pop up the launch menu preferred_trigger=SHIFT+F9")),
                 qPrintable(bound[0]));
        QCOMPARE(shortcuts.binding().state, State::Bound);
    }

    // A press the portal reports is the hot key's press while the hot key is on; the X grab is
    // still made for XWayland windows, and the portal is asked again only for a new key.
    void thePortalsActivationPressesTheHotKey() {
        PrivateBus bus;
        QVERIFY(bus.connected());
        QVERIFY(bus.startPortal({}));
        portal::ShortcutPortal shortcuts(bus.bus());
        fakes::FakeHotKeys grabs;
        portal::PortalHotKeys hotKeys(grabs, shortcuts,
                                      {launcher::Launcher::kMenuShortcut, QStringLiteral("menu"),
                                       QStringLiteral("Pop up the launch menu")});
        std::vector<std::string> pressed;
        // Both routes end in this handler, and both deliver the hot key's name, not the portal's
        // id "menu".
        hotKeys.setHandler([&](const std::string& name) { pressed.push_back(name); });

        QVERIFY(hotKeys.registerShortcut(kMenu, {Key::Tab, Mod::Control}));
        QVERIFY(hotKeys.registerShortcut(kRecent, {Key::Q, Mod::Alt}));
        QCOMPARE(grabs.registered.size(), std::size_t{2});
        QVERIFY(waitForAnswer(shortcuts));
        QCOMPARE(shortcuts.binding().state, State::Bound);
        // Only the menu's key goes to the portal.
        QCOMPARE(linesStartingWith(bus.record(), QStringLiteral("BindShortcuts ")).size(), 1);

        QVERIFY(bus.activate(QStringLiteral("menu")));
        QTRY_COMPARE(pressed, std::vector<std::string>{kMenu});
        // An X key press still counts too.
        grabs.press({Key::Q, Mod::Alt});
        // The fake calls the handler directly, so no waiting is needed; the list still holds the
        // earlier press.
        QCOMPARE(pressed, (std::vector<std::string>{kMenu, kRecent}));

        // The same key again (every Save registers it) asks nothing; a new key asks once more.
        QVERIFY(hotKeys.registerShortcut(kMenu, {Key::Tab, Mod::Control}));
        // Checked without waiting: a new request would have turned the state to Asking at once.
        QCOMPARE(shortcuts.binding().state, State::Bound);
        hotKeys.registerShortcut(kMenu, {Key::F9, Mod::Shift});
        QVERIFY(waitForAnswer(shortcuts));
        const QStringList bound = linesStartingWith(bus.record(), QStringLiteral("BindShortcuts "));
        QCOMPARE(bound.size(), 2);
        QVERIFY2(bound[1].contains(QStringLiteral("preferred_trigger=SHIFT+F9")),
                 qPrintable(bound[1]));
        QCOMPARE(shortcuts.binding().trigger, std::string("SHIFT+F9"));

        // Off in the options: the desktop keeps the shortcut, its presses do nothing.
        pressed.clear();
        QVERIFY(hotKeys.unregisterShortcut(kMenu));
        QVERIFY(bus.activate(QStringLiteral("menu")));
        QTest::qWait(300);
        // One press from before and one from now: the second did reach the portal, so the empty
        // list below is due to the hot key being off.
        QCOMPARE(linesStartingWith(bus.record(), QStringLiteral("Activated ")).size(), 2);
        QVERIFY(pressed.empty());
    }

    // Asked again before the portal answered, the latest key is what it asks for: in the one
    // BindShortcuts when the session is still being made, once more after the answer otherwise.
    void theLatestKeyIsAskedForOnce() {
        PrivateBus bus;
        QVERIFY(bus.connected());
        // Holding back the answers leaves time to bind again while a request is under way.
        QVERIFY(bus.startPortal({QStringLiteral("--answer-after"), QStringLiteral("300")}));
        portal::ShortcutPortal shortcuts(bus.bus());
        const QString description = QStringLiteral("Pop up the launch menu");
        shortcuts.bind(QStringLiteral("menu"), description, QStringLiteral("CTRL+Tab"));
        // Follows with no event loop in between, so CTRL+Tab never reaches the portal.
        shortcuts.bind(QStringLiteral("menu"), description, QStringLiteral("F9"));
        QVERIFY(waitForAnswer(shortcuts));
        QCOMPARE(shortcuts.binding().trigger, std::string("F9"));
        QStringList bound = linesStartingWith(bus.record(), QStringLiteral("BindShortcuts "));
        QCOMPARE(bound.size(), 1);
        QVERIFY2(bound[0].contains(QStringLiteral("preferred_trigger=F9")), qPrintable(bound[0]));

        shortcuts.bind(QStringLiteral("menu"), description, QStringLiteral("CTRL+Tab"));
        // Waits on the record, since the state is Asking from the moment of bind() and doesn't
        // show whether the call has gone out.
        QTRY_COMPARE(linesStartingWith(bus.record(), QStringLiteral("BindShortcuts ")).size(), 2);
        // Sent, not answered yet.
        QCOMPARE(shortcuts.binding().state, State::Asking);
        // Both arrive while the second call is unanswered. F9 is overtaken by SHIFT+F9, so five
        // binds in this test make three calls.
        shortcuts.bind(QStringLiteral("menu"), description, QStringLiteral("F9"));
        shortcuts.bind(QStringLiteral("menu"), description, QStringLiteral("SHIFT+F9"));
        QTRY_COMPARE(linesStartingWith(bus.record(), QStringLiteral("BindShortcuts ")).size(), 3);
        QVERIFY(waitForAnswer(shortcuts));
        bound = linesStartingWith(bus.record(), QStringLiteral("BindShortcuts "));
        QVERIFY2(bound[2].contains(QStringLiteral("preferred_trigger=SHIFT+F9")),
                 qPrintable(bound[2]));
        QCOMPARE(shortcuts.binding().trigger, std::string("SHIFT+F9"));
        QCOMPARE(linesStartingWith(bus.record(), QStringLiteral("CreateSession ")).size(), 1);
        // Time for a surplus fourth call to show up before the final count.
        QTest::qWait(500);
        QCOMPARE(linesStartingWith(bus.record(), QStringLiteral("BindShortcuts ")).size(), 3);
    }
};

// No display is needed, but the application object and its event loop are, for D-Bus signals and
// the waits.
QTEST_GUILESS_MAIN(ShortcutPortalTest)
#include "shortcut_portal_test.moc"
