#pragma once

#include "core/platform/browser_history.h"
#include "core/platform/desktop.h"
#include "core/platform/services.h"
#include "core/platform/window_system.h"
#include "core/storage/ini_file.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnimo::capture {

// A link taken from another window: its name and its target, both empty when nothing was found.
struct CapturedLink {
    CapturedLink() = default;
    CapturedLink(std::string title, std::string url, std::string advice = {})
        : title(std::move(title)), url(std::move(url)), advice(std::move(advice)) {}

    std::string title;
    std::string url;
    // When no address was read: the window and what would make it readable. Not part of the
    // link itself.
    std::string advice;
    bool operator==(const CapturedLink& other) const {
        return title == other.title && url == other.url;
    }
    // The browser window that was found but told no address, by name; empty otherwise. The
    // advice for it needs the options, so it is made where the message is shown.
    std::string unreadBrowser;
};

// How the title and the address of a known window are read.
enum class WindowReading {
    // Windows programs whose address sits in child controls: X11 windows have none, so only
    // the title is read.
    TitleOnly,
    // A known window that gives nothing but ends the search.
    StopsSearch,
    // Windows programs read through child controls or automation for both: nothing here.
    Nothing,
    // The old Mozilla suite: the title of its browser window, the address from the clipboard.
    MozillaSuite,
    // The title; the address when the clipboard holds a web address.
    ClipboardAddress,
    Browser,     // the page's address
    FileManager, // the folder shown
    Document,    // the document's full path
};

enum class ClassMatch { Exact, Prefix, ExactAnyCase, PrefixAnyCase };

struct KnownWindowClass {
    std::string_view className;
    ClassMatch match;
    WindowReading reading;
    // The program's names as they end its window titles, "|" between them.
    std::string_view programNames = {};
    // Only a window whose title is not blank is taken.
    bool needsTitle = false;
};

// The window kinds the capture knows, in the order they are tried.
std::span<const KnownWindowClass> knownWindowClasses();
// The first known kind the window is of, or nothing; a minimised window is of none.
const KnownWindowClass* knownKindOf(const platform::TopLevelWindow& window);

// A window title without the program's name at its end (" - Chromium", " — Okular").
std::string titleWithoutProgram(std::string_view title, std::string_view programNames);

// The newest entry of a recently-used list (XBEL) for a local file of that name; empty when
// there is none.
std::string newestRecentFile(std::string_view xbel, std::string_view fileName);

// The newest document of LibreOffice's recent documents (its registrymodifications.xcu) whose
// file name or title is one of `names`, earlier names first; empty when there is none.
std::string newestOfficeDocument(std::string_view xcu, const std::vector<std::string>& names);

// What would let the capture read a file manager's or a document program's window that gave
// nothing, naming the window; empty for the other kinds.
std::string adviceFor(const KnownWindowClass& kind, std::string_view title);
// The message of a capture that found no address, with the advice when there is one.
std::string notDeterminedText(std::string_view message, const CapturedLink& link);

// The clipboard's text when it holds a web address; empty otherwise.
std::string clipboardWebText(platform::Clipboard& clipboard);
// The clipboard's text when it is a web address, an existing file or folder, or an e-mail
// address; empty otherwise.
std::string clipboardLinkText(platform::Clipboard& clipboard);

// The title filter: each piece of the comma-separated list, as it stands, is taken out of the
// title wherever it occurs, ignoring letter case.
std::string filterTitle(std::string title, std::string_view pieces);
// The filter of the settings file's list, when its option "Filter title" is on.
std::string filteredTitle(std::string title, const storage::IniFile& ini);

// What the capture reads from the desktop.
struct CaptureSources {
    platform::WindowSystem& windows;
    platform::WindowContents& contents;
    platform::Clipboard& clipboard;
    platform::BrowserHistory& history;
};

// The link of the front-most known window behind the top one: the top window of the stack is
// never examined, nor are this program's own windows. What a window shows over the bus is read
// as a job: `done` gets the link on the window's thread, perhaps after this returned.
using CaptureDone = std::function<void(CapturedLink link)>;
void captureFrontWindow(const CaptureSources& sources, platform::Jobs& jobs, CaptureDone done);
// The front window's link as both ways of capturing take it: the title trimmed, the address
// trimmed and a "file:///" address turned into a path.
void frontWindowLink(platform::Services& services, CaptureDone done);

} // namespace varnimo::capture
