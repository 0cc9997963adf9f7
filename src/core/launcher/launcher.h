#pragma once

#include "core/capture/window_capture.h"
#include "core/launcher/best_links_table.h"
#include "core/launcher/icon_cache.h"
#include "core/launcher/icon_rules.h"
#include "core/launcher/image_list.h"
#include "core/launcher/launch_menu.h"
#include "core/launcher/launch_menu_source.h"
#include "core/launcher/recent_sections.h"
#include "core/model/sections.h"
#include "core/platform/hot_keys.h"
#include "core/platform/key_chord.h"
#include "core/platform/services.h"
#include "core/platform/version.h"
#include "core/storage/ini_file.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::launcher {

// What the corner window's widgets do for the start-up and shutdown logic.
class LauncherView {
public:
    virtual ~LauncherView() = default;
    // The unmapped, unowned window titled "Varnimo" that marks a running instance.
    virtual void createApplicationWindow() = 0;
    // Creates the settings window (hidden); its creation registers its controller with the
    // launcher. Throws when it cannot be created.
    virtual void createSettingsWindow() = 0;
    // At start when the window is not kept: the settings logic alone may do the start-up work.
    virtual void createStartupSettings() { createSettingsWindow(); }
    // Moves it off-screen, hides it, shows it once (running its show handler) and hides it.
    virtual void runSettingsShowHandlerHidden() = 0;
    // Brings the settings window on screen: restore, remembered left or stored bounds, show.
    virtual void showSettingsWindow(bool restoreStoredBounds) = 0;
    virtual void destroySettingsWindow() = 0;
    virtual void destroySplashWindow() = 0;
    virtual void popupAtCorner(bool recentSections) = 0;
    // Loads the picture, places the window in its corner and shapes it.
    virtual void placeInCorner() = 0;
    virtual void closeCornerWindow() = 0;
    // A new link was taken: a short sign on the picture.
    virtual void showConfirmationMark() {}
    // The add-link dialog over a captured link of a link kind: the fields as the user left them
    // when "Add" was pressed, nothing when it was closed.
    virtual std::optional<capture::CapturedLink>
    editCapturedLink(model::LinkKind kind, const capture::CapturedLink& link) {
        (void)kind;
        (void)link;
        return std::nullopt;
    }
    // Long dialogs quieten the keep-on-top timer while they are open; the old interval.
    virtual int slowDownKeepOnTop() { return 1000; }
    virtual void restoreKeepOnTop(int interval) { (void)interval; }
    // The datafile to watch for changes by other programs; empty for none.
    virtual void watchDatafile(const std::string& path) { (void)path; }
};

// The keep-on-top interval while the add-link dialog is open, in milliseconds.
inline constexpr int kAddLinkKeepOnTopInterval = 25000;

// the keep-on-top timer runs slowly while a dialog is open; afterwards it gets `after` or, without
// it, its old interval back.
class KeepOnTopSlowdown {
public:
    explicit KeepOnTopSlowdown(LauncherView& view, std::optional<int> after = std::nullopt)
        : m_view(view), m_old(view.slowDownKeepOnTop()), m_after(after) {}
    ~KeepOnTopSlowdown() { m_view.restoreKeepOnTop(m_after.value_or(m_old)); }
    KeepOnTopSlowdown(const KeepOnTopSlowdown&) = delete;
    KeepOnTopSlowdown& operator=(const KeepOnTopSlowdown&) = delete;

private:
    LauncherView& m_view;
    int m_old;
    std::optional<int> m_after;
};

// Asks which of the files found for the missing `path` to take: none when nothing was found
// (the user is told) or the user picked none.
std::optional<std::string> chooseFoundFile(platform::Services& services, const std::string& path,
                                           const std::vector<std::string>& found);

// The launch menu's hot key for the choice Setting.ini stores: 0 Ctrl+Tab, 1 Shift+F9, 2 F9;
// any other number is Ctrl+Tab.
platform::KeyChord menuHotKeyChord(int selection);
// How many choices menuHotKeyChord has.
inline constexpr int kMenuHotKeyChoices = 3;

// The corner window's state and its start-up, hot key and shutdown logic.
class Launcher {
public:
    Launcher(platform::Services& services, LauncherView& view);
    ~Launcher();

    enum class MenuRoot { Launch, Recent };
    // The hot keys' names: the launch menu's (chosen in the options) and the recent sections'.
    static constexpr const char* kMenuShortcut = "show-menu";
    static constexpr const char* kRecentShortcut = "show-recent";
    static constexpr platform::KeyChord kRecentChord{platform::Key::Q, platform::Modifiers::Alt};
    static constexpr const char* kApplicationTitle = "Varnimo";
    static constexpr const char* kCornerTitle = "Varnimo, Ver. " VARNIMO_VERSION ", HTML/Data";

    // First half of start-up. False when the program must end at once (another instance,
    // a broken icon cache); the reason has been shown.
    bool startUp();
    // Second half, when the corner window is first shown. False when the corner window must
    // close.
    bool loadOnShow();

    // True when another instance runs (the message has been shown).
    bool checkSingleInstance();
    bool quickStartSettings();
    // The end of the start's search for a missing datafile when the settings that started it
    // are gone by then: the user picks one of the files found (or none, for a new datafile)
    // and the settings read it as at a start.
    void takeFoundDatafile(const std::vector<std::string>& found, const std::string& missing);
    void openSettings();
    void exitProgram();
    void prepareToClose();
    // The files closing writes: the executed actions and the best links.
    void saveOnClose();
    void releaseOnExit();

