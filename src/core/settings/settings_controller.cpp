#include "core/settings/settings_controller.h"

#include "core/capture/file_search.h"
#include "core/launcher/executed_actions.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/model/link_services.h"
#include "core/storage/atomic_file.h"
#include "core/storage/datafile_reader.h"
#include "core/storage/datafile_writer.h"
#include "core/storage/options.h"
#include "core/storage/recent_datafiles.h"
#include "core/text/text_case.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace varnimo::settings_window {

namespace opt = store::options;
namespace fs = std::filesystem;

namespace {
bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

} // namespace

SettingsController::SettingsController(menu::Launcher& launcher, SettingsView& view)
    : m_launcher(launcher), m_view(view) {
    m_launcher.setSettings(this);
}

SettingsController::~SettingsController() {
    if (m_launcher.settings() == this)
        m_launcher.setSettings(nullptr);
}

void SettingsController::startUp() {
    readSettings();
}

void SettingsController::loadOnShow() {
    loadAtStartup();
}

void SettingsController::readSettings() {
    const store::IniFile& ini = m_launcher.ini();
    OptionValues& o = m_options;
    o.imagePath = opt::read(ini, opt::kImagePath);
    // The picture box starts in the program's folder.
    if (o.imagePath.empty())
        o.imagePath = m_launcher.services().programFolder.string() + "/";
    m_dataFilePath = opt::read(ini, opt::kDataFilePath);
    o.filterTitle = opt::read(ini, opt::kFilterTitle);
    o.menuNotSorted = opt::read(ini, opt::kMenuNotSorted);
    o.addExecuted = opt::read(ini, opt::kAddExecuted);
    o.searchSystems = opt::read(ini, opt::kSearchSystemsEnabled);
    o.quickStart = opt::read(ini, opt::kQuickStart);
    o.newCharset = opt::read(ini, opt::kNewCharsetEnable);
    o.hotKey = opt::read(ini, opt::kHotKey);
    o.editNameUrl = opt::read(ini, opt::kEditNameUrl);
    o.splashVisible = opt::read(ini, opt::kSplashWindowVisible);
    o.hotKeySelect = opt::read(ini, opt::kHotKeySelect);
    m_launcher.setMenuHotKey(o.hotKey, o.hotKeySelect);
    o.addRemember = static_cast<std::uint16_t>(opt::read(ini, opt::kAddRemember));
    m_launcher.setRememberCount(o.addRemember);
    o.bestLink = opt::read(ini, opt::kBestLink);
    o.mark = opt::read(ini, opt::kMark);
    o.insert = opt::read(ini, opt::kInsert);
    o.positionLeftTop = opt::read(ini, opt::kScreenLeftTop);
    o.positionLeftBottom = opt::read(ini, opt::kScreenLeftBottom);
    o.positionRightBottom = opt::read(ini, opt::kScreenRightBottom);
    o.positionRightTop = opt::read(ini, opt::kScreenRightTop);
}

void SettingsController::readLateSettings() {
    const store::IniFile& ini = m_launcher.ini();
    m_options.lengthItems = opt::read(ini, opt::kLengthItems);
    m_options.lengthExAcItems = opt::read(ini, opt::kLengthExAcItems);
    m_options.mouseButton = opt::read(ini, opt::kMouseButton);
    m_autorun = m_launcher.services().system.autorunIsSet();
}

