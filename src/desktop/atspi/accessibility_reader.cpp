#include "desktop/atspi/accessibility_reader.h"

#include "desktop/atspi/cached_tree.h"

#include "core/capture/accessible_tree.h"
#include "core/capture/window_capture.h"
#include "core/model/file_checks.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <array>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <vector>

namespace {

// A match rule of org.a11y.atspi.Collection.GetMatches: (aiia{ss}iaiiasib).
struct MatchRule {
    QList<int> states;
    int statesMatch = 1; // all of them
    QMap<QString, QString> attributes;
    int attributesMatch = 1;
    QList<int> roles;
    int rolesMatch = 2; // any of them
    QStringList interfaces;
    int interfacesMatch = 1;
    bool invert = false;
};

} // namespace

Q_DECLARE_METATYPE(MatchRule)

namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const MatchRule& rule) {
    argument.beginStructure();
    argument << rule.states << rule.statesMatch << rule.attributes << rule.attributesMatch
             << rule.roles << rule.rolesMatch << rule.interfaces << rule.interfacesMatch
             << rule.invert;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MatchRule& rule) {
    argument.beginStructure();
    argument >> rule.states >> rule.statesMatch >> rule.attributes >> rule.attributesMatch >>
        rule.roles >> rule.rolesMatch >> rule.interfaces >> rule.interfacesMatch >> rule.invert;
    argument.endStructure();
    return argument;
}

} // namespace

namespace varnimo::atspi {

namespace {

// AT-SPI roles and states used here.
constexpr int kRoleFrame = 23;
constexpr int kRoleDocumentWeb = 95;
constexpr int kStateShowing = 25;
// Each call may take this long; a program that hangs must not hang the capture.
constexpr int kCallTimeoutMs = 700;
// A whole window's tree is read within this time, however slowly each answer comes.
constexpr int kTreeDeadlineMs = 1500;
// A browser that was just woken builds its page tree within this time.
constexpr int kPageWaitMs = 1500;
// How often it is asked again meanwhile.
constexpr int kRetryMs = 25;
// A live program answers a question about itself at once; one that does not within this time
// is hung or stopped, and its page is not waited for.
constexpr int kAliveMs = 250;

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

struct Node {
    QString service;
    QDBusObjectPath path;
    bool valid() const { return !service.isEmpty() && !path.path().endsWith(u"/null"); }
};

// Bit sets of roles and states as AT-SPI sends them: 32-bit words.
QList<int> bitSet(std::initializer_list<int> bits, int words) {
    QList<int> out(words, 0);
    for (int bit : bits)
        out[bit / 32] = static_cast<int>(static_cast<unsigned>(out[bit / 32]) | (1u << (bit % 32)));
    return out;
}

class Bus {
public:
    explicit Bus(const QString& name) : m_bus(name) {}

    std::optional<QList<QVariant>> call(const Node& node, const QString& interface,
                                        const QString& method, const QList<QVariant>& args = {},
                                        int timeoutMs = kCallTimeoutMs) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(node.service, node.path.path(), interface, method);
        message.setArguments(args);
        const QDBusMessage reply = m_bus.call(message, QDBus::Block, timeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments();
    }

    QVariant property(const Node& node, const QString& interface, const QString& name) {
        const auto reply = call(node, QStringLiteral("org.freedesktop.DBus.Properties"),
                                QStringLiteral("Get"), {interface, name});
        return reply ? reply->first().value<QDBusVariant>().variant() : QVariant();
    }

    QString name(const Node& node) {
        return property(node, kAccessible, QStringLiteral("Name")).toString();
    }

    int role(const Node& node) {
        const auto reply = call(node, kAccessible, QStringLiteral("GetRole"));
        return reply ? static_cast<int>(reply->first().toUInt()) : -1;
    }

    Node parent(const Node& node) {
        const QVariant value = property(node, kAccessible, QStringLiteral("Parent"));
        return value.canConvert<QDBusArgument>() ? nodeOf(value.value<QDBusArgument>()) : Node();
    }

