#pragma once

#include "core/platform/services.h"
#include "support/fake_browser_history.h"
#include "support/fake_icon_provider.h"
#include "support/fake_platform.h"
#include "support/scripted_dialogs.h"

#include <filesystem>
#include <string>

namespace varnimo::fakes {

// A fresh temporary program folder, removed again at destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Writes `bytes` to `path`, making the folders on the way.
void writeTestFile(const std::filesystem::path& path, const std::string& bytes = "x");

// Makes every write of this process fail with "File too large" once it passes `bytes`, for
// as long as the object lives: a failing device that even root cannot write around.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long m_oldLimit = 0;
    void (*m_oldHandler)(int) = nullptr;
};

// All fakes together, over a fresh temporary program folder.
struct FakeServices {
    TempFolder folder;
    RecordingShell shell;
    FakeWindowSystem windows;
    FakeWindowContents windowContents;
    FakeBrowserHistory browserHistory;
    RecordingAccessibility accessibility;
    FakeHotKeys hotKeys;
    RecordingBeeper beeper;
    MemoryClipboard clipboard;
    FixedClock clock;
    FakeDesktopInfo desktop;
    ScriptedDialogs dialogs;
    FakeIconProvider icons;
    FakeSystemOptions system;
    InlineJobs jobs;
    platform::Services services{folder.path(), shell,   windows, windowContents, browserHistory,
                                accessibility, hotKeys, beeper,  clipboard,      clock,
                                desktop,       dialogs, icons,   system,         jobs};
};

} // namespace varnimo::fakes
