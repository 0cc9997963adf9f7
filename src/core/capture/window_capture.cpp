#include "core/capture/window_capture.h"

#include "core/capture/accessible_tree.h"
#include "core/capture/browser_pages.h"
#include "core/format/office_history.h"
#include "core/format/xbel.h"
#include "core/model/file_checks.h"
#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/storage/atomic_file.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"
#include "core/text/web_text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace varnimo::capture {

namespace {

using platform::TopLevelWindow;
using R = WindowReading;
using M = ClassMatch;

// Shared by two rows of the table. The bare last name serves titles that name no single module.
constexpr std::string_view kLibreOffice =
    "LibreOffice Writer|LibreOffice Calc|LibreOffice Impress|LibreOffice Draw|LibreOffice Math|"
    "LibreOffice Base|LibreOffice";

// The Windows classes keep their places, so their order decides as it always did; the kinds of
// a Linux desktop follow. WM_CLASS spellings change between versions, so those ignore case.
constexpr std::array kKnownClasses{
    KnownWindowClass{"IExplore", M::Exact, R::TitleOnly},
    KnownWindowClass{"IEFrame", M::Exact, R::TitleOnly},
    KnownWindowClass{"CabinetWClass", M::Exact, R::TitleOnly},
    KnownWindowClass{"ExploreWClass", M::Exact, R::TitleOnly},
    KnownWindowClass{"WABBrowseView", M::Exact, R::StopsSearch},
    KnownWindowClass{"ATH_Note", M::Exact, R::StopsSearch},
    KnownWindowClass{"WABBrowseView", M::Exact, R::StopsSearch},
    KnownWindowClass{"Outlook Express Browser Class", M::Exact, R::StopsSearch},
    KnownWindowClass{"MozillaWindowClass", M::Exact, R::MozillaSuite},
    KnownWindowClass{"OpWindow", M::Exact, R::ClipboardAddress, {}, true},
    KnownWindowClass{"TfrmAvantBrowser", M::Exact, R::TitleOnly},
    KnownWindowClass{"SlimBrowser MainFrame", M::Exact, R::Nothing},
    KnownWindowClass{"TfrmMain", M::Exact, R::Nothing},
    KnownWindowClass{"Afx:400000:8:", M::Prefix, R::TitleOnly},
    KnownWindowClass{"MozillaUIWindowClass", M::Exact, R::ClipboardAddress},
    KnownWindowClass{"OpusApp", M::Exact, R::Nothing},
    KnownWindowClass{"XLMAIN", M::Exact, R::Nothing},
    // Browsers.
    KnownWindowClass{"firefox", M::ExactAnyCase, R::Browser,
                     "Mozilla Firefox|Mozilla Firefox Private Browsing"},
    KnownWindowClass{"firefox-esr", M::ExactAnyCase, R::Browser,
                     "Mozilla Firefox|Mozilla Firefox Private Browsing"},
    KnownWindowClass{"librewolf", M::ExactAnyCase, R::Browser,
                     "LibreWolf|LibreWolf Private Browsing"},
    KnownWindowClass{"Chromium", M::ExactAnyCase, R::Browser, "Chromium"},
    KnownWindowClass{"Chromium-browser", M::ExactAnyCase, R::Browser, "Chromium"},
    KnownWindowClass{"Google-chrome", M::PrefixAnyCase, R::Browser, "Google Chrome"},
    KnownWindowClass{"Brave-browser", M::PrefixAnyCase, R::Browser, "Brave"},
    KnownWindowClass{"Vivaldi", M::PrefixAnyCase, R::Browser, "Vivaldi"},
    // Edge puts a zero-width space into its own name.
    KnownWindowClass{"Microsoft-edge", M::PrefixAnyCase, R::Browser,
                     "Microsoft Edge|Microsoft\u200b Edge"},
    KnownWindowClass{"Opera", M::ExactAnyCase, R::Browser, "Opera"},
    KnownWindowClass{"Epiphany", M::ExactAnyCase, R::Browser, "Web"},
    KnownWindowClass{"org.gnome.Epiphany", M::ExactAnyCase, R::Browser, "Web"},
    KnownWindowClass{"falkon", M::ExactAnyCase, R::Browser, "Falkon"},
    KnownWindowClass{"konqueror", M::ExactAnyCase, R::Browser, "Konqueror"},
    KnownWindowClass{"qutebrowser", M::ExactAnyCase, R::Browser, "qutebrowser"},
    // File managers.
    KnownWindowClass{"org.gnome.Nautilus", M::ExactAnyCase, R::FileManager, "Files"},
    KnownWindowClass{"Nautilus", M::ExactAnyCase, R::FileManager, "Files"},
    KnownWindowClass{"dolphin", M::ExactAnyCase, R::FileManager, "Dolphin"},
    KnownWindowClass{"Thunar", M::ExactAnyCase, R::FileManager, "Thunar|File Manager"},
    KnownWindowClass{"Nemo", M::ExactAnyCase, R::FileManager, "Nemo"},
    KnownWindowClass{"Caja", M::ExactAnyCase, R::FileManager, "Caja"},
    KnownWindowClass{"Pcmanfm", M::ExactAnyCase, R::FileManager, "PCManFM"},
    KnownWindowClass{"pcmanfm-qt", M::ExactAnyCase, R::FileManager, "PCManFM-Qt"},
    // Document programs.
    KnownWindowClass{"libreoffice", M::PrefixAnyCase, R::Document, kLibreOffice},
    KnownWindowClass{"Soffice", M::ExactAnyCase, R::Document, kLibreOffice},
    KnownWindowClass{"Evince", M::ExactAnyCase, R::Document, "Evince|Document Viewer"},
    KnownWindowClass{"org.gnome.Evince", M::ExactAnyCase, R::Document, "Evince|Document Viewer"},
    KnownWindowClass{"okular", M::ExactAnyCase, R::Document, "Okular"},
    KnownWindowClass{"Atril", M::ExactAnyCase, R::Document, "Atril|Document Viewer"},
    KnownWindowClass{"Xreader", M::ExactAnyCase, R::Document, "Xreader"},
};

bool classMatches(const KnownWindowClass& known, std::string_view name) {
    // A name shorter than the pattern gives a shorter head, not an error; the prefix cases then
    // fail on it.
    const std::string_view head = name.substr(0, known.className.size());
    switch (known.match) {
    case M::Exact:
        return name == known.className;
    case M::Prefix:
        return head == known.className;
    case M::ExactAnyCase:
        return name.size() == known.className.size() && text::sameText(name, known.className);
    case M::PrefixAnyCase:
        // "google-chrome-beta" is cut to its first 13 characters and so matches "Google-chrome".
        return head.size() == known.className.size() && text::sameText(head, known.className);
    }
    return false;
}

bool endsWithAnyCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text::sameText(text.substr(text.size() - end.size()), end);
}