void SettingsController::writeSettings() {
    store::IniFile& ini = m_launcher.ini();
    const OptionValues& o = m_options;
    store::IniFile::Batch batch(ini);
    opt::write(ini, opt::kScreenLeftTop, o.positionLeftTop);
    opt::write(ini, opt::kScreenLeftBottom, o.positionLeftBottom);
    opt::write(ini, opt::kScreenRightBottom, o.positionRightBottom);
    opt::write(ini, opt::kScreenRightTop, o.positionRightTop);
    opt::write(ini, opt::kLengthItems, o.lengthItems);
    opt::write(ini, opt::kLengthExAcItems, o.lengthExAcItems);
    opt::write(ini, opt::kMouseButton, o.mouseButton);
    opt::write(ini, opt::kHotKeySelect, o.hotKeySelect);
    opt::write(ini, opt::kMenuNotSorted, o.menuNotSorted);
    opt::write(ini, opt::kAddExecuted, o.addExecuted);
    m_launcher.setAddExecuted(o.addExecuted);
    opt::write(ini, opt::kSearchSystemsEnabled, o.searchSystems);
    opt::write(ini, opt::kQuickStart, o.quickStart);
    opt::write(ini, opt::kNewCharsetEnable, o.newCharset);
    opt::write(ini, opt::kHotKey, o.hotKey);
    m_launcher.setMenuHotKey(o.hotKey, o.hotKeySelect);
    opt::write(ini, opt::kEditNameUrl, o.editNameUrl);
    opt::write(ini, opt::kAddRemember, o.addRemember);
    m_launcher.setRememberCount(o.addRemember);
    opt::write(ini, opt::kDataFilePath, m_dataFilePath);
    opt::write(ini, opt::kImagePath, common::trim(o.imagePath));
    opt::write(ini, opt::kBestLink, o.bestLink);
    opt::write(ini, opt::kSplashWindowVisible, o.splashVisible);
    opt::write(ini, opt::kFilterTitle, o.filterTitle);
}

void SettingsController::prepareToClose(const Bounds& bounds) {
    store::IniFile& ini = m_launcher.ini();
    store::IniFile::Batch batch(ini);
    if (bounds.left >= opt::kPlacementMinLeft)
        opt::writePlacement(ini, {bounds.left, bounds.top, bounds.width, bounds.height});
    storeCurrentSection();
}

Bounds SettingsController::storedBounds(const Bounds& current) const {
    const auto p = opt::readPlacement(m_launcher.ini(), current.left, current.top, current.width,
                                      current.height);
    return {p.left, p.top, p.width, p.height};
}

bool SettingsController::hasStoredPlacement() const {
    const store::IniFile& ini = m_launcher.ini();
    return ini.valueExists(opt::kPlacementLeft.section, opt::kPlacementLeft.key) ||
           ini.valueExists(opt::kPlacementTop.section, opt::kPlacementTop.key);
}

void SettingsController::storeCurrentSection() {
    store::IniFile& ini = m_launcher.ini();
    store::IniFile::Batch batch(ini);
    const store::Section* current = m_sections.current();
    opt::write(ini, opt::kSecActiveCaption, current != nullptr ? current->name : std::string());
    opt::write(ini, opt::kSecActiveType, 0);
}

void SettingsController::restoreCurrentSection() {
    const store::IniFile& ini = m_launcher.ini();
    const bool typeZero = ini.valueExists(opt::kSecActiveType.section, opt::kSecActiveType.key) &&
                          opt::read(ini, opt::kSecActiveType) == 0;
    store::restoreCurrentSection(m_sections, opt::read(ini, opt::kSecActiveCaption), typeZero);
}

void SettingsController::setMessage(std::string text) {
    m_messagePanel = std::move(text);
}
void SettingsController::beep() {
    m_launcher.services().beeper.beep(platform::BeepKind::Plain);
}
void SettingsController::setCounters(std::string text) {
    m_countersPanel = std::move(text);
}

void SettingsController::createDefaultDatafile() {
    const fs::path folder = m_launcher.services().programFolder;
    fs::path candidate = folder / "datafile.html";
    for (int n = 1; fs::exists(candidate); ++n)
        candidate = folder / ("datafile" + std::to_string(n) + ".html");
    m_dataFilePath = candidate.string();
    opt::write(m_launcher.ini(), opt::kDataFilePath, m_dataFilePath);
    m_sections.clear();
    m_iconsLoaded.clear();
    readLateSettings();
    if (auto error = common::writeFileAtomically(candidate, store::newEmptyDatafilePage()))
        m_launcher.services().dialogs.showError(*error);
    m_view.refresh();
}

