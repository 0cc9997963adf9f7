#include "core/capture/browser_pages.h"

#include "core/capture/window_capture.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace varnimo::capture {

namespace {

using platform::BrowserFamily;
using platform::HistoryVisit;

struct HistoryClass {
    std::string_view classPrefix;
    BrowserFamily family;
};

// WM_CLASS spellings vary with version and packaging (Google-chrome-beta, Brave-browser-nightly).
constexpr std::array kHistoryClasses{
    HistoryClass{"firefox", BrowserFamily::Firefox},
    HistoryClass{"librewolf", BrowserFamily::Firefox},
    HistoryClass{"chromium", BrowserFamily::Chromium},
    HistoryClass{"google-chrome", BrowserFamily::Chromium},
    HistoryClass{"brave-browser", BrowserFamily::Chromium},
    HistoryClass{"vivaldi", BrowserFamily::Chromium},
    HistoryClass{"microsoft-edge", BrowserFamily::Chromium},
    HistoryClass{"opera", BrowserFamily::Chromium},
};

// A history read never holds the capture up for longer than this.
constexpr std::chrono::milliseconds kHistoryWait{400};

bool titled(const HistoryVisit& visit, std::span<const std::string> titles) {
    return std::find(titles.begin(), titles.end(), visit.title) != titles.end();
}

// Pages of the browser itself and addresses that only run something are not links.
bool reopenable(std::string_view url) {
    static constexpr std::array<std::string_view, 4> kSchemes{"http://", "https://", "file://",
                                                              "ftp://"};
    return std::any_of(kSchemes.begin(), kSchemes.end(), [url](std::string_view scheme) {
        return url.size() > scheme.size() && text::sameText(url.substr(0, scheme.size()), scheme);
    });
}

std::string_view firstProgramName(std::string_view programNames) {
    return programNames.substr(0, programNames.find('|'));
}

} // namespace

std::optional<BrowserFamily> historyFamilyOf(std::string_view className) {
    for (const HistoryClass& known : kHistoryClasses) {
        const std::string_view head = className.substr(0, known.classPrefix.size());
        if (head.size() == known.classPrefix.size() && text::sameText(head, known.classPrefix))
            return known.family;
    }
    return std::nullopt;
}

std::vector<std::string> pageTitlesOf(std::string_view windowTitle, std::string_view programNames) {
    const std::string whole = text::trim(windowTitle);
    std::string_view names = programNames;
    while (!names.empty()) {
        const std::size_t bar = names.find('|');
        if (text::sameText(names.substr(0, bar), whole))
            return {};
        names = bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1);
    }
    std::string page = text::trim(titleWithoutProgram(whole, programNames));
    if (page.empty())
        return {};
    return {std::move(page)};
}

std::string newestVisitAddress(std::span<const HistoryVisit> visits,
                               std::span<const std::string> titles) {
    const HistoryVisit* newest = nullptr;
    for (const HistoryVisit& visit : visits) {
        if (!titled(visit, titles) || !reopenable(visit.url))
            continue;
        if (newest == nullptr || visit.visitedMicros > newest->visitedMicros)
            newest = &visit;
    }
    return newest != nullptr ? newest->url : std::string();
}

bool visitsAgree(std::span<const HistoryVisit> visits, std::span<const std::string> titles) {
    const std::string newest = newestVisitAddress(visits, titles);
    if (newest.empty())
        return false;
    return std::all_of(visits.begin(), visits.end(), [&](const HistoryVisit& visit) {
        return !titled(visit, titles) || !reopenable(visit.url) || visit.url == newest;
    });
}

std::string browserPageAddress(const platform::TopLevelWindow& window, const KnownWindowClass& kind,
                               platform::WindowContents& contents,
                               platform::BrowserHistory& history, const std::stop_token& stop) {
    std::vector<HistoryVisit> visits;
    std::vector<std::string> titles;
    if (const std::optional<BrowserFamily> family = historyFamilyOf(window.className)) {
        titles = pageTitlesOf(window.title, kind.programNames);
        if (!titles.empty()) {
            platform::HistoryQuery query{.family = *family,
                                         .className = window.className,
                                         .processId = window.processId,
                                         .titles = titles,
                                         .deadline =
                                             std::chrono::steady_clock::now() + kHistoryWait};
            visits = history.visitsTitled(query, stop);
        }
    }
    // One page of that title: the browser could tell no better. Two pages of one title (two
    // sites' "Login"): the browser itself tells which one is shown, where it can.
    if (visitsAgree(visits, titles))
        return newestVisitAddress(visits, titles);
    if (stop.stop_requested())
        return {};
    std::string shown = contents.addressShown(window, platform::ShownAddress::WebPage, stop);
    if (!shown.empty())
        return shown;
    return newestVisitAddress(visits, titles);
}

std::string browserWindowName(const platform::TopLevelWindow& window,
                              const KnownWindowClass& kind) {
    const std::string_view program = firstProgramName(kind.programNames);
    const std::vector<std::string> pages = pageTitlesOf(window.title, kind.programNames);
    std::string name(program.empty() ? std::string_view(window.className) : program);
    name += " window";
    if (!pages.empty())
        name += " \"" + pages.front() + "\"";
    return name;
}

std::string browserAdvice(std::string_view windowName, bool readBrowsers, bool accessibilityOn) {
    if (windowName.empty())
        return {};
    std::string advice = "The " + std::string(windowName) + " did not tell its address: ";
    if (!readBrowsers)
        advice += "turn on \"Read addresses from browsers\" in the options and start the "
                  "browser again.";
    else if (accessibilityOn)
        advice += "start the browser again: it reads the desktop's accessibility setting, "
                  "which is on now, only when it starts.";
    else
        advice += "install the desktop's accessibility bus (the package at-spi2-core), which "
                  "browsers tell their pages on.";
    return advice;
}

std::string browserAdvice(std::string_view windowName, const storage::IniFile& ini,
                          const platform::Accessibility& accessibility) {
    namespace opt = storage::options;
    return browserAdvice(windowName, opt::read(ini, opt::kReadBrowsers), accessibility.isOn());
}

std::string adviceOf(const CapturedLink& link, const storage::IniFile& ini,
                     const platform::Accessibility& accessibility) {
    if (!link.advice.empty())
        return link.advice;
    return browserAdvice(link.unreadBrowser, ini, accessibility);
}

} // namespace varnimo::capture