std::string trimmedTrailingSlashes(std::string path) {
    // The size test keeps "/" itself, while "/home/u//" becomes "/home/u".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Returns the first match in list order, letter case counting and minimised windows included. The
// pointer is into the given vector, so it holds only while that vector is unchanged.
const TopLevelWindow* windowOfClass(const std::vector<TopLevelWindow>& windows,
                                    std::string_view className) {
    const auto it = std::find_if(windows.begin(), windows.end(),
                                 [&](const TopLevelWindow& w) { return w.className == className; });
    return it != windows.end() ? &*it : nullptr;
}

// The address a browser, file manager or document window shows is read over the bus, off the
// window's thread; the other kinds are read on the spot.
std::optional<platform::ShownAddress> shownAddressOf(const KnownWindowClass& kind) {
    if (kind.reading == R::Browser)
        return platform::ShownAddress::WebPage;
    if (kind.reading == R::FileManager)
        return platform::ShownAddress::Folder;
    if (kind.reading == R::Document)
        return platform::ShownAddress::Document;
    return std::nullopt;
}

// A file manager's or a document program's dialog in front ("Tip of the Day", a progress
// window) stands for the window it belongs to.
const TopLevelWindow& windowBehindDialogs(const KnownWindowClass& kind,
                                          const TopLevelWindow& window,
                                          const std::vector<TopLevelWindow>& windows) {
    if (kind.reading != R::FileManager && kind.reading != R::Document)
        return window;
    const TopLevelWindow* shown = &window;
    // Owners may chain (a dialog of a dialog); a loop of owners ends at the window count.
    for (std::size_t hops = 0; shown->owner != 0 && hops < windows.size(); ++hops) {
        const auto owner = std::find_if(windows.begin(), windows.end(),
                                        [shown](const auto& w) { return w.id == shown->owner; });
        if (owner == windows.end() || owner->className != window.className || owner->minimised)
            break;
        shown = &*owner;
    }
    return *shown;
}

std::string fileContents(const std::string& path) {
    return path.empty() ? std::string() : storage::readWholeFile(path).value_or(std::string());
}

// The newest recently used file that the document window's title names: by its file name in
// the desktop's list, by its file name or its own title in LibreOffice's.
std::string recentDocument(platform::WindowContents& contents, std::string_view title) {
    const std::vector<std::string> names = fileNamesInTitle(title);
    if (names.empty())
        return {};
    const std::string xbel = fileContents(contents.recentFilesPath());
    for (const std::string& name : names)
        if (std::string path = newestRecentFile(xbel, name); !path.empty())
            return path;
    return newestOfficeDocument(fileContents(contents.officeSettingsPath()), names);
}

// `shown` is what the window told over the bus, for the kinds that are asked.
CapturedLink readWindow(const KnownWindowClass& kind, const TopLevelWindow& window,
                        const std::vector<TopLevelWindow>& windows, const CaptureSources& sources,
                        const std::string& shown) {
    const std::string title = titleWithoutProgram(window.title, kind.programNames);
    std::string url;
    switch (kind.reading) {
    case R::TitleOnly:
        return {window.title, {}};
    case R::StopsSearch:
    case R::Nothing:
        return {};
    case R::MozillaSuite: {
        const TopLevelWindow* browser = windowOfClass(windows, "MozillaUIWindowClass");
        return {browser != nullptr ? browser->title : window.title,
                clipboardWebText(sources.clipboard)};
    }
    case R::ClipboardAddress:
        return {window.title, clipboardWebText(sources.clipboard)};
    case R::Browser:
        url = shown;
        break;
    case R::FileManager:
        url = shown;
        if (!url.empty())
            url = trimmedTrailingSlashes(text::fileUrlToPath(url));
        else if (title.starts_with('/') && model::directoryExists(title))
            url = title; // some show the whole path in their title
        break;
    case R::Document:
        // What the program tells comes before the list, which may name another file of the
        // same name.
        url = shown;
        if (url.empty())
            url = recentDocument(sources.contents, title);
        break;
    }
    // A browser's page may be copied by hand; an address on the clipboard is never a folder's
    // or a document's, and one left there long ago would become that window's link.
    if (url.empty() && kind.reading == R::Browser)
        url = clipboardWebText(sources.clipboard);
    if (url.empty() && kind.reading == R::Browser) {
        CapturedLink link{title, url};
        link.unreadBrowser = browserWindowName(window, kind);
        return link;
    }
    return {title, url, url.empty() ? adviceFor(kind, title) : std::string()};
}

} // namespace

