#include "core/launcher/launcher.h"

#include "core/websearch/search_systems.h"

#include "core/capture/file_search.h"
#include "core/format/datafile_reader.h"
#include "core/launcher/executed_actions.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/new_links.h"
#include "core/launcher/run_menu_item.h"
#include "core/model/link_kind.h"
#include "core/model/link_running.h"
#include "core/model/names.h"
#include "core/platform/hot_keys.h"
#include "core/platform/volumes.h"
#include "core/storage/atomic_file.h"
#include "core/storage/options.h"
#include "core/storage/stale_temporary_files.h"
#include "core/text/text_case.h"

#include <exception>
#include <filesystem>

namespace varnimo::launcher {

namespace opt = storage::options;

// Services and view are held by reference and must outlive the launcher. The ini object stays null
// until startUp.
Launcher::Launcher(platform::Services& services, LauncherView& view)
    : m_services(services), m_view(view), m_iconCache(services.programFolder) {}

Launcher::~Launcher() = default;

bool Launcher::checkSingleInstance() {
    for (const platform::TopLevelWindow& w : m_services.windows.topLevelWindows()) {
        // Owned windows are passed over, so a dialog that happens to carry the same title does not
        // count as a running instance.
        if (w.owner != 0)
            continue;
        // Titles are read into a 128-byte buffer, so only the first 127 bytes count.
        if (w.title.substr(0, 127) == kApplicationTitle) {
            m_services.dialogs.showError("Programm run !");
            return true;
        }
    }
    return false;
}

bool Launcher::startUp() {
    if (checkSingleInstance())
        return false;
    m_view.createApplicationWindow();
    m_cornerCode = 0;

    // Saves killed or failed before this start left their temporary files behind.
    storage::removeStaleTemporaryFiles(
        m_services.programFolder, {"Setting.ini", "bestlink.dbl", "datafile.html", "Log_st.txt"},
        storage::programStartTime());
    const std::filesystem::path settingsFile = m_services.programFolder / "Setting.ini";
    std::error_code ec;
    const bool firstStart = !std::filesystem::exists(settingsFile, ec) && !ec;
    m_ini = std::make_unique<storage::IniFile>(settingsFile);
    // A new program folder offers a few search systems at once; the user may delete them.
    if (firstStart)
        websearch::saveSearchSystems(*m_ini, websearch::defaultSearchSystems());

    m_best.setClock(&m_services.clock);
    m_best.setFileName(m_services.programFolder / "bestlink.dbl");
    m_best.setThreshold(static_cast<std::int16_t>(opt::read(*m_ini, opt::kBestLink)));
    if (std::filesystem::exists(m_best.fileName()))
        m_best.loadEntries();

    m_addExecuted = opt::read(*m_ini, opt::kAddExecuted);
    m_mouseButton = static_cast<std::uint8_t>(opt::read(*m_ini, opt::kMouseButton));

    if (IconCache::Result r = buildIconCache(m_iconCache, m_imageList, m_services.icons);
        r != IconCache::Result::Ok) {
        m_services.dialogs.showError(m_iconCache.failureText(r));
        return false;
    }

    m_services.hotKeys.registerShortcut(kRecentShortcut, kRecentChord); // failure is silent
    m_lastMenu.clear();
    return true;
}

// The build inside quickStartSettings clears "GO...", so the stored new links are loaded after it.
// By then the settings window may be gone again, in which case newLinksLength takes the stored
// value.
bool Launcher::loadOnShow() {
    if (!quickStartSettings())
        return false;
    // Loaded entries show their icons from the first pop-up on, as run ones do.
    IconSources sources = iconSources();
    loadExecutedActions(m_launchMenu, *m_ini, opt::read(*m_ini, opt::kLengthExAcItems), &sources);
    loadNewLinks(m_launchMenu, *m_ini, newLinksLength());
    return true;
}

int Launcher::newLinksLength() const {
    if (m_settings != nullptr)
        return m_settings->itemCaptionLength();
    return opt::read(*m_ini, opt::kLengthItems.withDefault(100));
}

std::optional<std::string> chooseFoundFile(platform::Services& services, const std::string& path,
                                           const std::vector<std::string>& found) {
    if (found.empty()) {
        services.dialogs.showError("Not found (" + std::string(model::fileNamePart(path)) + ").");
        return std::nullopt;
    }
    const std::optional<platform::ListAnswer> choice = services.dialogs.chooseFromList(
        {.caption = "Search result",
         .label = "Total " + std::to_string(found.size()) + ", select...",
         .items = found,
         .selected = 0});
    if (!choice || !choice->index || *choice->index >= found.size())
        return std::nullopt;
    return found[*choice->index];
}

void Launcher::takeFoundDatafile(const std::vector<std::string>& found,
                                 const std::string& missing) {
    // Without a choice the settings make a new datafile, as they do without a path.
    opt::write(*m_ini, opt::kDataFilePath,
               chooseFoundFile(m_services, missing, found).value_or(std::string()));
    if (m_settings == nullptr)
        quickStartSettings();
}

bool Launcher::quickStartSettings() {
    try {
        // With quick start on, the settings window is created once and kept hidden for later.
        // Otherwise the settings logic exists just long enough to build the menu and is destroyed
        // below.
        const bool keep = opt::read(*m_ini, opt::kQuickStart);
        if (keep)
            m_view.createSettingsWindow();
        else
            m_view.createStartupSettings();
        m_view.runSettingsShowHandlerHidden();
        // Creating the window registers its controller through setSettings, so m_settings can be
        // set here although it was null before.
        if (m_settings != nullptr)
            m_settings->buildLaunchMenu(m_launchMenu);
        m_view.destroySplashWindow();
        if (!keep)
            m_view.destroySettingsWindow();
        return true;
    } catch (const std::exception&) {
        // The corner window is closed here, and the false result makes loadOnShow stop before it
        // loads anything.
        m_services.dialogs.showError("ERROR! The program has detected an  error and  will close!");
        m_view.closeCornerWindow();
        return false;
    }
}

void Launcher::datafileKnown(const std::string& path, std::optional<std::uint64_t> contentHash,
                             const model::SectionList& sections) {
    datafileKnown(path, contentHash, std::make_shared<const model::SectionList>(sections));
}

void Launcher::datafileKnown(const std::string& path, std::optional<std::uint64_t> contentHash,
                             std::shared_ptr<const model::SectionList> sections) {
    const bool moved = path != m_knownDatafile;
    m_knownDatafile = path;
    m_knownDatafileHash = contentHash;
    m_knownSections = std::move(sections);
    m_knownDatafileGoneTold = false;
    if (moved)
        m_view.watchDatafile(path);
}

const model::SectionList* Launcher::sectionsInsteadOf(const std::string& path,
                                                      std::string_view bytes) const {
    if (path.empty() || path != m_knownDatafile || !m_knownDatafileHash)
        return nullptr;
    if (!bytes.empty() && format::isDatafileText(bytes))
        return nullptr;
    return storage::contentHash(bytes) == *m_knownDatafileHash ? nullptr : m_knownSections.get();
}

bool Launcher::datafileChangedElsewhere() const {
    if (m_knownDatafile.empty())
        return false;
    const std::optional<std::uint64_t> now = storage::fileContentHash(m_knownDatafile);
    if (now && m_ownWrite && m_ownWrite->path == m_knownDatafile &&
        m_ownWrite->hashed.load(std::memory_order_acquire) && *now == m_ownWrite->hash)
        return false;
    return now && now != m_knownDatafileHash;
}

void Launcher::datafileChangedOnDisk() {
    if (!datafileChangedElsewhere()) {
        // Gone: an open settings window says so once; the next Save writes it again.
        std::error_code ec;
        if (m_settings != nullptr && m_knownDatafileHash && !m_knownDatafileGoneTold &&
            !std::filesystem::exists(m_knownDatafile, ec) && !ec) {
            m_knownDatafileGoneTold = true;
            m_settings->datafileChangedOnDisk();
        }
        return;
    }
    if (m_settings != nullptr) {
        m_settings->datafileChangedOnDisk();
        return;
    }
    try {
        m_view.createStartupSettings();
        if (m_settings != nullptr)
            m_settings->datafileChangedOnDisk();
        m_view.destroySettingsWindow();
    } catch (const std::exception& e) {
        m_view.destroySettingsWindow();
        m_services.dialogs.showError(e.what());
    }
}

void Launcher::openSettings() {
    try {
        // An existing window is brought up as it is, without restoring its stored bounds, and the
        // menu is not rebuilt.
        if (m_settings != nullptr) {
            m_view.showSettingsWindow(false);
            return;
        }
        m_view.createSettingsWindow();
        m_view.showSettingsWindow(true);
        if (m_settings != nullptr)
            m_settings->buildLaunchMenu(m_launchMenu);
    } catch (const std::exception&) {
        m_services.dialogs.showError("ERROR! Program will close!");
        m_view.closeCornerWindow();
    }
}

void Launcher::exitProgram() {
    m_view.closeCornerWindow();
}

void Launcher::saveOnClose() {
    if (m_settings != nullptr)
        m_settings->keepUnsavedChanges();
    saveExecutedActions(m_launchMenu, *m_ini);
    m_best.saveEntries();
}

// Actions and best links are written first, while the settings window still exists.
void Launcher::prepareToClose() {
    saveOnClose();
    if (m_settings != nullptr)
        m_view.destroySettingsWindow(); // its close handler stores placement and section
}

void Launcher::releaseOnExit() {
    m_services.hotKeys.unregisterShortcut(kMenuShortcut);
    m_services.hotKeys.unregisterShortcut(kRecentShortcut);
    m_lastMenu.clear();
}

platform::KeyChord menuHotKeyChord(int selection) {
    using platform::Key;
    using platform::Modifiers;
    switch (selection) {
    case 1:
        return {Key::F9, Modifiers::Shift};
    case 2:
        return {Key::F9, Modifiers::None};
    default:
        return {Key::Tab, Modifiers::Control};
    }
}

platform::GrabResult Launcher::setMenuHotKey(bool enabled, int selection) {
    m_menuHotKeyRefusal.clear();
    if (!enabled) {
        m_services.hotKeys.unregisterShortcut(kMenuShortcut);
        return {true, {}};
    }
    const platform::KeyChord chord = menuHotKeyChord(selection);
    platform::GrabResult result = m_services.hotKeys.registerShortcut(kMenuShortcut, chord);
    if (!result)
        m_menuHotKeyRefusal = "The hot key " + platform::toText(chord) + " does not work: " +
                              (result.reason.empty() ? "the desktop refused it" : result.reason) +
                              ".";
    return result;
}

bool Launcher::dropFiles(const std::vector<std::string>& paths) {
    std::size_t n = m_launchMenu.newLinks().size();
    bool added = false;
    if (n >= kMaxNewLinks) {
        m_services.beeper.beep(platform::BeepKind::Plain);
        return false;
    }
    for (const std::string& dropped : paths) {
        if (n >= kMaxNewLinks) {
            m_services.beeper.beep(platform::BeepKind::Plain);
            break;
        }
        const std::string path = text::trim(dropped);
        if (path.empty())
            break;
        ++n;
        if (const NewLinkMatch match = findNewLink(m_launchMenu, path); match.found) {
            m_services.beeper.beep(platform::BeepKind::Plain);
            m_services.dialogs.showNotice("Link exists - \n\r" + path + "\n\r" + "Name - " +
                                          "\n\r" + match.name + "\n\r\n\r" +
                                          "Link will not is added !");
            continue;
        }
        addNewLink(m_launchMenu, path, path, newLinksLength());
        added = true;
    }
    if (added) {
        saveNewLinks(m_launchMenu, *m_ini);
        m_view.showConfirmationMark();
    }
    return added;
}

void Launcher::optionsSaved() {
    m_mouseButton = static_cast<std::uint8_t>(opt::read(*m_ini, opt::kMouseButton));
    handleDisplayChange();
}

// Also called after the options are saved, so a new picture path takes effect without a restart.
void Launcher::handleDisplayChange() {
    if (!cornerPicturePath().empty())
        m_cornerCode = 0; // the picture is reloaded in its stored orientation
    m_view.placeInCorner();
}

std::string Launcher::cornerPicturePath() {
    // Before startUp there is no ini object, and the answer is simply empty. A folder or an
    // unreadable path gives an empty result too, without throwing.
    if (!m_ini)
        return {};
    const std::string picture = text::trim(opt::read(*m_ini, opt::kImagePath));
    std::error_code ec;
    return !picture.empty() && std::filesystem::is_regular_file(picture, ec) ? picture
                                                                             : std::string();
}

// The mounted volumes are asked for on each call, so make the sources fresh when needed rather
// than keeping them.
IconSources Launcher::iconSources() {
    return IconSources{m_imageList, m_services.icons, platform::mountedVolumes()};
}

// Follows one index per level: {2, 0} is the first child of the third top entry. An empty path or
// an index past the end gives null. The pointer holds until the menu changes.
LaunchMenuItem* Launcher::itemAt(MenuRoot root, const std::vector<std::size_t>& path) {
    std::vector<LaunchMenuItem>* level =
        root == MenuRoot::Launch ? &m_launchMenu.items() : &m_lastMenu.items();
    LaunchMenuItem* item = nullptr;
    for (std::size_t index : path) {
        if (index >= level->size())
            return nullptr;
        item = &(*level)[index];
        level = &item->items;
    }
    return item;
}

void Launcher::runMenuItem(MenuRoot root, const std::vector<std::size_t>& path) {
    LaunchMenuItem* item = itemAt(root, path);
    LaunchMenuItem* parent =
        path.size() >= 2 ? itemAt(root, std::vector<std::size_t>(path.begin(), path.end() - 1))
                         : nullptr;
    if (item == nullptr || item->click != ClickKind::RunMenuItem)
        return;
    // The recent sections copy the parent as it is just before the launch menu changes.
    std::optional<LaunchMenuItem> parentCopy;
    const std::optional<std::size_t> parentInRecent = root == MenuRoot::Recent && path.size() == 2
                                                          ? std::optional<std::size_t>(path[0])
                                                          : std::nullopt;
    const int executedLength = opt::read(*m_ini, opt::kLengthExAcItems);

    if (executeByKind(m_services, *item)) {
        if (item->icon == MenuIcon::of(kImageNone)) {
            IconSources sources = iconSources();
            setItemIcon(*item, item->target, sources);
        }
        if (parent != nullptr)
            parentCopy = *parent;
        m_best.registerUse({item->fullCaption, item->target});
        if (m_addExecuted)
            addExecutedAction(m_launchMenu, *item, m_rememberCount, executedLength);
        if (parentCopy)
            m_lastMenu.addRecentSection(*parentCopy, parentInRecent);
        return;
    }
    if (item->kind != model::LinkKind::File || std::filesystem::exists(item->target))
        return;

    const std::string path0 = item->target;
    if (!m_services.dialogs.askOkCancel(platform::BoxKind::Confirmation,
                                        "File not exists " + path0 + ". Search?"))
        return;
    capture::searchAllDrives(m_services, path0,
                             [this, root, path, path0](const std::vector<std::string>& found) {
                                 runFound(root, path, path0, found);
                             });
}

void Launcher::runFound(MenuRoot root, const std::vector<std::size_t>& path,
                        const std::string& path0, const std::vector<std::string>& found) {
    // The menus may have been rebuilt while the search ran: the entry must still be there.
    LaunchMenuItem* item = itemAt(root, path);
    if (item == nullptr || item->target != path0)
        return;
    LaunchMenuItem* parent =
        path.size() >= 2 ? itemAt(root, std::vector<std::size_t>(path.begin(), path.end() - 1))
                         : nullptr;
    std::optional<LaunchMenuItem> parentCopy;
    const std::optional<std::size_t> parentInRecent = root == MenuRoot::Recent && path.size() == 2
                                                          ? std::optional<std::size_t>(path[0])
                                                          : std::nullopt;
    const int executedLength = opt::read(*m_ini, opt::kLengthExAcItems);
    if (found.empty()) {
        m_services.dialogs.showError("Not found (" + std::string(model::fileNamePart(path0)) +
                                     ").");
        return;
    }
    const std::optional<platform::ListAnswer> choice = m_services.dialogs.chooseFromList(
        {.caption = "Search result",
         .label = "Total " + std::to_string(found.size()) + ", select...",
         .items = found,
         .selected = 0});
    if (!choice || choice->text.empty())
        return;
    // The new target lives only in this menu entry; the datafile keeps the old one.
    {
        IconSources sources = iconSources();
        setItemIcon(*item, choice->text, sources);
    }
    item->target = choice->text;
    item->fullCaption = choice->text;
    setShownCaption(
        *item, model::shortenCaption(choice->text,
                                     static_cast<std::uint16_t>(std::max(
                                         0, opt::read(*m_ini, opt::kLengthItems.withDefault(100)))),
                                     model::LinkKind::File));
    // A new link keeps the chosen file as its target, as the menu shows it.
    if (parent != nullptr && parent->role == MenuRole::NewLinks &&
        path.back() < m_launchMenu.newLinks().size()) {
        NewLink& link = m_launchMenu.newLinks().links()[path.back()];
        link.target = item->target;
        link.name = item->fullCaption;
        link.caption = item->caption;
    }
    if (parent != nullptr) // the copy carries the new target
        parentCopy = *parent;
    const LaunchMenuItem chosen = *item;
    if (m_addExecuted)
        addExecutedAction(m_launchMenu, *item, m_rememberCount, executedLength);
    model::runFile(m_services, chosen.target, true);
    if (parentCopy)
        m_lastMenu.addRecentSection(*parentCopy, parentInRecent);
}

void Launcher::handleHotKey(const std::string& name) {
    if (name == kMenuShortcut)
        m_view.popupAtCorner(false);
    else if (name == kRecentShortcut)
        m_view.popupAtCorner(true);
}

} // namespace varnimo::launcher
