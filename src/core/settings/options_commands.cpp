#include "core/settings/options_commands.h"
#include "core/settings/command_table.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_options.h"

#include "core/launcher/corner_timers.h"
#include "core/launcher/launcher.h"
#include "core/model/names.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"

#include <cmath>
#include <filesystem>
#include <utility>

namespace varnimo::settings {

namespace opt = storage::options;

namespace {

enum Option : std::size_t {
    Autorun,
    FilterTitle,
    MenuNotSorted,
    AddExecuted,
    SearchSystems,
    QuickStart,
    NewCharset,
    HotKey,
    EditNameUrl,
    SplashVisible,
    ReadBrowsers,
};

constexpr const char* kOptionCaptions[OptionsCommands::kOptionCount] = {
    "Autorun",
    "Filter title",
    "Menu not sorted",
    "Add executed action",
    "Search systems",
    "Quick start setting",
    "New charset (html file)",
    "Hot key",
    "Editing added link",
    "Visible window Splash ",
    "Read addresses from browsers",
};

// Longest side, in pixels, of a picture that is previewed unscaled.
constexpr int kPreviewSize = 24;

} // namespace

OptionsCommands::OptionsCommands(SettingsContext& context, SettingsOptions& options)
    : m_context(context), m_options(options) {}

void OptionsCommands::registerCommands(CommandTable& commands) {
    commands.add(Command::OperatingSystem, [this] { operatingSystemDialog(); });
    // The search systems editor.
}

const OptionValues& OptionsCommands::values() const {
    return m_options.values();
}

const char* OptionsCommands::optionCaption(std::size_t index) {
    // An index past the end gives an empty string, so the result is never null.
    return index < kOptionCount ? kOptionCaptions[index] : "";
}

bool OptionsCommands::optionChecked(std::size_t index) const {
    const OptionValues& o = m_options.values();
    switch (index) {
    case Autorun:
        return m_options.autorun();
    case FilterTitle:
        return o.filterTitle;
    case MenuNotSorted:
        return o.menuNotSorted;
    case AddExecuted:
        return o.addExecuted;
    case SearchSystems:
        return o.searchSystems;
    case QuickStart:
        return o.quickStart;
    case NewCharset:
        return o.newCharset;
    case HotKey:
        return o.hotKey;
    case EditNameUrl:
        return o.editNameUrl;
    case SplashVisible:
        return o.splashVisible;
    case ReadBrowsers:
        return o.readBrowsers;
    default:
        return false;
    }
}

void OptionsCommands::clickOption(std::size_t index, bool checked) {
    OptionValues& o = m_options.values();
    switch (index) {
    case Autorun:
        m_options.setAutorun(checked);
        break;
    case FilterTitle:
        o.filterTitle = checked;
        break;
    case MenuNotSorted:
        o.menuNotSorted = checked;
        break;
    case AddExecuted:
        o.addExecuted = checked;
        break;
    case SearchSystems:
        o.searchSystems = checked;
        break;
    case QuickStart:
        o.quickStart = checked;
        break;
    case NewCharset:
        o.newCharset = checked;
        break;
    case HotKey:
        o.hotKey = checked;
        break;
    case EditNameUrl:
        o.editNameUrl = checked;
        break;
    case SplashVisible:
        o.splashVisible = checked;
        break;
    case ReadBrowsers:
        o.readBrowsers = checked;
        break;
    default:
        return;
    }
    m_context.setMessage(index == QuickStart && checked ? " Is not recommended use" : "");
    m_context.view.refresh();
    if (checked && (index == AddExecuted || index == HotKey))
        doubleClickOption(index);
}

void OptionsCommands::doubleClickOption(std::size_t index) {
    platform::Dialogs& dialogs = m_context.services().dialogs;
    storage::IniFile& ini = m_context.launcher.ini();
    switch (index) {
    case FilterTitle: {
        if (const std::optional<std::string> text =
                dialogs.inputBox({.caption = "Filter title",
                                  .label = "Will Enter a text of filter through comma",
                                  .value = opt::read(ini, opt::kFilterTitleText)}))
            opt::write(ini, opt::kFilterTitleText, *text);
        break;
    }
    case AddExecuted: {
        if (const std::optional<std::uint16_t> remember =
                dialogs.inputNumber({.caption = "Add executeded actions",
                                     .label = "Remember (1..25)",
                                     .initialText = std::to_string(m_options.values().addRemember),
                                     .minimum = 1,
                                     .maximum = 25}))
            m_options.values().addRemember = *remember;
        break;
    }
    case NewCharset: {
        if (const std::optional<std::string> charset = dialogs.inputBox(
                {.caption = "Charset", .label = "Enter", .value = opt::read(ini, opt::kCharset)}))
            opt::write(ini, opt::kCharset, *charset);
        break;
    }
    case HotKey:
        chooseHotKey();
        break;
    default:
        break;
    }
    m_context.view.refresh();
}

void OptionsCommands::chooseHotKey() {
    platform::ListRequest request{.caption = "Hot key", .label = "Select..."};
    for (int i = 0; i < launcher::kMenuHotKeyChoices; ++i)
        request.items.push_back(platform::toText(launcher::menuHotKeyChord(i)));
    if (const int stored = m_options.values().hotKeySelect; stored >= 0)
        request.selected = static_cast<std::size_t>(stored);
    const std::optional<platform::ListAnswer> choice =
        m_context.services().dialogs.chooseFromList(request);
    // Held until Save writes it.
    if (choice && choice->index && *choice->index < request.items.size())
        m_options.values().hotKeySelect = static_cast<int>(*choice->index);
}

std::string OptionsCommands::hotKeyNote() const {
    if (!m_hotKeyNote.empty())
        return m_hotKeyNote;
    return m_context.launcher.menuHotKeyRefusal();
}

void OptionsCommands::setHotKeyNote(std::string note, bool tell) {
    m_hotKeyNote = std::move(note);
    // The note is kept either way; `tell` only decides whether the status bar shows it now.
    if (tell)
        m_context.setMessage(m_hotKeyNote);
    m_context.view.refresh();
}

void OptionsCommands::setLengthItems(int value) {
    m_options.values().lengthItems = value;
}
void OptionsCommands::setLengthExAcItems(int value) {
    m_options.values().lengthExAcItems = value;
}
void OptionsCommands::setBestLink(int value) {
    m_options.values().bestLink = value;
}

int OptionsCommands::bestSquareSide(int value) {
    // Keeps zero out of the division below. For other values the side is 525 divided by the value:
    // 75 gives 7, 30 gives 17.5 and so 18, 50 gives 10.5 and so 10.
    if (value <= 0)
        return 0;
    // Ties go to the even side, as the original rounding did (17.5 gives 18, 10.5 gives 10).
    return static_cast<int>(std::nearbyint(75.0 * 7.0 / value));
}

void OptionsCommands::setPosition(int corner) {
    // One number sets all four flags, so at most one is on; a corner outside 1 to 4 turns them all
    // off.
    OptionValues& o = m_options.values();
    o.positionLeftTop = corner == 1;
    o.positionRightTop = corner == 2;
    o.positionRightBottom = corner == 3;
    o.positionLeftBottom = corner == 4;
}

void OptionsCommands::setMouseButton(int mode) {
    m_options.values().mouseButton = mode;
}

void OptionsCommands::setPictureText(const std::string& text) {
    m_options.values().imagePath = text;
}

std::string OptionsCommands::pictureHint() const {
    return "File path:\n\r" + m_options.values().imagePath;
}

std::optional<PicturePreview> OptionsCommands::choosePicture() {
    std::optional<std::string> chosen =
        m_context.view.choosePictureFile(m_options.values().imagePath);
    // A cancelled dialog leaves the stored path untouched.
    if (!chosen)
        return std::nullopt;
    return takePicture(*chosen);
}

std::optional<PicturePreview> OptionsCommands::takePicture(std::string path) {
    // Strips one pair of enclosing quotes. The length check matters for a lone quote, which is
    // both first and last character and would make size() - 2 wrap around.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    // Stored before the checks, so a path that fails them still stays in the options; only the
    // preview is withheld.
    m_options.values().imagePath = path;
    std::error_code ec;
    // The overload with an error code reports an inaccessible path as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        m_context.setMessage("File not exists[" + path + "]");
        m_context.view.refresh();
        return std::nullopt;
    }
    if (!text::sameText(std::string(model::extensionOf(path)), ".bmp")) {
        m_context.setMessage("File extension is not Bitmap.");
        m_context.view.refresh();
        return std::nullopt;
    }
    const std::optional<std::pair<int, int>> size = m_context.view.pictureSize(path);
    if (!size) {
        m_context.setMessage("File is not a readable Bitmap.");
        m_context.view.refresh();
        return std::nullopt;
    }
    // One side over the limit is enough: 32x16 counts as scaled, 24x24 does not. A scaled picture
    // is still accepted, with the limit shown as a message.
    const bool scaled = size->first > kPreviewSize || size->second > kPreviewSize;
    m_context.setMessage(scaled ? "Limit: 24x24 pixels." : "");
    m_context.view.refresh();
    return PicturePreview{path, scaled};
}

void OptionsCommands::operatingSystemDialog() {
    launcher::KeepOnTopSlowdown quiet(m_context.launcher.view(),
                                      launcher::CornerTimers::kKeepOnTopInterval);
    m_context.view.runMenuDelayDialog();
}

int OptionsCommands::menuDelayStart() {
    platform::Services& services = m_context.services();
    const std::optional<std::string> text = services.system.readMenuShowDelay();
    if (!text) {
        services.dialogs.showError("Failed to get data...");
        return 0;
    }
    try {
        return std::stoi(*text);
    } catch (...) {
        return 0;
    }
}

void OptionsCommands::menuDelayOk(int milliseconds) {
    m_context.services().system.writeMenuShowDelay(milliseconds);
}

} // namespace varnimo::settings