std::span<const KnownWindowClass> knownWindowClasses() {
    return kKnownClasses;
}

// The first row that fits decides, so a specific class has to stand before a prefix that would
// also cover it. The pointer is into the constant table and stays valid while the program runs.
const KnownWindowClass* knownKindOf(const TopLevelWindow& window) {
    if (window.minimised)
        return nullptr;
    for (const KnownWindowClass& known : kKnownClasses) {
        if (!classMatches(known, window.className))
            continue;
        // A blank title rules out this row only; later rows still get their chance.
        if (known.needsTitle && text::trim(window.title).empty())
            continue;
        return &known;
    }
    return nullptr;
}

// Tries the names in their order, each with the three separators, and cuts at the first fit: "News
// - Chromium" loses 8 and then 3 characters and leaves "News". A title that fits none comes back
// whole.
std::string titleWithoutProgram(std::string_view title, std::string_view programNames) {
    static constexpr std::array<std::string_view, 3> kSeparators{" - ", " \u2014 ", " \u2013 "};
    while (!programNames.empty()) {
        const std::size_t bar = programNames.find('|');
        const std::string_view name = programNames.substr(0, bar);
        // After the last name the list becomes empty, which ends the loop.
        programNames =
            bar == std::string_view::npos ? std::string_view() : programNames.substr(bar + 1);
        if (name.empty())
            continue;
        for (const std::string_view separator : kSeparators) {
            if (!endsWithAnyCase(title, name))
                continue;
            const std::string_view before = title.substr(0, title.size() - name.size());
            // Strictly longer, so that something is left: " - Chromium" stays as it is rather than
            // becoming an empty title.
            if (before.size() > separator.size() && before.ends_with(separator))
                return std::string(before.substr(0, before.size() - separator.size()));
        }
    }
    return std::string(title);
}

std::string newestRecentFile(std::string_view xbel, std::string_view fileName) {
    std::string best;
    std::string bestStamp;
    if (fileName.empty())
        return best;
    for (format::XbelBookmark& bookmark : format::parseXbelBookmarks(xbel)) {
        if (!bookmark.href.starts_with("file:///"))
            continue;
        std::string path = text::fileUrlToPath(bookmark.href);
        if (model::fileNamePart(path) != fileName || !model::fileExists(path))
            continue;
        // ISO 8601 times of one writer compare as text.
        std::string& stamp =
            bookmark.visited > bookmark.modified ? bookmark.visited : bookmark.modified;
        if (best.empty() || stamp > bestStamp) {
            best = std::move(path);
            bestStamp = std::move(stamp);
        }
    }
    return best;
}

