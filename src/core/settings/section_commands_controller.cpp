#include "core/launcher/corner_timers.h"
#include "core/launcher/launcher.h"
#include "core/platform/desktop.h"
#include "core/platform/dialogs.h"
#include "core/platform/hot_keys.h"
#include "core/settings/settings_controller.h"
#include "core/text/text_case.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace varnimo::settings_window {

namespace keys = platform::keys;

namespace {

constexpr std::array<const char*, 4> kTypeNames{"files", "folder", "websites", "e-mail"};

// Frame 2 of the picture strip, shown 80 by 35, with Yes and No.
constexpr int kDeletePicture = 2;
constexpr std::uint16_t kYesNo = common::buttons::kYes | common::buttons::kNo;

// Only blanks, carriage returns and line feeds (or nothing at all).
bool blankName(std::string_view value) {
    return value.find_first_not_of(" \r\n") == std::string_view::npos;
}

// Keeps the icon flags as long as the sections; new entries have no icons yet.
std::vector<bool>& iconFlags(std::vector<bool>& flags, std::size_t sections) {
    flags.resize(sections, false);
    return flags;
}

// Resets a flag when the command ends, also when it ends by an exception.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// The current section's item list gets its icons when it has none yet.
void missingIconsCheck(SettingsController& controller) {
    const std::optional<std::size_t> current = controller.sections().currentIndex;
    if (current && !controller.iconsLoaded(*current))
        controller.iconRefresh(*current);
}

} // namespace

void SettingsController::addSection() {
    if (m_viewMode != ViewMode::Sections) {
        beep();
        return;
    }
    if (!store::canAddSection(m_sections)) {
        beep();
        setMessage(store::texts::limitSections());
        m_view.refresh();
        return;
    }
    common::Services& services = m_launcher.services();
    std::string proposed;
    std::string name;
    std::optional<NewSectionAnswer> answer;
    for (;;) {
        {
            // Afterwards the interval is 60000, or 1000 when the corner window was activated
            // meanwhile: either way it goes back to 1000.
            menu::KeepOnTopSlowdown quiet(m_launcher.view(),
                                          menu::CornerTimers::kKeepOnTopInterval);
            answer = m_view.askNewSection(proposed);
        }
        if (answer)
            name = common::trim(answer->name);
        if (!answer || name.empty()) {
            setMessage("");
            m_view.refresh();
            return;
        }
        // The dialog's edit takes 30 characters; a longer answer must not reach the model.
        name = std::string(common::leftChars(name, store::kMaxSectionName));
        const std::optional<std::size_t> existing = store::findSection(m_sections, name);
        if (!existing)
            break;
        services.beeper.beep(platform::BeepKind::Question);
        setMessage(store::texts::sectionExistsOnAdd(name, *existing + 1));
        m_view.refresh();
        proposed = name;
    }
    setMessage("");
    m_sections.sections.push_back({name, answer->type, true, {}});
    const std::size_t added = m_sections.sections.size() - 1;
    m_sections.currentIndex = added;
    iconFlags(m_iconsLoaded, m_sections.sections.size())[added] = false;
    iconRefresh(added);
    m_itemButtonsVisible = true;
    setCounters(store::texts::sectionCounter(m_sections.sections.size()));
    m_view.refresh();
}

void SettingsController::deleteSection() {
    const store::Section* current = m_sections.current();
    if (current == nullptr)
        return;
    common::Services& services = m_launcher.services();
    const int answer = services.dialogs.askWithButtons(
        "Warning", "Delete section:\n\r\n\r" + current->name + "  ?", kDeletePicture, 80, 35,
        kYesNo);
    // The dialog lets events run: the list may have changed meanwhile.
    if (answer != common::answers::kYes || !m_sections.currentIndex)
        return;
    // The Sections menu and the delete button stay off until the command ends, even by a
    // failure, because the pump below lets other commands run.
    FlagScope deleting(m_deletingSection);
    const std::size_t position = *m_sections.currentIndex;
    m_sections.sections.erase(m_sections.sections.begin() + static_cast<std::ptrdiff_t>(position));
    std::vector<bool>& flags = iconFlags(m_iconsLoaded, m_sections.sections.size() + 1);
    flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(position));
    if (m_sections.sections.empty())
        m_sections.currentIndex.reset();
    else
        m_sections.currentIndex = position == 0 ? 0 : position - 1;
    m_view.refresh();
    services.pump.processEvents();
    // The pump may have run other commands: look at the list as it is now.
    if (m_sections.currentIndex)
        iconRefresh(*m_sections.currentIndex);
    else
        m_itemButtonsVisible = false;
    m_view.refresh();
}

void SettingsController::renameSection() {
    if (m_viewMode != ViewMode::Sections || m_sections.current() == nullptr)
        return;
    common::Dialogs& dialogs = m_launcher.services().dialogs;
    m_lastRenameValue = m_sections.current()->name;
    for (;;) {
        std::string value = m_lastRenameValue;
        if (!dialogs.inputBox("Rename",
                              "Limit " + std::to_string(store::kMaxSectionName) + " chars", value))
            return;
        m_lastRenameValue = value;
        store::Section* section = m_sections.current();
        if (section == nullptr || common::trim(value) == section->name)
            return;
        // The checks look at the value as typed; the section itself counts as existing.
        std::string problem;
        if (store::findSection(m_sections, value))
            problem = store::texts::sectionExistsOnRename(value);
        else if (blankName(value))
            problem = store::texts::sectionNameNotPossible();
        else if (common::charCount(value) > store::kMaxSectionName)
            problem = store::texts::sectionNameTooLong(value);
        if (problem.empty()) {
            section->name = value;
            m_view.refresh();
            return;
        }
        dialogs.showError(problem);
    }
}

