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
constexpr std::uint16_t kYesNo = common::buttons::Yes | common::buttons::No;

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
    const std::optional<std::size_t> current = controller.sections().Current;
    if (current && !controller.iconsLoaded(*current))
        controller.IconRefresh(*current);
}

} // namespace

void SettingsController::AddSection() {
    if (m_viewMode != ViewMode::Sections) {
        beep();
        return;
    }
    if (!store::CanAddSection(m_sections)) {
        beep();
        setMessage(store::texts::LimitSections());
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
            menu::QuietTimer1 quiet(m_launcher.view(), menu::CornerTimers::Timer1Interval);
            answer = m_view.askNewSection(proposed);
        }
        if (answer)
            name = common::Trim(answer->name);
        if (!answer || name.empty()) {
            setMessage("");
            m_view.refresh();
            return;
        }
        // The dialog's edit takes 30 characters; a longer answer must not reach the model.
        name = std::string(common::LeftChars(name, store::kMaxSectionName));
        const std::optional<std::size_t> existing = store::FindSection(m_sections, name);
        if (!existing)
            break;
        services.beeper.beep(platform::BeepKind::Question);
        setMessage(store::texts::SectionExistsOnAdd(name, *existing + 1));
        m_view.refresh();
        proposed = name;
    }
    setMessage("");
    m_sections.Sections.push_back({name, answer->type, true, {}});
    const std::size_t added = m_sections.Sections.size() - 1;
    m_sections.Current = added;
    iconFlags(m_iconsLoaded, m_sections.Sections.size())[added] = false;
    IconRefresh(added);
    m_panel2Visible = true;
    setCounters(store::texts::SectionCounter(m_sections.Sections.size()));
    m_view.refresh();
}

void SettingsController::DeleteSection() {
    const store::Section* current = m_sections.current();
    if (current == nullptr)
        return;
    common::Services& services = m_launcher.services();
    const int answer = services.dialogs.AskWithButtons(
        "Warning", "Delete section:\n\r\n\r" + current->Name + "  ?", kDeletePicture, 80, 35,
        kYesNo);
    // The dialog lets events run: the list may have changed meanwhile.
    if (answer != common::answers::Yes || !m_sections.Current)
        return;
    // The Sections menu and the delete button stay off until the command ends, even by a
    // failure, because the pump below lets other commands run.
    FlagScope deleting(m_deletingSection);
    const std::size_t position = *m_sections.Current;
    m_sections.Sections.erase(m_sections.Sections.begin() + static_cast<std::ptrdiff_t>(position));
    std::vector<bool>& flags = iconFlags(m_iconsLoaded, m_sections.Sections.size() + 1);
    flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(position));
    if (m_sections.Sections.empty())
        m_sections.Current.reset();
    else
        m_sections.Current = position == 0 ? 0 : position - 1;
    m_view.refresh();
    services.pump.processEvents();
    // The pump may have run other commands: look at the list as it is now.
    if (m_sections.Current)
        IconRefresh(*m_sections.Current);
    else
        m_panel2Visible = false;
    m_view.refresh();
}

void SettingsController::RenameSection() {
    if (m_viewMode != ViewMode::Sections || m_sections.current() == nullptr)
        return;
    common::Dialogs& dialogs = m_launcher.services().dialogs;
    m_lastRenameValue = m_sections.current()->Name;
    for (;;) {
        std::string value = m_lastRenameValue;
        if (!dialogs.InputBox("Rename",
                              "Limit " + std::to_string(store::kMaxSectionName) + " chars", value))
            return;
        m_lastRenameValue = value;
        store::Section* section = m_sections.current();
        if (section == nullptr || common::Trim(value) == section->Name)
            return;
        // The checks look at the value as typed; the section itself counts as existing.
        std::string problem;
        if (store::FindSection(m_sections, value))
            problem = store::texts::SectionExistsOnRename(value);
        else if (blankName(value))
            problem = store::texts::SectionNameNotPossible();
        else if (common::CharCount(value) > store::kMaxSectionName)
            problem = store::texts::SectionNameTooLong(value);
        if (problem.empty()) {
            section->Name = value;
            m_view.refresh();
            return;
        }
        dialogs.ShowError(problem);
    }
}

void SettingsController::ChangeType() {
    if (m_viewMode != ViewMode::Sections || m_sections.current() == nullptr ||
        !m_view.tabStripHasFocus())
        return;
    bool changed = false;
    {
        menu::QuietTimer1 quiet(m_launcher.view());
        common::TComboBoxResult result;
        result.Items.assign(kTypeNames.begin(), kTypeNames.end());
        // Type 0 has no entry: nothing is preselected.
        result.ItemIndex =
            static_cast<std::int16_t>(static_cast<int>(m_sections.current()->Type) - 1);
        if (result.ItemIndex >= 0)
            result.Text = result.Items[static_cast<std::size_t>(result.ItemIndex)];
        const bool ok = m_launcher.services().dialogs.ChooseFromList(
            "Modification", "Select new type", result, common::ComboStyle::DropDownList);
        if (ok && m_sections.current() != nullptr && result.ItemIndex >= 0 &&
            result.ItemIndex < static_cast<int>(kTypeNames.size())) {
            m_sections.current()->Type = static_cast<store::SectionType>(result.ItemIndex + 1);
            IconRefresh(*m_sections.Current);
            changed = true;
        }
    }
    if (changed)
        m_view.refresh();
}

