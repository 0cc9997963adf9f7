#pragma once

#include "core/platform/accessibility.h"
#include "core/platform/browser_history.h"
#include "core/platform/window_system.h"
#include "core/storage/ini_file.h"

#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::capture {

struct CapturedLink;

struct KnownWindowClass;

// Which history a browser window's class keeps; nothing for a browser whose history is not
// read.
std::optional<platform::BrowserFamily> historyFamilyOf(std::string_view className);

// The page titles a browser window's title may stand for: the title without the program's name
// at its end. None when the window shows only the program's name (a new tab, no page).
std::vector<std::string> pageTitlesOf(std::string_view windowTitle, std::string_view programNames);

// The address of the newest visit titled like one of `titles` that a user can open again;
// empty when there is none.
std::string newestVisitAddress(std::span<const platform::HistoryVisit> visits,
                               std::span<const std::string> titles);
// Whether every such visit is of one page, so nothing else can tell a better answer.
bool visitsAgree(std::span<const platform::HistoryVisit> visits,
                 std::span<const std::string> titles);

// The page a browser window shows: the browser's history when it names one page for the
// window's title, else what the browser tells over the accessibility bus, else the newest
// matching visit. Runs on a job's worker thread.
std::string browserPageAddress(const platform::TopLevelWindow& window, const KnownWindowClass& kind,
                               platform::WindowContents& contents,
                               platform::BrowserHistory& history, const std::stop_token& stop);

// The name a browser window is spoken of by: its program and its page title.
std::string browserWindowName(const platform::TopLevelWindow& window, const KnownWindowClass& kind);

// What the user can do when a browser window gave no address: empty when `window` is empty.
// `readBrowsers` is the option "Read addresses from browsers", `accessibilityOn` the desktop's
// switch.
std::string browserAdvice(std::string_view windowName, bool readBrowsers, bool accessibilityOn);
std::string browserAdvice(std::string_view windowName, const storage::IniFile& ini,
                          const platform::Accessibility& accessibility);
// What to tell the user of a capture that read no address: the window's own advice, else the
// advice for a browser that told nothing, else nothing.
std::string adviceOf(const CapturedLink& link, const storage::IniFile& ini,
                     const platform::Accessibility& accessibility);

} // namespace varnimo::capture
