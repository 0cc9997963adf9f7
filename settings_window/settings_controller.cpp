/*
 * Loads the stored options into m_options, registers the controller with the launcher, and stores
 * the placement and current section on close. Reading has two steps: FormCreate takes most values
 * and passes the hot key and remember count on at once, and FormShow takes the rest. The launcher
 * is held by reference and must outlive the controller, whose destructor still calls it.
 */
#include "settings_window/settings_controller.h"

#include "menu/launcher.h"
#include "store/options.h"

namespace varnimo::settings_window {

namespace opt = store::options;

SettingsController::SettingsController(menu::Launcher& launcher) : m_launcher(launcher) {
    m_launcher.setSettings(this);
}

SettingsController::~SettingsController() {
    // Clears the pointer only while it still names this controller, so one registered later is not
    // unset here.
    if (m_launcher.settings() == this)
        m_launcher.setSettings(nullptr);
}

void SettingsController::FormCreate() { ReadSettings(); }

void SettingsController::FormShow() { ReadLateSettings(); }

void SettingsController::ReadSettings() {
    const store::IniFile& ini = m_launcher.ini();
    OptionValues& o = m_options;
    o.imagePath = opt::Read(ini, opt::ImagePath);
    o.dataFilePath = opt::Read(ini, opt::DataFilePath);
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
    // Both hot key values must be read before this call, or the launcher would get the old
    // contents of m_options.
    m_launcher.SetMenuHotKey(o.hotKey, o.hotKeySelect);
    // The cast keeps the low 16 bits: a value of 65541 would become 5.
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

// Until this has run, the three fields hold the defaults of OptionValues.
void SettingsController::ReadLateSettings() {
    const store::IniFile& ini = m_launcher.ini();
    m_options.lengthItems = opt::Read(ini, opt::LengthItems);
    m_options.lengthExAcItems = opt::Read(ini, opt::LengthExAcItems);
    m_options.mouseButton = opt::Read(ini, opt::MouseButton);
}

void SettingsController::FormCloseQuery(const Bounds& bounds) {
    store::IniFile& ini = m_launcher.ini();
    // Lives to the end of the function, so it spans all the writes below.
    store::IniFile::Batch batch(ini);
    // A small overhang to the left is still stored. A 640 wide window parked at -650 is not, so
    // the earlier placement survives.
    if (bounds.left >= -5) {
        opt::WritePlacement(ini, {bounds.left, bounds.top, bounds.width, bounds.height});
    }
    const store::Section* current = m_sections.current();
    // With no current section an empty caption replaces the stored one.
    opt::Write(ini, opt::SecActiveCaption, current != nullptr ? current->Name : std::string());
    opt::Write(ini, opt::SecActiveType, 0);
}

Bounds SettingsController::StoredBounds(const Bounds& current) const {
    const auto p = opt::ReadPlacement(m_launcher.ini(), current.left, current.top, current.width,
                                      current.height);
    return {p.left, p.top, p.width, p.height};
}

void SettingsController::BuildLaunchMenu(menu::LaunchMenu& pm) {
    pm.go().Items.clear();
    // Comes after the clear, so it works on the emptied list.
    pm.updateGoEnabled();
}

} // namespace varnimo::settings_window
