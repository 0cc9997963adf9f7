#pragma once

#include "core/platform/desktop.h"
#include "core/platform/hot_keys.h"
#include "core/platform/jobs.h"
#include "core/platform/shell.h"
#include "core/platform/system_options.h"
#include "core/platform/window_system.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace varnimo::fakes {

// Records every request; answers with `result` (or per-call overrides).
class RecordingShell : public platform::Shell {
public:
    struct Call {
        std::string what; // "openPath", "openUrl", "startProgram"
        std::string target;
        std::vector<std::string> args;
    };

    platform::ShellResult openPath(const std::string& path) override;
    platform::ShellResult openUrl(const std::string& url) override;
    platform::ShellResult startProgram(const std::string& program,
                                       const std::vector<std::string>& args) override;
    std::string defaultBrowserCommand() override { return browserCommand; }

    std::vector<Call> calls;
    // Shared by openPath, openUrl and startProgram; it stays in force until a test assigns another
    // value.
    platform::ShellResult result = platform::ShellResult::Started;
    std::string browserCommand;
};

// A window of another program, as the window list gives it.
inline platform::TopLevelWindow topLevelWindow(platform::WindowId id, std::string className,
                                               std::string title, bool minimised = false) {
    // Members not assigned here keep the defaults of TopLevelWindow.
    platform::TopLevelWindow w;
    w.id = id;
    w.className = std::move(className);
    w.title = std::move(title);
    w.minimised = minimised;
    return w;
}

class FakeWindowSystem : public platform::WindowSystem {
public:
    bool available() const override { return isAvailable; }
    // The two window lists are independent, so a window a test wants in both must be added to
    // both.
    std::vector<platform::TopLevelWindow> topLevelWindows() override { return windows; }
    platform::WindowId activeWindow() override { return active; }
    std::vector<platform::TopLevelWindow> managedWindows() override { return managed; }

    bool isAvailable = true;
    std::vector<platform::TopLevelWindow> windows;
    std::vector<platform::TopLevelWindow> managed; // top first
    platform::WindowId active = 0;
};

// Answers what each window shows from a table; records what was asked.
class FakeWindowContents : public platform::WindowContents {
public:
    std::string addressShown(const platform::TopLevelWindow& window, platform::ShownAddress what,
                             std::stop_token) override {
        asked.push_back(window.id);
        const auto it = addresses.find({window.id, what});
        return it != addresses.end() ? it->second : std::string();
    }
    std::string recentFilesPath() override { return recentFiles; }
    std::string officeSettingsPath() override { return officeSettings; }

    std::map<std::pair<platform::WindowId, platform::ShownAddress>, std::string> addresses;
    std::vector<platform::WindowId> asked;
    std::string recentFiles;
    std::string officeSettings;
};

class FakeHotKeys : public platform::HotKeys {
public:
    platform::GrabResult registerShortcut(const std::string& name,
                                          const platform::KeyChord& chord) override;
    bool unregisterShortcut(const std::string& name) override;
    void setHandler(std::function<void(const std::string&)> handler) override {
        m_handler = std::move(handler);
    }
    // Simulates the user pressing a chord.
    void press(const platform::KeyChord& chord);

    std::map<std::string, platform::KeyChord> registered;
    std::vector<platform::KeyChord> refused; // chords another program holds

private:
    std::function<void(const std::string&)> m_handler;
};

class RecordingBeeper : public platform::Beeper {
public:
    void beep(platform::BeepKind kind) override { beeps.push_back(kind); }
    std::vector<platform::BeepKind> beeps;
};

class MemoryClipboard : public platform::Clipboard {
public:
    void setText(const std::string& text) override { content = text; }
    std::string text() override { return content; }
    std::string content;
};

// Runs each job on the spot, on the calling thread: its progress as it is posted, then `hook`
// (standing for whatever the window does while a job runs), then its end. With `hold` the
// jobs wait until runHeld().
class InlineJobs : public platform::Jobs {
public:
    std::shared_ptr<platform::Job> start(std::function<void(platform::JobContext&)> work,
                                         std::function<void()> finished) override;
    // Runs the held jobs in the order started, and any they start meanwhile.
    void runHeld();

    std::function<void()> hook;
    bool hold = false;
    int count = 0; // jobs started
    // When set, the jobs run there instead (on threads, for a test of a window kept free).
    platform::Jobs* elsewhere = nullptr;

private:
    struct Held {
        std::shared_ptr<platform::Job> job;
        std::function<void(platform::JobContext&)> work;
        std::function<void()> finished;
    };
    void runOne(Held& held);
    std::vector<Held> m_held;
};

// Stands still unless advanced, or moves on by `tick` every time it is read.
class FixedClock : public platform::Clock {
public:
    std::chrono::system_clock::time_point now() const override {
        time += tick;
        return time;
    }
    void advance(std::chrono::milliseconds by) { time += by; }
    mutable std::chrono::system_clock::time_point time{};
    std::chrono::milliseconds tick{0};
};

// Session start and menu delay held in memory.
class FakeSystemOptions : public platform::SystemOptions {
public:
    bool autorunIsSet() override { return autorun; }
    bool setAutorun(bool on) override {
        autorunWrites.push_back(on);
        if (on && !writable)
            return false;
        autorun = on;
        return true;
    }
    std::optional<std::string> readMenuShowDelay() override {
        if (!readable)
            return std::nullopt;
        return delay;
    }
    bool writeMenuShowDelay(int milliseconds) override {
        delay = std::to_string(milliseconds);
        return true;
    }
    bool autorun = false;
    std::vector<bool> autorunWrites; // each setAutorun, in order
    bool writable = true;
    bool readable = true;
    std::string delay = "0";
};

class FakeDesktopInfo : public platform::DesktopInfo {
public:
    int captionHeight() override { return caption; }
    platform::Size screenSize() override { return {width, height}; }
    std::vector<std::string> driveRoots() override { return roots; }
    bool screenSaverRunning() override { return screenSaver; }

    std::vector<std::string> roots; // none: a search finds nothing
    int caption = 22;
    int width = 1024;
    int height = 768;
    bool screenSaver = false;
};

} // namespace varnimo::fakes