void SettingsController::IncludeExcludeSection() {
    store::Section* section = m_sections.current();
    if (section == nullptr)
        return;
    section->Included = !section->Included;
    m_view.refresh();
}

void SettingsController::MoveButton(int d) {
    // With the focus in the item list the buttons move items.
    if (m_view.itemListHasFocus())
        return;
    MoveSection(d);
}

void SettingsController::MoveSection(int d) {
    if (m_viewMode != ViewMode::Sections || !m_sections.Current || d == 0)
        return;
    const std::size_t from = *m_sections.Current;
    const std::size_t last = m_sections.Sections.size() - 1;
    if ((d < 0 && from == 0) || (d > 0 && from == last)) {
        beep();
        return;
    }
    const std::size_t to = d < 0 ? from - 1 : from + 1;
    // Name, type, flag and items travel together, and so do the loaded icons.
    std::swap(m_sections.Sections[from], m_sections.Sections[to]);
    std::vector<bool>& flags = iconFlags(m_iconsLoaded, m_sections.Sections.size());
    const bool moved = flags[from];
    flags[from] = flags[to];
    flags[to] = moved;
    m_sections.Current = to;
    m_view.refresh();
}

void SettingsController::SectionNavigator() {
    if (!m_sections.Current)
        return;
    std::vector<PopupEntry> entries;
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < m_sections.Sections.size(); ++i) {
        if (i == *m_sections.Current)
            continue;
        const store::Section& s = m_sections.Sections[i];
        entries.push_back({s.Name, store::SectionImageIndex(s.Type, s.Included), true});
        positions.push_back(i);
    }
    const std::optional<std::size_t> chosen = m_view.popupMenuAtMouse(entries);
    if (!chosen || *chosen >= positions.size())
        return;
    const std::size_t position = positions[*chosen];
    // The menu is modal: make sure the section is still there.
    if (position >= m_sections.Sections.size())
        return;
    if (m_sections.Current != position)
        ActivateSection(position);
    IconRefresh(position);
    m_view.refresh();
}

void SettingsController::JumpFirst() {
    const std::size_t n = m_sections.Sections.size();
    if (!(n > 1 && m_sections.Current != 0u))
        return;
    ActivateSection(0);
    IconRefresh(0);
    m_view.refresh();
}

void SettingsController::JumpMiddle() {
    const std::size_t n = m_sections.Sections.size();
    if (!(n >= 3 && m_sections.Current != n / 2))
        return;
    ActivateSection(n / 2);
    IconRefresh(n / 2);
    m_view.refresh();
}

void SettingsController::JumpLast() {
    const std::size_t n = m_sections.Sections.size();
    if (!(n >= 2 && m_sections.Current != n - 1))
        return;
    ActivateSection(n - 1);
    IconRefresh(n - 1);
    m_view.refresh();
}

void SettingsController::ActivateSection(std::size_t position) {
    // The page control already shows the tab; only the model follows.
    if (position < m_sections.Sections.size())
        m_sections.Current = position;
}

void SettingsController::TabMouseDown(std::optional<std::size_t> tab) {
    setMessage("");
    try {
        if (!tab || *tab >= m_sections.Sections.size() || m_sections.Current == *tab) {
            missingIconsCheck(*this);
        } else {
            // Before the page control switches, so the tab opens with its icons.
            IconRefresh(*tab);
        }
    } catch (...) {
        m_launcher.services().dialogs.ShowError("ERROR #3.");
    }
    m_view.refresh();
}

void SettingsController::TabMouseUp() {
    missingIconsCheck(*this);
}

void SettingsController::TabKeyUp(unsigned key) {
    if (key < keys::VkEnd || key > keys::VkDown || !m_sections.Current)
        return;
    IconRefresh(*m_sections.Current);
}

void SettingsController::TabDoubleClick() {
    if (m_view.tabStripHasFocus())
        RenameSection();
}

void SettingsController::IconRefresh(std::size_t section) {
    if (section >= m_sections.Sections.size())
        return;
    m_view.refreshItemIcons(section);
    iconFlags(m_iconsLoaded, m_sections.Sections.size())[section] = true;
}

bool SettingsController::iconsLoaded(std::size_t section) const {
    return section < m_sections.Sections.size() && section < m_iconsLoaded.size() &&
           m_iconsLoaded[section];
}

} // namespace varnimo::settings_window