void SettingsController::loadAtStartup() {
    common::Services& services = m_launcher.services();
    if (m_dataFilePath.empty()) {
        createDefaultDatafile();
        return;
    }
    if (!fileExists(m_dataFilePath)) {
        const std::string name(common::fileNamePart(m_dataFilePath));
        if (!services.dialogs.askOkCancel(common::BoxKind::Confirmation,
                                          "File not exists " + m_dataFilePath + ". Search?")) {
            createDefaultDatafile();
            return;
        }
        std::vector<std::string> found = capture::searchAllDrives(services, m_dataFilePath);
        if (found.empty()) {
            services.dialogs.showError("Not found (" + name + ").");
            createDefaultDatafile();
            return;
        }
        common::ListChoice choice;
        choice.items = found;
        choice.itemIndex = 0;
        if (!services.dialogs.chooseFromList(
                "Search result", "Total " + std::to_string(found.size()) + ", select...", choice,
                common::ComboStyle::DropDownList) ||
            choice.itemIndex < 0 || choice.itemIndex >= static_cast<int>(found.size())) {
            createDefaultDatafile();
            return;
        }
        m_dataFilePath = found[static_cast<std::size_t>(choice.itemIndex)];
        opt::write(m_launcher.ini(), opt::kDataFilePath, m_dataFilePath);
    }
    if (m_options.splashVisible)
        m_view.showSplash();
    readInto(m_dataFilePath);
    readLateSettings();
    if (m_options.splashVisible)
        m_view.closeSplash();
    m_view.refresh();
    if (m_sections.currentIndex)
        iconRefresh(*m_sections.currentIndex);
}

bool SettingsController::readInto(const std::string& path) {
    common::Services& services = m_launcher.services();
    m_sections.clear();
    m_iconsLoaded.clear();
    auto bytes = common::readWholeFile(path);
    if (!bytes) {
        services.dialogs.showError(std::strerror(errno));
        return false;
    }
    store::ReadEvents events;
    events.status = [this](const std::string& text) {
        setMessage(text);
        m_view.refresh();
    };
    if (store::readDatafileText(*bytes, m_sections, services, events) ==
        store::ReadOutcome::TooManySections) {
        // As New: nothing of the file stays, and no datafile is current, so a later Save
        // asks for a name instead of writing an empty page over the refused file.
        m_sections.clear();
        m_iconsLoaded.clear();
        m_dataFilePath.clear();
    }
    // The reader's last progress text is not news once reading has ended.
    setMessage("");
    restoreCurrentSection();
    return true;
}

bool SettingsController::openPath(const std::string& path, bool fromDialog) {
    m_view.showSectionsView();
    setCounters("Open...");
    m_view.refresh();
    auto bytes = common::readWholeFile(path);
    if (!bytes) {
        setCounters("");
        if (fromDialog)
            m_launcher.services().dialogs.showError(std::strerror(errno));
        else
            setMessage("ERROR: Open File" + path);
        m_view.refresh();
        return false;
    }
    if (!store::isDatafileText(*bytes)) {
        setCounters("");
        setMessage("The file is not a datafile of the program!");
        m_view.refresh();
        return false;
    }
    storeCurrentSection();
    m_view.setInputEnabled(false);
    m_dataFilePath = path;
    readInto(path);
    setMessage("Save new data !");
    if (fromDialog && !m_dataFilePath.empty())
        store::RecentDatafiles(m_launcher.ini()).update(m_dataFilePath);
    m_view.setInputEnabled(true);
    setCounters("");
    m_view.refresh();
    if (m_sections.currentIndex)
        iconRefresh(*m_sections.currentIndex);
    return true;
}

void SettingsController::open() {
    std::optional<std::string> chosen = m_view.chooseOpenFile(m_dataFilePath);
    if (!chosen) {
        if (!m_dataFilePath.empty())
            store::RecentDatafiles(m_launcher.ini()).update(m_dataFilePath);
        return;
    }
    openPath(*chosen, true);
}

void SettingsController::openRecent(const std::string& path) {
    if (!fileExists(path)) {
        setMessage("File not exists " + path);
        m_view.refresh();
        return;
    }
    openPath(path, false);
}

void SettingsController::reloadCurrent() {
    if (m_dataFilePath.empty())
        return;
    if (!openPath(m_dataFilePath, false))
        return;
    buildLaunchMenu(m_launcher.launchMenu());
}