    std::vector<Node> children(const Node& node) {
        const auto reply = call(node, kAccessible, QStringLiteral("GetChildren"));
        return reply ? nodes(reply->first()) : std::vector<Node>();
    }

    std::vector<Node> matches(const Node& node, const MatchRule& rule, int count) {
        const auto reply =
            call(node, QStringLiteral("org.a11y.atspi.Collection"), QStringLiteral("GetMatches"),
                 {QVariant::fromValue(rule), 1u /* canonical order */, count, true});
        return reply ? nodes(reply->first()) : std::vector<Node>();
    }

    std::optional<platform::Rect> extents(const Node& node) {
        const auto reply = call(node, QStringLiteral("org.a11y.atspi.Component"),
                                QStringLiteral("GetExtents"), {0u /* screen */});
        if (!reply)
            return std::nullopt;
        const auto argument = reply->first().value<QDBusArgument>();
        platform::Rect rect;
        argument.beginStructure();
        argument >> rect.x >> rect.y >> rect.width >> rect.height;
        argument.endStructure();
        return rect;
    }

    QMap<QString, QString> stringMap(const Node& node, const QString& interface,
                                     const QString& method) {
        const auto reply = call(node, interface, method);
        return reply ? qdbus_cast<QMap<QString, QString>>(reply->first())
                     : QMap<QString, QString>();
    }

    QString text(const Node& node) {
        const auto reply =
            call(node, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
        return reply ? reply->first().toString() : QString();
    }

    // The accessibility bus's own daemon knows which process each application is.
    std::uint32_t processOf(const QString& service) {
        const auto reply =
            call({QStringLiteral("org.freedesktop.DBus"), QDBusObjectPath("/org/freedesktop/DBus")},
                 QStringLiteral("org.freedesktop.DBus"),
                 QStringLiteral("GetConnectionUnixProcessID"), {service});
        return reply ? reply->first().toUInt() : 0;
    }

private:
    static Node nodeOf(const QDBusArgument& argument) {
        Node node;
        argument.beginStructure();
        argument >> node.service >> node.path;
        argument.endStructure();
        return node;
    }

    static std::vector<Node> nodes(const QVariant& value) {
        std::vector<Node> out;
        if (!value.canConvert<QDBusArgument>())
            return out;
        const auto argument = value.value<QDBusArgument>();
        argument.beginArray();
        while (!argument.atEnd())
            out.push_back(nodeOf(argument));
        argument.endArray();
        return out;
    }

    QDBusConnection m_bus;
};

// The application object of a process, or nothing.
std::optional<Node> applicationOf(Bus& bus, std::uint32_t process) {
    const Node root{QStringLiteral("org.a11y.atspi.Registry"),
                    QDBusObjectPath("/org/a11y/atspi/accessible/root")};
    for (const Node& application : bus.children(root))
        if (application.valid() && bus.processOf(application.service) == process)
            return application;
    return std::nullopt;
}

// The application's frame of the window: its name is the window's title; when two are named
// alike, the one at the window's place.
std::optional<Node> frameOf(Bus& bus, const Node& application,
                            const platform::TopLevelWindow& window) {
    const QString title = QString::fromStdString(window.title);
    std::vector<Node> frames;
    std::optional<Node> named;
    for (const Node& child : bus.children(application)) {
        if (!child.valid() || bus.role(child) != kRoleFrame)
            continue;
        frames.push_back(child);
        if (bus.name(child) != title)
            continue;
        if (bus.extents(child) == window.frame)
            return child;
        if (!named)
            named = child;
    }
    if (named)
        return named;
    if (frames.size() == 1)
        return frames.front();
    return std::nullopt;
}

// The address of the page the frame shows; nothing while it shows none. A browser just woken
// shows an empty document first.
std::optional<std::string> pageAddress(Bus& bus, const Node& frame) {
    MatchRule rule;
    rule.states = bitSet({kStateShowing}, 2);
    rule.roles = bitSet({kRoleDocumentWeb}, 4);
    const std::vector<Node> pages = bus.matches(frame, rule, 1);
    if (pages.empty())
        return std::nullopt;
    const QMap<QString, QString> attributes = bus.stringMap(
        pages.front(), QStringLiteral("org.a11y.atspi.Document"), QStringLiteral("GetAttributes"));
    // Chromium calls it URI, Firefox DocURL.
    for (const char* key : {"URI", "DocURL"})
        if (const QString uri = attributes.value(QLatin1String(key)); !uri.isEmpty())
            return uri.toStdString();
    return std::nullopt;
}

// One window's accessible objects, asked for as the reading walks them. Past the deadline or
// a cancel every question gets an empty answer, so the walk ends at once.
class BusTree : public capture::AccessibleTree {
public:
    BusTree(Bus& bus, const Node& frame, std::stop_token stop)
        : m_bus(bus), m_stop(std::move(stop)) {
        m_nodes.push_back({frame, -1});
        m_clock.start();
    }

