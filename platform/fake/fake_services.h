/*
 * Bundles the platform fakes with a temporary program folder and builds one common::Services from
 * them, so code under test can be handed a single ready-made object.
 */
#pragma once

#include "common/services.h"
#include "platform/fake/fake_icon_provider.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/scripted_dialogs.h"

#include <filesystem>

namespace varnimo::platform::fake {

// A fresh temporary program folder, removed again at destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    // A copy would name the same folder, and the first destructor to run would remove it under the
    // other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// All fakes together, over a fresh temporary program folder.
struct FakeServices {
    // Stays ahead of services: members are initialised in declaration order, and the initialiser
    // of services calls folder.path().
    TempFolder folder;
    RecordingShell shell;
    FakeWindowSystem windows;
    FakeHotKeys hotKeys;
    RecordingBeeper beeper;
    MemoryClipboard clipboard;
    ScriptedPump pump;
    FixedClock clock;
    FakeDesktopInfo desktop;
    ScriptedDialogs dialogs;
    FakeIconProvider icons;
    common::Services services{folder.path(), shell, windows, hotKeys, beeper, clipboard,
                              pump,          clock, desktop, dialogs, icons};
};

} // namespace varnimo::platform::fake
