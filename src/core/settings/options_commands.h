#pragma once

#include "core/settings/settings_options.h"
#include "core/settings/settings_view.h"

#include <cstddef>
#include <optional>
#include <string>

namespace varnimo::settings {

class CommandTable;
struct SettingsContext;

// The options view and the Parameter menu.
class OptionsCommands {
public:
    OptionsCommands(SettingsContext& context, SettingsOptions& options);
    void registerCommands(CommandTable& commands);

    const OptionValues& values() const;
    static constexpr std::size_t kOptionCount = 11;
    static const char* optionCaption(std::size_t index);
    bool optionChecked(std::size_t index) const;
    // A click on an option's check box that set it to `checked`.
    void clickOption(std::size_t index, bool checked);
    void doubleClickOption(std::size_t index);
    void setLengthItems(int value);
    void setLengthExAcItems(int value);
    void setBestLink(int value);
    // Side of the best menu picture's square for the slider's value.
    static int bestSquareSide(int value);
    void setPosition(int corner); // 1 left top, 2 right top, 3 right bottom, 4 left bottom
    void setMouseButton(int mode);
    void setPictureText(const std::string& text);
    std::string pictureHint() const;
    // The picture dialog and what it chose; the preview to show, if any.
    std::optional<PicturePreview> choosePicture();
    std::optional<PicturePreview> takePicture(std::string path);
    void chooseHotKey();
    // The menu show delay dialog: the keep-on-top timer quiet while it is open.
    void operatingSystemDialog();
    // The dialog's start value (an unreadable delay is reported and counts as 0), and OK.
    int menuDelayStart();
    void menuDelayOk(int milliseconds);
    static std::string menuDelayLabel(int milliseconds) {
        return std::to_string(milliseconds) + " ms";
    }
    // Where the hot key is not the program's to grab (a Wayland session), what holds for it;
    // else why the desktop refused it, if it did. Shown beside the options; `tell` also puts
    // the first in the status bar.
    std::string hotKeyNote() const;
    void setHotKeyNote(std::string note, bool tell);

private:
    SettingsContext& m_context;
    SettingsOptions& m_options;
    std::string m_hotKeyNote;
};

} // namespace varnimo::settings