void SettingsController::newDatafile() {
    m_view.showSectionsView();
    storeCurrentSection();
    m_sections.clear();
    m_iconsLoaded.clear();
    m_dataFilePath.clear();
    setMessage("Save new data !");
    m_view.refresh();
}

bool SettingsController::writeTo(const std::string& path) {
    store::WriterOptions options;
    options.newCharset = m_options.newCharset;
    options.charset = opt::read(m_launcher.ini(), opt::kCharset);
    if (auto error = store::writeDatafile(path, m_sections, m_launcher.services(), options)) {
        m_launcher.services().dialogs.showError(*error);
        return false;
    }
    m_dataFilePath = path;
    return true;
}

bool SettingsController::saveAs() {
    std::optional<std::string> chosen = m_view.chooseSaveFile("noname.html");
    if (!chosen)
        return false;
    if (fs::exists(*chosen)) {
        m_launcher.services().beeper.beep(platform::BeepKind::Plain);
        if (!m_launcher.services().dialogs.askOkCancel(
                common::BoxKind::Warning, " The File " + *chosen + " exists. Rewrite?"))
            return false;
    }
    const bool written = writeTo(*chosen);
    m_view.refresh();
    return written;
}

void SettingsController::save() {
    common::Services& services = m_launcher.services();
    if (!m_dataFilePath.empty()) {
        setCounters("Save datafile...");
        m_view.refresh();
        if (!writeTo(m_dataFilePath)) {
            setCounters("");
            m_view.refresh();
            return;
        }
        m_view.setProgress(1);
        m_view.setInputEnabled(false);
    } else if (!saveAs()) {
        return;
    } else {
        m_view.setInputEnabled(false);
    }

    setCounters("Create menu...");
    m_view.setProgress(3);
    m_view.refresh();
    m_launcher.lastMenu().clear();
    buildLaunchMenu(m_launcher.launchMenu());
    services.pump.processEvents();
    m_view.setProgress(6);

    writeSettings();
    menu::trimExecutedActions(m_launcher.launchMenu(), m_launcher.ini(), m_options.addExecuted,
                              m_options.addRemember);
    m_launcher.optionsSaved();
    if (!services.system.setAutorun(m_autorun))
        services.dialogs.showError("External error!");

    store::RecentDatafiles(m_launcher.ini()).update(m_dataFilePath);
    setMessage("OK");

    m_view.setProgress(std::nullopt);
    setCounters("");
    m_firstPanel = "Setting";
    m_view.setInputEnabled(true);
    m_view.refresh();
}

std::vector<std::string> SettingsController::recentMenuEntries() const {
    return store::RecentDatafiles(m_launcher.ini()).menuEntries(fileExists);
}

void SettingsController::countItems() {
    store::RecentDatafiles recent(m_launcher.ini());
    std::uint16_t count = static_cast<std::uint16_t>(recent.count());
    if (m_launcher.services().dialogs.inputNumber("Count items", "Remember (0..15)",
                                                  std::to_string(count), 0, 15, count))
        recent.setCount(count);
}

bool SettingsController::recentListEmpty() const {
    return store::RecentDatafiles(m_launcher.ini()).empty();
}

void SettingsController::buildLaunchMenu(menu::LaunchMenu& launchMenu) {
    menu::LaunchMenuSettings settings;
    settings.itemLength = m_options.lengthItems;
    settings.executedLength = m_options.lengthExAcItems;
    settings.notSorted = m_options.menuNotSorted;
    settings.mark = m_options.mark;
    settings.markInsert = m_options.insert;
    settings.bestThreshold = m_options.bestLink;
    settings.settingsOnScreen = m_view.onScreen();
    common::Services& services = m_launcher.services();
    menu::IconSources icons = m_launcher.iconSources();
    menu::buildLaunchMenu(
        launchMenu, m_sections, settings, m_launcher.bestLinks(),
        [&services] { services.pump.processEvents(); }, &icons, &services.clock);
}

} // namespace varnimo::settings_window