void SettingsController::changeType() {
    if (m_viewMode != ViewMode::Sections || m_sections.current() == nullptr ||
        !m_view.tabStripHasFocus())
        return;
    bool changed = false;
    {
        menu::KeepOnTopSlowdown quiet(m_launcher.view());
        common::ListChoice result;
        result.items.assign(kTypeNames.begin(), kTypeNames.end());
        // Type 0 has no entry: nothing is preselected.
        result.itemIndex =
            static_cast<std::int16_t>(static_cast<int>(m_sections.current()->type) - 1);
        if (result.itemIndex >= 0)
            result.text = result.items[static_cast<std::size_t>(result.itemIndex)];
        const bool ok = m_launcher.services().dialogs.chooseFromList(
            "Modification", "Select new type", result, common::ComboStyle::DropDownList);
        if (ok && m_sections.current() != nullptr && result.itemIndex >= 0 &&
            result.itemIndex < static_cast<int>(kTypeNames.size())) {
            m_sections.current()->type = static_cast<store::SectionType>(result.itemIndex + 1);
            iconRefresh(*m_sections.currentIndex);
            changed = true;
        }
    }
    if (changed)
        m_view.refresh();
}

void SettingsController::includeExcludeSection() {
    store::Section* section = m_sections.current();
    if (section == nullptr)
        return;
    section->included = !section->included;
    m_view.refresh();
}

void SettingsController::moveButton(int d) {
    // With the focus in the item list the buttons move items.
    if (m_view.itemListHasFocus())
        return;
    moveSection(d);
}

void SettingsController::moveSection(int d) {
    if (m_viewMode != ViewMode::Sections || !m_sections.currentIndex || d == 0)
        return;
    const std::size_t from = *m_sections.currentIndex;
    const std::size_t last = m_sections.sections.size() - 1;
    if ((d < 0 && from == 0) || (d > 0 && from == last)) {
        beep();
        return;
    }
    const std::size_t to = d < 0 ? from - 1 : from + 1;
    // Name, type, flag and items travel together, and so do the loaded icons.
    std::swap(m_sections.sections[from], m_sections.sections[to]);
    std::vector<bool>& flags = iconFlags(m_iconsLoaded, m_sections.sections.size());
    const bool moved = flags[from];
    flags[from] = flags[to];
    flags[to] = moved;
    m_sections.currentIndex = to;
    m_view.refresh();
}

void SettingsController::sectionNavigator() {
    if (!m_sections.currentIndex)
        return;
    std::vector<PopupEntry> entries;
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < m_sections.sections.size(); ++i) {
        if (i == *m_sections.currentIndex)
            continue;
        const store::Section& s = m_sections.sections[i];
        entries.push_back({s.name, store::sectionImageIndex(s.type, s.included), true});
        positions.push_back(i);
    }
    const std::optional<std::size_t> chosen = m_view.popupMenuAtMouse(entries);
    if (!chosen || *chosen >= positions.size())
        return;
    const std::size_t position = positions[*chosen];
    // The menu is modal: make sure the section is still there.
    if (position >= m_sections.sections.size())
        return;
    if (m_sections.currentIndex != position)
        activateSection(position);
    iconRefresh(position);
    m_view.refresh();
}

void SettingsController::jumpFirst() {
    const std::size_t n = m_sections.sections.size();
    if (!(n > 1 && m_sections.currentIndex != 0u))
        return;
    activateSection(0);
    iconRefresh(0);
    m_view.refresh();
}

void SettingsController::jumpMiddle() {
    const std::size_t n = m_sections.sections.size();
    if (!(n >= 3 && m_sections.currentIndex != n / 2))
        return;
    activateSection(n / 2);
    iconRefresh(n / 2);
    m_view.refresh();
}

void SettingsController::jumpLast() {
    const std::size_t n = m_sections.sections.size();
    if (!(n >= 2 && m_sections.currentIndex != n - 1))
        return;
    activateSection(n - 1);
    iconRefresh(n - 1);
    m_view.refresh();
}

void SettingsController::activateSection(std::size_t position) {
    // The page control already shows the tab; only the model follows.
    if (position < m_sections.sections.size())
        m_sections.currentIndex = position;
}

void SettingsController::tabMouseDown(std::optional<std::size_t> tab) {
    setMessage("");
    try {
        if (!tab || *tab >= m_sections.sections.size() || m_sections.currentIndex == *tab) {
            missingIconsCheck(*this);
        } else {
            // Before the page control switches, so the tab opens with its icons.
            iconRefresh(*tab);
        }
    } catch (...) {
        m_launcher.services().dialogs.showError("ERROR #3.");
    }
    m_view.refresh();
}

void SettingsController::tabMouseUp() {
    missingIconsCheck(*this);
}

void SettingsController::tabKeyUp(unsigned key) {
    if (key < keys::kVkEnd || key > keys::kVkDown || !m_sections.currentIndex)
        return;
    iconRefresh(*m_sections.currentIndex);
}

void SettingsController::tabDoubleClick() {
    if (m_view.tabStripHasFocus())
        renameSection();
}

void SettingsController::iconRefresh(std::size_t section) {
    if (section >= m_sections.sections.size())
        return;
    m_view.refreshItemIcons(section);
    iconFlags(m_iconsLoaded, m_sections.sections.size())[section] = true;
}

bool SettingsController::iconsLoaded(std::size_t section) const {
    return section < m_sections.sections.size() && section < m_iconsLoaded.size() &&
           m_iconsLoaded[section];
}

} // namespace varnimo::settings_window