std::string adviceFor(const KnownWindowClass& kind, std::string_view title) {
    const std::string program(kind.programNames.substr(0, kind.programNames.find('|')));
    const std::string window = "\"" + std::string(title) + "\" (" + program + ")";
    if (kind.reading == R::FileManager)
        return window + " shows no folder that can be read: press Ctrl+L in it to show the "
                        "folder's path, then capture again.";
    if (kind.reading == R::Document)
        return window + " names no file that can be found: open the document once with the "
                        "program's own Open command, then capture again.";
    return {};
}

std::string notDeterminedText(std::string_view message, const CapturedLink& link) {
    std::string text(message);
    if (!link.advice.empty())
        text += "\n\n" + link.advice;
    return text;
}

std::string newestOfficeDocument(std::string_view xcu, const std::vector<std::string>& names) {
    const std::vector<format::OfficeRecentDocument> documents =
        format::parseOfficeRecentDocuments(xcu);
    for (const std::string& name : names)
        for (const format::OfficeRecentDocument& document : documents) {
            if (!document.url.starts_with("file:///"))
                continue;
            std::string path = text::fileUrlToPath(document.url);
            if ((model::fileNamePart(path) == name || document.title == name) &&
                model::fileExists(path))
                return path;
        }
    return {};
}

// The clipboard text has to be a URL as it stands, since it is not trimmed here.
std::string clipboardWebText(platform::Clipboard& clipboard) {
    std::string text = clipboard.text();
    return model::isUrl(text) ? text : std::string();
}

// Wider than clipboardWebText: existing files, existing folders and e-mail addresses pass as well.
std::string clipboardLinkText(platform::Clipboard& clipboard) {
    std::string text = clipboard.text();
    const bool link = model::isUrl(text) || model::fileExists(text) ||
                      model::directoryExists(text) || model::isEmail(text);
    return link ? text : std::string();
}

std::string filterTitle(std::string title, std::string_view pieces) {
    return model::removeWords(std::move(title), pieces, ",");
}

std::string filteredTitle(std::string title, const storage::IniFile& ini) {
    namespace opt = storage::options;
    // With the option off the title comes back untouched and the list of pieces is not read.
    if (!opt::read(ini, opt::kFilterTitle))
        return title;
    return filterTitle(std::move(title), opt::read(ini, opt::kFilterTitleText));
}

void captureFrontWindow(const CaptureSources& sources, platform::Jobs& jobs, CaptureDone done) {
    std::vector<TopLevelWindow> windows = sources.windows.managedWindows();
    // The top window is the one the user acts in now, not the one to read.
    for (std::size_t i = 1; i < windows.size(); ++i) {
        const TopLevelWindow* front = &windows[i];
        if (front->ownWindow)
            continue;
        const KnownWindowClass* kind = knownKindOf(*front);
        if (kind == nullptr)
            continue;
        const TopLevelWindow& window = windowBehindDialogs(*kind, *front, windows);
        const std::optional<platform::ShownAddress> what = shownAddressOf(*kind);
        if (!what) {
            done(readWindow(*kind, window, windows, sources, {}));
            return;
        }
        platform::WindowContents& contents = sources.contents;
        platform::BrowserHistory& history = sources.history;
        auto read = [&contents, &history, kind, target = window,
                     what = *what](platform::JobContext& job) {
            if (what == platform::ShownAddress::WebPage)
                return browserPageAddress(target, *kind, contents, history, job.job->stopToken());
            return contents.addressShown(target, what, job.job->stopToken());
        };
        const auto at = static_cast<std::size_t>(&window - windows.data());
        jobs.run<std::string>(std::move(read), [kind, at, windows = std::move(windows), sources,
                                                done = std::move(done)](const std::string& shown) {
            done(readWindow(*kind, windows[at], windows, sources, shown));
        });
        return;
    }
    done({});
}

void frontWindowLink(platform::Services& services, CaptureDone done) {
    captureFrontWindow(
        {services.windows, services.windowContents, services.clipboard, services.browserHistory},
        services.jobs, [done = std::move(done)](CapturedLink link) {
            link.title = text::trim(link.title);
            link.url = text::fileUrlToPath(text::trim(link.url));
            done(std::move(link));
        });
}

} // namespace varnimo::capture
