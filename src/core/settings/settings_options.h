#pragma once

#include <cstdint>
#include <string>

namespace varnimo::launcher {
class Launcher;
}

namespace varnimo::settings {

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
    bool readBrowsers = true;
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

// The options the settings window edits, read from and written to Setting.ini through one
// table of keys, and the autorun state, which lives outside the ini.
class SettingsOptions {
public:
    explicit SettingsOptions(launcher::Launcher& launcher) : m_launcher(launcher) {}

    OptionValues& values() { return m_values; }
    const OptionValues& values() const { return m_values; }
    bool autorun() const { return m_autorun; }
    void setAutorun(bool on) { m_autorun = on; }
    // Whether the option differs from what the session holds: only then does Save touch the
    // autostart entry, which may be the desktop's own.
    bool autorunChanged() const { return m_autorun != m_autorunStored; }
    void autorunStored() { m_autorunStored = m_autorun; }

    // At creation: every option but the late ones; the hot key and the executed actions'
    // count take effect at once.
    void readAtStart();
    // Once a datafile is loaded: the item lengths, the mouse button and the autorun state.
    void readLate();
    bool lateOptionsRead() const { return m_lateRead; }
    // Every option, in one batch of the ini; the launcher takes over what it keeps.
    void write();

private:
    launcher::Launcher& m_launcher;
    OptionValues m_values;
    bool m_autorun = false;
    bool m_autorunStored = false;
    bool m_lateRead = false;
};

} // namespace varnimo::settings