    std::vector<Id> children(Id id) override {
        std::vector<Id> out;
        if (over() || m_nodes[id].childCount == 0)
            return out;
        for (const Node& child : m_bus.children(m_nodes[id].node)) {
            if (!child.valid())
                continue;
            out.push_back(m_nodes.size());
            m_nodes.push_back({child, -1});
        }
        return out;
    }

    capture::AccessibleNode node(Id id) override {
        capture::AccessibleNode out;
        if (over())
            return out;
        Entry& entry = m_nodes[id];
        out.role = accessibleRole(m_bus.role(entry.node));
        const auto all = m_bus.call(entry.node, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("GetAll"), {kAccessible});
        if (all) {
            const auto properties = qdbus_cast<QVariantMap>(all->first());
            out.name = properties.value(QStringLiteral("Name")).toString().toStdString();
            out.description =
                properties.value(QStringLiteral("Description")).toString().toStdString();
            entry.childCount = properties.value(QStringLiteral("ChildCount"), -1).toInt();
        }
        if (out.role == capture::AccessibleRole::ToggleButton) {
            const auto states = m_bus.call(entry.node, kAccessible, QStringLiteral("GetState"));
            if (states) {
                const auto words = qdbus_cast<QList<uint>>(states->first());
                out.checked = !words.isEmpty() && (words.first() & (1u << kStateChecked)) != 0;
            }
        }
        return out;
    }

    std::string text(Id id) override {
        return over() ? std::string() : m_bus.text(m_nodes[id].node).toStdString();
    }

private:
    struct Entry {
        Node node;
        int childCount; // -1 until asked
    };

    bool over() const { return m_stop.stop_requested() || m_clock.elapsed() > kTreeDeadlineMs; }

