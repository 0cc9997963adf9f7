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

void SettingsController::FormCreate() {
    ReadSettings();
}

void SettingsController::FormShow() {
    LoadAtStartup();
}

void SettingsController::ReadSettings() {
    const store::IniFile& ini = m_launcher.ini();
    OptionValues& o = m_options;
    o.imagePath = opt::Read(ini, opt::ImagePath);
    // The picture box starts in the program's folder.
    if (o.imagePath.empty())
        o.imagePath = m_launcher.services().programFolder.string() + "/";
    m_dataFilePath = opt::Read(ini, opt::DataFilePath);
    o.filterTitle = opt::Read(ini, opt::FilterTitle);
    o.menuNotSorted = opt::Read(ini, opt::MenuNotSorted);
    o.addExecuted = opt::Read(ini, opt::AddExecuted);
    o.searchSystems = opt::Read(ini, opt::SearchSystemsEnabled);
    o.quickStart = opt::Read(ini, opt::QuickStart);
    o.newCharset = opt::Read(ini, opt::NewCharsetEnable);
    o.hotKey = opt::Read(ini, opt::HotKey);
    o.editNameUrl = opt::Read(ini, opt::EditNameUrl);
    o.splashVisible = opt::Read(ini, opt::SplashWindowVisible);
    o.hotKeySelect = opt::Read(ini, opt::HotKeySelect);
    m_launcher.SetMenuHotKey(o.hotKey, o.hotKeySelect);
    o.addRemember = static_cast<std::uint16_t>(opt::Read(ini, opt::AddRemember));
    m_launcher.setRememberCount(o.addRemember);
    o.bestLink = opt::Read(ini, opt::BestLink);
    o.mark = opt::Read(ini, opt::Mark);
    o.insert = opt::Read(ini, opt::Insert);
    o.positionLeftTop = opt::Read(ini, opt::ScreenLeftTop);
    o.positionLeftBottom = opt::Read(ini, opt::ScreenLeftBottom);
    o.positionRightBottom = opt::Read(ini, opt::ScreenRightBottom);
    o.positionRightTop = opt::Read(ini, opt::ScreenRightTop);
}

void SettingsController::ReadLateSettings() {
    const store::IniFile& ini = m_launcher.ini();
    m_options.lengthItems = opt::Read(ini, opt::LengthItems);
    m_options.lengthExAcItems = opt::Read(ini, opt::LengthExAcItems);
    m_options.mouseButton = opt::Read(ini, opt::MouseButton);
    m_autorun = m_launcher.services().system.AutorunIsSet();
}

void SettingsController::WriteSettings() {
    store::IniFile& ini = m_launcher.ini();
    const OptionValues& o = m_options;
    store::IniFile::Batch batch(ini);
    opt::Write(ini, opt::ScreenLeftTop, o.positionLeftTop);
    opt::Write(ini, opt::ScreenLeftBottom, o.positionLeftBottom);
    opt::Write(ini, opt::ScreenRightBottom, o.positionRightBottom);
    opt::Write(ini, opt::ScreenRightTop, o.positionRightTop);
    opt::Write(ini, opt::LengthItems, o.lengthItems);
    opt::Write(ini, opt::LengthExAcItems, o.lengthExAcItems);
    opt::Write(ini, opt::MouseButton, o.mouseButton);
    opt::Write(ini, opt::HotKeySelect, o.hotKeySelect);
    opt::Write(ini, opt::MenuNotSorted, o.menuNotSorted);
    opt::Write(ini, opt::AddExecuted, o.addExecuted);
    m_launcher.setAddExecuted(o.addExecuted);
    opt::Write(ini, opt::SearchSystemsEnabled, o.searchSystems);
    opt::Write(ini, opt::QuickStart, o.quickStart);
    opt::Write(ini, opt::NewCharsetEnable, o.newCharset);
    opt::Write(ini, opt::HotKey, o.hotKey);
    m_launcher.SetMenuHotKey(o.hotKey, o.hotKeySelect);
    opt::Write(ini, opt::EditNameUrl, o.editNameUrl);
    opt::Write(ini, opt::AddRemember, o.addRemember);
    m_launcher.setRememberCount(o.addRemember);
    opt::Write(ini, opt::DataFilePath, m_dataFilePath);
    opt::Write(ini, opt::ImagePath, common::Trim(o.imagePath));
    opt::Write(ini, opt::BestLink, o.bestLink);
    opt::Write(ini, opt::SplashWindowVisible, o.splashVisible);
    opt::Write(ini, opt::FilterTitle, o.filterTitle);
}

void SettingsController::FormCloseQuery(const Bounds& bounds) {
    store::IniFile& ini = m_launcher.ini();
    store::IniFile::Batch batch(ini);
    if (bounds.left >= opt::PlacementMinLeft)
        opt::WritePlacement(ini, {bounds.left, bounds.top, bounds.width, bounds.height});
    StoreCurrentSection();
}

