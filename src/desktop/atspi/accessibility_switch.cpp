#include "desktop/atspi/accessibility_switch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace varnimo::atspi {

namespace {

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kEnabled = QStringLiteral("IsEnabled");
// Only at the end of the program is an answer waited for.
constexpr int kRestoreWaitMs = 300;

QDBusMessage setEnabled(bool on) {
    QDBusMessage set =
        QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Set"));
    set.setArguments({kStatus, kEnabled, QVariant::fromValue(QDBusVariant(on))});
    return set;
}

// Without a session bus address the bus library would start a bus of its own for the
// question; there is no desktop to switch then.
bool sessionBusNamed() {
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace

AccessibilitySwitch::AccessibilitySwitch(QObject* parent) : QObject(parent) {}

AccessibilitySwitch::~AccessibilitySwitch() {
    restore();
}

void AccessibilitySwitch::setWanted(bool on) {
    if (on)
        turnOn();
    else
        restore();
}

void AccessibilitySwitch::turnOn() {
    m_wanted = true;
    if (m_turnedOn || !sessionBusNamed())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage get =
        QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
    get.setArguments({kStatus, kEnabled});
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *call;
                m_on = !reply.isError() && reply.value().variant().toBool();
                // No accessibility bus on this desktop, it is on already, or the user changed
                // his mind meanwhile.
                if (reply.isError() || reply.value().variant().toBool() || !m_wanted || m_turnedOn)
                    return;
                auto* set = new QDBusPendingCallWatcher(
                    QDBusConnection::sessionBus().asyncCall(setEnabled(true)), this);
                connect(set, &QDBusPendingCallWatcher::finished, this,
                        [this](QDBusPendingCallWatcher* done) {
                            done->deleteLater();
                            if (done->isError())
                                return;
                            m_turnedOn = true;
                            m_on = true;
                            if (!m_wanted)
                                return restore();
                            emit switched(true);
                        });
            });
}

void AccessibilitySwitch::restore() {
    m_wanted = false;
    if (!m_turnedOn)
        return;
    m_turnedOn = false;
    m_on = false;
    QDBusConnection::sessionBus().call(setEnabled(false), QDBus::Block, kRestoreWaitMs);
    emit switched(false);
}

} // namespace varnimo::atspi