    Bus& m_bus;
    std::stop_token m_stop;
    QElapsedTimer m_clock;
    std::vector<Entry> m_nodes;
};

capture::PathChecks pathChecks() {
    return {[](const std::string& path) { return model::directoryExists(path); },
            [](const std::string& path) { return model::fileExists(path); },
            QDir::homePath().toStdString()};
}

// The window's title as the reading compares it with what the tree shows.
std::string plainTitle(const platform::TopLevelWindow& window) {
    const capture::KnownWindowClass* kind = capture::knownKindOf(window);
    return kind != nullptr ? capture::titleWithoutProgram(window.title, kind->programNames)
                           : window.title;
}

// An application's cache holds every object of its windows; a file manager's list of a big
// folder may add a few thousand.
constexpr std::size_t kMostCachedObjects = 200000;

std::optional<CachedTree> cachedTree(Bus& bus, const Node& frame) {
    // One answer for the whole application: a busy desktop may take longer than for one object.
    const auto reply = bus.call({frame.service, QDBusObjectPath("/org/a11y/atspi/cache")},
                                QStringLiteral("org.a11y.atspi.Cache"), QStringLiteral("GetItems"),
                                {}, kTreeDeadlineMs);
    if (!reply || !reply->first().canConvert<QDBusArgument>())
        return std::nullopt;
    auto objects = cachedObjects(reply->first().value<QDBusArgument>(), kMostCachedObjects);
    if (!objects)
        return std::nullopt;
    return CachedTree::of(std::move(*objects), frame.path.path(), [&bus](const CachedObject& o) {
        return bus.text({o.service, QDBusObjectPath(o.path)}).toStdString();
    });
}

// What the window's tree tells: from the cache when the program keeps one, else walked
// object by object (GTK 4 and some toolkits keep the cache without all of a window in it).
std::string readTree(Bus& bus, const Node& frame, const platform::TopLevelWindow& window,
                     platform::ShownAddress what, const std::stop_token& stop) {
    const auto read = [&](capture::AccessibleTree& tree) {
        return what == platform::ShownAddress::Folder
                   ? capture::folderOfWindow(tree, plainTitle(window), pathChecks())
                   : capture::documentOfWindow(tree, plainTitle(window), pathChecks());
    };
    if (std::optional<CachedTree> cached = cachedTree(bus, frame))
        if (std::string found = read(*cached); !found.empty())
            return found;
    if (stop.stop_requested())
        return {};
    BusTree walked(bus, frame, stop);
    return read(walked);
}

// GTK 3 programs keep a cache of their accessible objects, which tells a whole window in one
// answer, only once someone listens for their changes, as screen readers do; the listener stays
// while this connection lives. Programs build the cache within moments, so the first read may
// still walk the tree.
void listenForChanges(const QDBusConnection& bus) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    message.setArguments({QStringLiteral("object:children-changed"), QStringList(), QString()});
    const QDBusMessage reply = bus.call(message, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // Registries before 2.46 take the event alone.
        message.setArguments({QStringLiteral("object:children-changed")});
        bus.call(message, QDBus::Block, kCallTimeoutMs);
    }
}

} // namespace

QString AccessibilityReader::connect() {
    const std::lock_guard lock(m_mutex);
    if (!m_connectionName.isEmpty()) {
        if (QDBusConnection(m_connectionName).isConnected())
            return m_connectionName;
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_connectionName.clear();
    }
    qDBusRegisterMetaType<MatchRule>();
    // The session bus tells where the accessibility bus is.
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(ask, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QString address = reply.arguments().first().toString();
    const QString name = QStringLiteral("varnimo-accessibility");
    if (!QDBusConnection::connectToBus(address, name).isConnected()) {
        QDBusConnection::disconnectFromBus(name);
        return {};
    }
    m_connectionName = name;
    listenForChanges(QDBusConnection(name));
    return m_connectionName;
}

std::string AccessibilityReader::addressShown(const platform::TopLevelWindow& window,
                                              platform::ShownAddress what, std::stop_token stop) {
    if (window.processId == 0)
        return {};
    const QString connection = connect();
    if (connection.isEmpty())
        return {};
    Bus bus(connection);
    const std::optional<Node> application = applicationOf(bus, window.processId);
    if (!application)
        return {};
    if (what == platform::ShownAddress::Folder || what == platform::ShownAddress::Document) {
        const std::optional<Node> frame = frameOf(bus, *application, window);
        if (!frame)
            return {};
        return readTree(bus, *frame, window, what, stop);
    }
    // A browser keeps its windows and pages hidden until someone asks it something, and then
    // builds them within moments.
    if (!bus.call(*application, kAccessible, QStringLiteral("GetAttributes"), {}, kAliveMs))
        return {};
    QElapsedTimer waited;
    waited.start();
    std::mutex idle;
    std::condition_variable_any wake;
    for (;;) {
        if (const std::optional<Node> frame = frameOf(bus, *application, window))
            if (std::optional<std::string> page = pageAddress(bus, *frame))
                return *page;
        if (waited.elapsed() >= kPageWaitMs || stop.stop_requested())
            return {};
        // Only the worker waits between tries; a cancel (the program ending) ends the wait.
        std::unique_lock lock(idle);
        wake.wait_for(lock, stop, std::chrono::milliseconds(kRetryMs), [] { return false; });
    }
}

std::string AccessibilityReader::recentFilesPath() {
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return (data + QStringLiteral("/recently-used.xbel")).toStdString();
}

std::string AccessibilityReader::officeSettingsPath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return (config + QStringLiteral("/libreoffice/4/user/registrymodifications.xcu")).toStdString();
}

} // namespace varnimo::atspi
