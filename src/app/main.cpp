#include "core/launcher/command_line.h"
#include "core/launcher/launcher.h"
#include "core/launcher/request_line.h"
#include "core/launcher/wayland_session.h"
#include "core/platform/instance_lock.h"
#include "core/platform/program_folder.h"
#include "core/storage/options.h"
#include "core/storage/xdg_system_options.h"
#include "desktop/atspi/accessibility_switch.h"
#include "desktop/desktop_services.h"
#include "desktop/portal/shortcut_portal.h"
#include "desktop/qt/request_server.h"
#include "gui/corner/corner_window.h"
#include "gui/corner/menu_mirror.h"
#include "gui/dialogs/qt_dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// A logout or `kill` ends the program as Exit does: the signal only wakes the event loop.
int endSignalPipe[2] = {-1, -1};

void onEndSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endSignalPipe[1], &byte, 1);
}

bool catchEndSignals() {
    if (::pipe2(endSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
    return true;
}

// A file named on the command line, made absolute: the running instance has a folder of its own.
std::string absolutePath(const std::string& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    return ec ? file : absolute.string();
}

// The running instance's answer to a request, as this process's exit status.
int exitStatusOf(const std::string& answer) {
    if (answer == "ok")
        return 0;
    const std::string text = answer.substr(answer.find('\t') + 1);
    std::fprintf(stderr, "varnimo: %s\n",
                 varnimo::launcher::unescapeRequestText(text).value_or(text).c_str());
    return 1;
}

// The command a desktop shortcut runs to pop up the launch menu of this very program.
std::string menuCommandOfThisProgram() {
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString byName = QStandardPaths::findExecutable(QStringLiteral("varnimo"));
    const bool found = !byName.isEmpty() && QFileInfo(byName).canonicalFilePath() == self;
    return varnimo::launcher::menuCommand(self.toStdString(), found);
}

// Qt ends the process with exit() when the X server goes away (the session ended).
varnimo::gui::CornerWindow* cornerAtExit = nullptr;
void saveAtExit() {
    if (cornerAtExit != nullptr)
        cornerAtExit->saveAtExit();
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace varnimo;
    launcher::CommandLine line =
        launcher::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case launcher::CommandLine::Action::Help:
        std::fputs(launcher::commandLineHelp().c_str(), stdout);
        return 0;
    case launcher::CommandLine::Action::Version:
        std::fputs(launcher::versionText().c_str(), stdout);
        return 0;
    case launcher::CommandLine::Action::Error:
        std::fprintf(stderr, "varnimo: %s\n\n%s", line.error.c_str(),
                     launcher::commandLineHelp().c_str());
        return 2;
    case launcher::CommandLine::Action::Request:
        if (line.request == "import-bookmarks")
            line.argument = absolutePath(line.argument);
        // The running instance does it; without one, this start becomes the instance when the
        // request allows.
        if (const std::optional<std::string> answer =
                qtdesktop::sendRequest(line.request, line.argument, 5000))
            return exitStatusOf(*answer);
        if (!line.startsInstance) {
            std::fputs("varnimo: the program is not running\n", stderr);
            return 1;
        }
        break;
    case launcher::CommandLine::Action::Start:
        break;
    }

    // One instance per display, decided before any window exists: of two starts at the same
    // moment, one takes the lock. The other's request goes to it once it listens.
    auto instance = std::make_unique<platform::InstanceLock>(qtdesktop::instanceLockPath());
    // The holder may also be an instance on its way out: once it lets go, the lock is this
    // start's and it becomes the instance.
    const auto lockStillHeld = [&instance] {
        instance = std::make_unique<platform::InstanceLock>(qtdesktop::instanceLockPath());
        return instance->heldElsewhere();
    };
    if (instance->heldElsewhere()) {
        if (line.action == launcher::CommandLine::Action::Request) {
            if (const std::optional<std::string> answer =
                    qtdesktop::sendRequest(line.request, line.argument, 15000, lockStillHeld))
                return exitStatusOf(*answer);
            if (instance->heldElsewhere()) {
                std::fputs("varnimo: the program is starting but does not answer\n", stderr);
                return 1;
            }
        } else {
            // Running (it listens) or starting (not yet): either way this start is the second.
            qtdesktop::waitForListener(3000, lockStillHeld);
        }
    }
    if (!instance->acquired() && !instance->heldElsewhere())
        std::fprintf(stderr, "varnimo: cannot lock %s; two starts at once may both run\n",
                     qtdesktop::instanceLockPath().c_str());

    // The corner window, its shape and the global keys need X11; on Wayland go through
    // XWayland.
    const bool wayland = desktop::waylandSession();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnimo"));
    QApplication::setQuitOnLastWindowClosed(false);

    desktop::DesktopServices session(wayland);
    gui::QtDialogs dialogs(session.beeper());
    // The menu show delay chosen in the settings window applies to this program's submenus.
    storage::XdgSystemOptions& system = session.systemOptions();
    if (std::filesystem::exists(system.delayFile())) {
        try {
            gui::applyMenuShowDelay(std::stoi(system.readMenuShowDelay().value_or("0")));
        } catch (const std::exception&) {
            // Not a number: the style's own delay stays.
        }
    }
    // A program folder someone else could plant files in is refused before anything is read.
    if (const std::optional<std::string> refused = platform::programFolderError()) {
        std::fprintf(stderr, "varnimo: %s\n", refused->c_str());
        dialogs.showError(*refused);
        return 1;
    }
    platform::Services services = session.services(platform::programFolder(), dialogs);

    if (instance->heldElsewhere()) {
        dialogs.showError("Programm run !");
        return 0;
    }
    // Without a window tree to look at, a lock file keeps the program single in its folder too.
    std::unique_ptr<platform::InstanceLock> lock;
    if (!session.windows().available()) {
        lock = std::make_unique<platform::InstanceLock>(services.programFolder / ".varnimo.lock");
        if (!lock->acquired()) {
            dialogs.showError("Programm run !");
            return 0;
        }
    }

    gui::CornerWindow corner(services, &session.icons());
    if (portal::ShortcutPortal* shortcutPortal = session.shortcutPortal()) {
        // Told where the user looks (the settings window) and on the terminal, once the
        // portal has answered.
        const auto tellHotKeyNote = [&corner, portal = shortcutPortal,
                                     command = menuCommandOfThisProgram()] {
            const std::string note = launcher::waylandHotKeyNote(command, portal->binding());
            corner.setHotKeyNote(note);
            const platform::ShortcutBinding::State state = portal->binding().state;
            if (state != platform::ShortcutBinding::State::NotAsked &&
                state != platform::ShortcutBinding::State::Asking)
                std::fprintf(stderr, "varnimo: %s\n", note.c_str());
        };
        QObject::connect(shortcutPortal, &portal::ShortcutPortal::bindingChanged, &corner,
                         tellHotKeyNote);
        tellHotKeyNote();
    }
    if (!corner.start())
        return 0;
    corner.show();
    // Browsers started from now on tell their pages' addresses; the desktop is left as it was
    // at the end. Asked once the loop runs: the session bus's connection is no part of the start.
    if (storage::options::read(corner.launcher().ini(), storage::options::kReadBrowsers))
        QTimer::singleShot(0, &corner, [&session] { session.accessibility().turnOn(); });

    // A portable copy on a read-only mount works from the user's folder: said once, not every
    // start. Shown with the corner window up: a message box closed as the only window would end
    // the program.
    if (const std::string notice = platform::programFolderNotice(); !notice.empty()) {
        storage::IniFile ini(services.programFolder / "Setting.ini");
        if (storage::options::firstNoticeOfReadOnlyFolder(
                ini, platform::passedOverProgramFolder().string())) {
            std::fprintf(stderr, "varnimo: %s\n", notice.c_str());
            QTimer::singleShot(0, &corner, [&dialogs, notice] { dialogs.showNotice(notice); });
        }
    }

    qtdesktop::RequestServer requests(
        [&corner](const std::string& command, const std::string& argument) {
            return corner.handleRequest(command, argument);
        });
    if (!requests.listen())
        std::fprintf(stderr, "varnimo: no command line requests: cannot listen on %s\n",
                     qtdesktop::requestSocketPath().c_str());
    if (line.action == launcher::CommandLine::Action::Request) {
        const std::string refused = corner.handleRequest(line.request, line.argument);
        if (!refused.empty())
            std::fprintf(stderr, "varnimo: %s\n", refused.c_str());
    }

    std::unique_ptr<QSocketNotifier> endSignals;
    if (catchEndSignals()) {
        endSignals = std::make_unique<QSocketNotifier>(endSignalPipe[0], QSocketNotifier::Read);
        QObject::connect(endSignals.get(), &QSocketNotifier::activated, &corner, [&corner] {
            char bytes[16];
            while (::read(endSignalPipe[0], bytes, sizeof bytes) > 0) {
            }
            corner.close();
        });
    }
    // A session manager may quit the application without closing any window.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &corner,
                     [&corner] { corner.shutdown(); });
    cornerAtExit = &corner;
    std::atexit(saveAtExit);

    const int status = app.exec();
    session.accessibility().restore();
    cornerAtExit = nullptr;
    return status;
}
