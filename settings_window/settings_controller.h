#pragma once

#include "store/sections.h"

#include <cstdint>
#include <string>

namespace varnimo::menu {
class Launcher;
class LaunchMenu;
} // namespace varnimo::menu

namespace varnimo::settings_window {

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Bounds&) const = default;
};

// The working values of the options view between two saves.
struct OptionValues {
    bool filterTitle = false;
    bool menuNotSorted = false;
    bool addExecuted = true;
    bool searchSystems = true;
    bool quickStart = false;
    bool newCharset = false;
    bool hotKey = true;
    bool editNameUrl = true;
    bool splashVisible = true;
    int hotKeySelect = 0;
    std::uint16_t addRemember = 5;
    int bestLink = 50;
    std::string mark;
    int insert = 0;
    bool positionLeftTop = true;
    bool positionLeftBottom = false;
    bool positionRightBottom = false;
    bool positionRightTop = false;
    std::string imagePath;
    std::string dataFilePath;
    int lengthItems = 50;
    int lengthExAcItems = 30;
    int mouseButton = 1;
};

// The settings window's logic: it owns the sections and the option values and implements
// the window's commands; the Qt window only shows them.
class SettingsController {
public:
    explicit SettingsController(menu::Launcher& launcher);
    ~SettingsController();
    SettingsController(const SettingsController&) = delete;
    SettingsController& operator=(const SettingsController&) = delete;

    // Creation: reads the options and applies the menu hot key.
    void FormCreate();
    // The show handler: after the datafile is in, the options read late.
    void FormShow();
    // Closing: stores the placement when the window is on screen, and the current section.
    void FormCloseQuery(const Bounds& bounds);
    // The placement to apply when the window is brought on screen without a remembered left.
    Bounds StoredBounds(const Bounds& current) const;

    // Rebuilds everything under "GO..." from the sections.
    void BuildLaunchMenu(menu::LaunchMenu& pm);

    store::SectionList& sections() { return m_sections; }
    const OptionValues& options() const { return m_options; }

private:
    void ReadSettings();
    void ReadLateSettings();

    menu::Launcher& m_launcher;
    store::SectionList m_sections;
    OptionValues m_options;
};

} // namespace varnimo::settings_window