Bounds SettingsController::StoredBounds(const Bounds& current) const {
    const auto p = opt::ReadPlacement(m_launcher.ini(), current.left, current.top, current.width,
                                      current.height);
    return {p.left, p.top, p.width, p.height};
}

bool SettingsController::HasStoredPlacement() const {
    const store::IniFile& ini = m_launcher.ini();
    return ini.ValueExists(opt::PlacementLeft.section, opt::PlacementLeft.key) ||
           ini.ValueExists(opt::PlacementTop.section, opt::PlacementTop.key);
}

void SettingsController::StoreCurrentSection() {
    store::IniFile& ini = m_launcher.ini();
    store::IniFile::Batch batch(ini);
    const store::Section* current = m_sections.current();
    opt::Write(ini, opt::SecActiveCaption, current != nullptr ? current->Name : std::string());
    opt::Write(ini, opt::SecActiveType, 0);
}

void SettingsController::RestoreCurrentSection() {
    const store::IniFile& ini = m_launcher.ini();
    const bool typeZero = ini.ValueExists(opt::SecActiveType.section, opt::SecActiveType.key) &&
                          opt::Read(ini, opt::SecActiveType) == 0;
    store::RestoreCurrentSection(m_sections, opt::Read(ini, opt::SecActiveCaption), typeZero);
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

void SettingsController::CreateDefaultDatafile() {
    const fs::path folder = m_launcher.services().programFolder;
    fs::path candidate = folder / "datafile.html";
    for (int n = 1; fs::exists(candidate); ++n)
        candidate = folder / ("datafile" + std::to_string(n) + ".html");
    m_dataFilePath = candidate.string();
    opt::Write(m_launcher.ini(), opt::DataFilePath, m_dataFilePath);
    m_sections.clear();
    m_iconsLoaded.clear();
    ReadLateSettings();
    if (auto error = common::WriteFileAtomically(candidate, store::NewEmptyDatafilePage()))
        m_launcher.services().dialogs.ShowError(*error);
    m_view.refresh();
}

void SettingsController::LoadAtStartup() {
    common::Services& services = m_launcher.services();
    if (m_dataFilePath.empty()) {
        CreateDefaultDatafile();
        return;
    }
    if (!fileExists(m_dataFilePath)) {
        const std::string name(common::FileNamePart(m_dataFilePath));
        if (!services.dialogs.AskOkCancel(common::BoxKind::Confirmation,
                                          "File not exists " + m_dataFilePath + ". Search?")) {
            CreateDefaultDatafile();
            return;
        }
        std::vector<std::string> found = capture::SearchAllDrives(services, m_dataFilePath);
        if (found.empty()) {
            services.dialogs.ShowError("Not found (" + name + ").");
            CreateDefaultDatafile();
            return;
        }
        common::TComboBoxResult choice;
        choice.Items = found;
        choice.ItemIndex = 0;
        if (!services.dialogs.ChooseFromList(
                "Search result", "Total " + std::to_string(found.size()) + ", select...", choice,
                common::ComboStyle::DropDownList) ||
            choice.ItemIndex < 0 || choice.ItemIndex >= static_cast<int>(found.size())) {
            CreateDefaultDatafile();
            return;
        }
        m_dataFilePath = found[static_cast<std::size_t>(choice.ItemIndex)];
        opt::Write(m_launcher.ini(), opt::DataFilePath, m_dataFilePath);
    }
    if (m_options.splashVisible)
        m_view.showSplash();
    ReadInto(m_dataFilePath);
    ReadLateSettings();
    if (m_options.splashVisible)
        m_view.closeSplash();
    m_view.refresh();
    if (m_sections.Current)
        IconRefresh(*m_sections.Current);
}

bool SettingsController::ReadInto(const std::string& path) {
    common::Services& services = m_launcher.services();
    m_sections.clear();
    m_iconsLoaded.clear();
    auto bytes = common::ReadWholeFile(path);
    if (!bytes) {
        services.dialogs.ShowError(std::strerror(errno));
        return false;
    }
    store::ReadEvents events;
    events.status = [this](const std::string& text) {
        setMessage(text);
        m_view.refresh();
    };
    if (store::ReadDatafileText(*bytes, m_sections, services, events) ==
        store::ReadOutcome::TooManySections) {
        // As New: nothing of the file stays, and no datafile is current, so a later Save
        // asks for a name instead of writing an empty page over the refused file.
        m_sections.clear();
        m_iconsLoaded.clear();
        m_dataFilePath.clear();
    }
    // The reader's last progress text is not news once reading has ended.
    setMessage("");
    RestoreCurrentSection();
    return true;
}

bool SettingsController::OpenPath(const std::string& path, bool fromDialog) {
    m_view.showSectionsView();
    setCounters("Open...");
    m_view.refresh();
    auto bytes = common::ReadWholeFile(path);
    if (!bytes) {
        setCounters("");
        if (fromDialog)
            m_launcher.services().dialogs.ShowError(std::strerror(errno));
        else
            setMessage("ERROR: Open File" + path);
        m_view.refresh();
        return false;
    }
    if (!store::IsDatafileText(*bytes)) {
        setCounters("");
        setMessage("The file is not a datafile of the program!");
        m_view.refresh();
        return false;
    }
    StoreCurrentSection();
    m_view.setInputEnabled(false);
    m_dataFilePath = path;
    ReadInto(path);
    setMessage("Save new data !");
    if (fromDialog && !m_dataFilePath.empty())
        store::RecentDatafiles(m_launcher.ini()).Update(m_dataFilePath);
    m_view.setInputEnabled(true);
    setCounters("");
    m_view.refresh();
    if (m_sections.Current)
        IconRefresh(*m_sections.Current);
    return true;
}

void SettingsController::Open() {
    std::optional<std::string> chosen = m_view.chooseOpenFile(m_dataFilePath);
    if (!chosen) {
        if (!m_dataFilePath.empty())
            store::RecentDatafiles(m_launcher.ini()).Update(m_dataFilePath);
        return;
    }
    OpenPath(*chosen, true);
}

void SettingsController::OpenRecent(const std::string& path) {
    if (!fileExists(path)) {
        setMessage("File not exists " + path);
        m_view.refresh();
        return;
    }
    OpenPath(path, false);
}

void SettingsController::ReloadCurrent() {
    if (m_dataFilePath.empty())
        return;
    if (!OpenPath(m_dataFilePath, false))
        return;
    BuildLaunchMenu(m_launcher.pm());
}

void SettingsController::New() {
    m_view.showSectionsView();
    StoreCurrentSection();
    m_sections.clear();
    m_iconsLoaded.clear();
    m_dataFilePath.clear();
    setMessage("Save new data !");
    m_view.refresh();
}

bool SettingsController::WriteTo(const std::string& path) {
    store::WriterOptions options;
    options.newCharset = m_options.newCharset;
    options.charset = opt::Read(m_launcher.ini(), opt::Charset);
    if (auto error = store::WriteDatafile(path, m_sections, m_launcher.services(), options)) {
        m_launcher.services().dialogs.ShowError(*error);
        return false;
    }
    m_dataFilePath = path;
    return true;
}

bool SettingsController::SaveAs() {
    std::optional<std::string> chosen = m_view.chooseSaveFile("noname.html");
    if (!chosen)
        return false;
    if (fs::exists(*chosen)) {
        m_launcher.services().beeper.beep(platform::BeepKind::Plain);
        if (!m_launcher.services().dialogs.AskOkCancel(
                common::BoxKind::Warning, " The File " + *chosen + " exists. Rewrite?"))
            return false;
    }
    const bool written = WriteTo(*chosen);
    m_view.refresh();
    return written;
}

void SettingsController::Save() {
    common::Services& services = m_launcher.services();
    if (!m_dataFilePath.empty()) {
        setCounters("Save datafile...");
        m_view.refresh();
        if (!WriteTo(m_dataFilePath)) {
            setCounters("");
            m_view.refresh();
            return;
        }
        m_view.setProgress(1);
        m_view.setInputEnabled(false);
    } else if (!SaveAs()) {
        return;
    } else {
        m_view.setInputEnabled(false);
    }

    setCounters("Create menu...");
    m_view.setProgress(3);
    m_view.refresh();
    m_launcher.LastMenu().clear();
    BuildLaunchMenu(m_launcher.pm());
    services.pump.processEvents();
    m_view.setProgress(6);

    WriteSettings();
    menu::TrimExecutedActions(m_launcher.pm(), m_launcher.ini(), m_options.addExecuted,
                              m_options.addRemember);
    m_launcher.OptionsSaved();
    if (!services.system.SetAutorun(m_autorun))
        services.dialogs.ShowError("External error!");

    store::RecentDatafiles(m_launcher.ini()).Update(m_dataFilePath);
    setMessage("OK");

    m_view.setProgress(std::nullopt);
    setCounters("");
    m_firstPanel = "Setting";
    m_view.setInputEnabled(true);
    m_view.refresh();
}

std::vector<std::string> SettingsController::RecentMenuEntries() const {
    return store::RecentDatafiles(m_launcher.ini()).MenuEntries(fileExists);
}

void SettingsController::CountItems() {
    store::RecentDatafiles recent(m_launcher.ini());
    std::uint16_t count = static_cast<std::uint16_t>(recent.Count());
    if (m_launcher.services().dialogs.InputNumber("Count items", "Remember (0..15)",
                                                  std::to_string(count), 0, 15, count))
        recent.SetCount(count);
}

bool SettingsController::RecentListEmpty() const {
    return store::RecentDatafiles(m_launcher.ini()).Empty();
}

void SettingsController::BuildLaunchMenu(menu::LaunchMenu& pm) {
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
    menu::BuildLaunchMenu(
        pm, m_sections, settings, m_launcher.bestLinks(),
        [&services] { services.pump.processEvents(); }, &icons, &services.clock);
}

} // namespace varnimo::settings_window
