/*
 * Answers the platform interfaces for sound, clipboard, time and desktop facts by short calls into
 * Qt, the standard library and the model's drive list. Clipboard text is UTF-8 on the outside and
 * QString inside. The one longer path is the screen saver query: it checks for a session bus, asks
 * known services in turn over D-Bus, and treats the lack of an answer as not running.
 */
#include "desktop/qt/qt_desktop.h"

#include "core/model/file_checks.h"
#include "core/model/link_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace varnimo::qtdesktop {

void QtBeeper::beep(platform::BeepKind) {
    QApplication::beep();
}

void QtClipboard::setText(const std::string& text) {
    // The length is passed along, so a zero byte inside the text does not cut it short.
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string QtClipboard::text() {
    return QGuiApplication::clipboard()->text().toUtf8().toStdString();
}

std::chrono::system_clock::time_point SystemClock::now() const {
    return std::chrono::system_clock::now();
}

bool QtDesktopInfo::screenSaverRunning() {
    // Without a session bus there is nobody to ask; connecting would try to launch one.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        (runtime.isEmpty() || !QFileInfo::exists(QString::fromLocal8Bit(runtime) + "/bus")))
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // Desktops name their screen saver service differently; the first that answers counts.
    static const char* const kServices[][2] = {
        {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"},
        {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver"},
        {"org.mate.ScreenSaver", "/org/mate/ScreenSaver"},
        {"org.cinnamon.ScreenSaver", "/org/cinnamon/ScreenSaver"},
    };
    QDBusConnectionInterface* names = bus.interface();
    for (const auto& service : kServices) {
        const QString name = QString::fromLatin1(service[0]);
        // A failed registration query reads as false and skips the service. Asking first matters
        // because a call to an unregistered name can make D-Bus start that service.
        if (names != nullptr && !names->isServiceRegistered(name).value())
            continue;
        QDBusMessage call = QDBusMessage::createMethodCall(name, QString::fromLatin1(service[1]),
                                                           name, QStringLiteral("GetActive"));
        // The timer asks from the GUI thread: never wait long for a hung service.
        QDBusReply<bool> reply = bus.call(call, QDBus::Block, 500);
        // An error or a timeout moves on to the next service, but a valid "false" is final.
        if (reply.isValid())
            return reply.value();
    }
    return false;
}

int QtDesktopInfo::captionHeight() {
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

platform::Size QtDesktopInfo::screenSize() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (s == nullptr)
        return {};
    return {s->geometry().width(), s->geometry().height()};
}

std::vector<std::string> QtDesktopInfo::driveRoots() {
    return model::listDriveRoots();
}

} // namespace varnimo::qtdesktop