    // The menu's hot key on or off; `selection` is the stored choice (menuHotKeyChord). A
    // refusal brings no message box: the hot key is then simply not there, and the options
    // view says why (menuHotKeyRefusal).
    platform::GrabResult setMenuHotKey(bool enabled, int selection);
    // Why the desktop refused the menu's hot key at its last registration, as a sentence;
    // empty when it was grabbed or is switched off.
    const std::string& menuHotKeyRefusal() const { return m_menuHotKeyRefusal; }
    // Files and folders dropped on the corner window, in drop order, become new links while
    // there is room for them; a link that is there already is refused with a message. True when
    // at least one was added.
    bool dropFiles(const std::vector<std::string>& paths);
    // After the settings window saved the options: the mouse mode and the corner follow.
    void optionsSaved();
    // A press of the hot key of that name; unknown names are ignored.
    void handleHotKey(const std::string& name);
    // The screen geometry changed: a picture file is reloaded and the window placed again.
    void handleDisplayChange();
    // [Image] Path, trimmed, when it names an existing file; empty otherwise.
    std::string cornerPicturePath();

    // The click of a runnable entry: the item at `path` (indexes from the top of the launch
    // menu or of the recent sections menu).
    void runMenuItem(MenuRoot root, const std::vector<std::size_t>& path);

    // The program-wide settings window reference: set while a settings window exists.
    void setSettings(LaunchMenuSource* settings) { m_settings = settings; }
    LaunchMenuSource* settings() const { return m_settings; }

    storage::IniFile& ini() { return *m_ini; }
    BestLinksTable& bestLinks() { return m_best; }
    LaunchMenu& launchMenu() { return m_launchMenu; }
    ImageList& imageList() { return m_imageList; }
    // Where item icons come from: the image list, the desktop's icons, the mounted volumes.
    IconSources iconSources();
    // The item at `path` of a menu, or nothing.
    LaunchMenuItem* itemAt(MenuRoot root, const std::vector<std::size_t>& path);
    RecentSections& lastMenu() { return m_lastMenu; }
    platform::Services& services() { return m_services; }

    std::uint8_t mouseButtonMode() const { return m_mouseButton; }
    bool addExecuted() const { return m_addExecuted; }
    void setAddExecuted(bool on) { m_addExecuted = on; }
    std::uint16_t rememberCount() const { return m_rememberCount; }
    void setRememberCount(std::uint16_t count) { m_rememberCount = count; }
    std::uint8_t cornerCode() const { return m_cornerCode; }
    LauncherView& view() { return m_view; }
    void setCornerCode(std::uint8_t code) { m_cornerCode = code; }

    // Caption length of new links: the settings window's slider, else the stored value.
    int newLinksLength() const;

    // The datafile as the program last read or wrote it (nothing when unreadable): another
    // program's change shows as other bytes on disk. A new path is watched from then on.
    // The sections it held then are kept, so a file that another program empties or replaces
    // with something else does not take the user's links with it.
    void datafileKnown(const std::string& path, std::optional<std::uint64_t> contentHash,
                       const model::SectionList& sections = {});
    // The same with sections the caller keeps too, shared rather than copied.
    void datafileKnown(const std::string& path, std::optional<std::uint64_t> contentHash,
                       std::shared_ptr<const model::SectionList> sections);
    // A write of the program's own whose page is built off this thread: the writer sets the
    // hash before the bytes land, so the watcher never takes them for another program's.
    struct OwnWrite {
        std::string path;
        std::uint64_t hash = 0;
        std::atomic<bool> hashed{false};
    };
    void ownWriteStarted(std::shared_ptr<const OwnWrite> write) { m_ownWrite = std::move(write); }
    void ownWriteEnded() { m_ownWrite.reset(); }
    const std::string& knownDatafile() const { return m_knownDatafile; }
    // The sections last read from or written to the known datafile, when the bytes of path are
    // no datafile the program can read and not what it knew: another program emptied or
    // replaced it. Nothing otherwise.
    const model::SectionList* sectionsInsteadOf(const std::string& path,
                                                std::string_view bytes) const;
    // The known datafile holds other bytes than the program last read or wrote. A file that is
    // gone is no change: the next write puts it back, and a rename over it is seen when it lands.
    bool datafileChangedElsewhere() const;
    // The watched datafile or its folder changed: when its bytes did, the settings logic reads
    // it again (a settings logic made for it when no settings window is open); an open settings
    // window is told once when the file is gone.
    void datafileChangedOnDisk();

private:
    // The end of the search for the missing file of an entry: the user picks a file found to
    // run in its place.
    void runFound(MenuRoot root, const std::vector<std::size_t>& path, const std::string& path0,
                  const std::vector<std::string>& found);
    platform::Services& m_services;
    LauncherView& m_view;
    std::unique_ptr<storage::IniFile> m_ini;
    BestLinksTable m_best;
    LaunchMenu m_launchMenu;
    ImageList m_imageList = ImageList::withBuiltIns();
    RecentSections m_lastMenu;
    IconCache m_iconCache;
    LaunchMenuSource* m_settings = nullptr;
    std::string m_knownDatafile;
    std::string m_menuHotKeyRefusal;
    std::optional<std::uint64_t> m_knownDatafileHash;
    std::shared_ptr<const model::SectionList> m_knownSections =
        std::make_shared<const model::SectionList>();
    std::shared_ptr<const OwnWrite> m_ownWrite;
    bool m_knownDatafileGoneTold = false;

    std::uint8_t m_cornerCode = 0;
    std::uint8_t m_mouseButton = 1;
    bool m_addExecuted = true;
    std::uint16_t m_rememberCount = 5;
};

} // namespace varnimo::launcher
