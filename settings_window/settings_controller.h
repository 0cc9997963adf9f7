#pragma once

#include "store/sections.h"

#include <cstdint>
#include <optional>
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
    int lengthItems = 50;
    int lengthExAcItems = 30;
    int mouseButton = 1;
};

// What the settings window's widgets do for the controller.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    // The open dialog for datafiles, starting at the given file; nothing when cancelled.
    virtual std::optional<std::string> chooseOpenFile(const std::string& start) = 0;
    // The save dialog with a proposed file name; nothing when cancelled.
    virtual std::optional<std::string> chooseSaveFile(const std::string& fileName) = 0;
    virtual void showSplash() = 0;
    virtual void closeSplash() = 0;
    virtual void setInputEnabled(bool enabled) = 0;
    // Progress in the first status panel; nothing removes it.
    virtual void setProgress(std::optional<int> position) = 0;
    virtual void showSectionsView() = 0;
    // Whether the window is on the screen (not parked off it or hidden).
    virtual bool onScreen() const = 0;
    // Caption, panels or sections changed: show them again.
    virtual void refresh() = 0;
};

// A view that does nothing, for a controller that has no window yet.
class NoView : public SettingsView {
public:
    std::optional<std::string> chooseOpenFile(const std::string&) override { return {}; }
    std::optional<std::string> chooseSaveFile(const std::string&) override { return {}; }
    void showSplash() override {}
    void closeSplash() override {}
    void setInputEnabled(bool) override {}
    void setProgress(std::optional<int>) override {}
    void showSectionsView() override {}
    bool onScreen() const override { return false; }
    void refresh() override {}
};

// The settings window's logic: it owns the sections, the current datafile and the option
// values and implements the window's commands; the Qt window only shows them.
class SettingsController {
public:
    SettingsController(menu::Launcher& launcher, SettingsView& view);
    ~SettingsController();
    SettingsController(const SettingsController&) = delete;
    SettingsController& operator=(const SettingsController&) = delete;

    // Creation: reads the options and applies the menu hot key.
    void FormCreate();
    // The show handler: loads the current datafile (or creates the default one).
    void FormShow();
    // Closing: stores the placement when the window is on screen, and the current section.
    void FormCloseQuery(const Bounds& bounds);
    // The placement to apply when the window is brought on screen without a remembered left.
    Bounds StoredBounds(const Bounds& current) const;

    // Rebuilds everything under "GO..." from the sections.
    void BuildLaunchMenu(menu::LaunchMenu& pm);

    // Datafile commands.
    void Save();
    bool SaveAs();
    void Open();
    void OpenRecent(const std::string& path);
    void ReloadCurrent();
    void New();
    std::vector<std::string> RecentMenuEntries() const;
    bool RecentListEmpty() const;

    store::SectionList& sections() { return m_sections; }
    const OptionValues& options() const { return m_options; }
    const std::string& dataFilePath() const { return m_dataFilePath; }
    std::string caption() const { return "Varnimo - " + m_dataFilePath; }
    const std::string& messagePanel() const { return m_messagePanel; }
    const std::string& countersPanel() const { return m_countersPanel; }
    const std::string& firstPanel() const { return m_firstPanel; }

private:
    void ReadSettings();
    void ReadLateSettings();
    void WriteSettings();
    void LoadAtStartup();
    void CreateDefaultDatafile();
    // Reads a datafile into the emptied list. False when it could not be read at all.
    bool ReadInto(const std::string& path);
    // Open's steps 2 to 4; false when the file was not taken.
    bool OpenPath(const std::string& path, bool fromDialog);
    bool WriteTo(const std::string& path);
    void StoreCurrentSection();
    void RestoreCurrentSection();
    void setMessage(std::string text);
    void setCounters(std::string text);

    menu::Launcher& m_launcher;
    SettingsView& m_view;
    store::SectionList m_sections;
    OptionValues m_options;
    std::string m_dataFilePath;
    std::string m_messagePanel;
    std::string m_countersPanel;
    std::string m_firstPanel = "Setting";
};

} // namespace varnimo::settings_window
