/*
 * Carries out the commands on the sections of a settings document: adding, deleting, renaming,
 * retyping, including or excluding, reordering and jumping between them, plus the mouse and key
 * events of the tab strip. registerCommands binds the menu and button commands to the command
 * table; the tab handlers and activateSection are entered directly instead. The shared state is
 * the document's section list, whose currentIndex is empty when no section is current. A command
 * changes the list first, then has the icons loaded where needed, then refreshes the view. Dialogs
 * can let the list change while they are open, so the current section is looked up again after
 * them.
 */
#include "core/settings/section_commands.h"
#include "core/launcher/corner_timers.h"
#include "core/launcher/launcher.h"
#include "core/model/names.h"
#include "core/platform/desktop.h"
#include "core/platform/dialogs.h"
#include "core/settings/command_table.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/text/text_case.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace varnimo::settings {

namespace {

// The order is tied to model::SectionType: an entry's index plus one is the type's number, so
// "files" is 1 and "e-mail" is 4. Reordering the names would make changeType store the wrong type.
constexpr std::array<const char*, 4> kTypeNames{"files", "folder", "websites", "e-mail"};

// Frame 2 of the picture strip, shown 80 by 35, with Yes and No.
constexpr int kDeletePicture = 2;

// Only blanks, carriage returns and line feeds (or nothing at all).
bool blankName(std::string_view value) {
    // A tab is not in the set, so a name made of tabs does not count as blank here.
    return value.find_first_not_of(" \r\n") == std::string_view::npos;
}

} // namespace

SectionCommands::SectionCommands(SettingsContext& context, SettingsDocument& document,
                                 CommandTable& commands)
    : m_context(context), m_document(document), m_commands(commands) {}

// The handlers capture this object, so it must outlive the table's use of them. Commands added
// without a condition deal with an empty list themselves, by returning or beeping.
void SectionCommands::registerCommands(CommandTable& commands) {
    // Reads the list at the moment it is called, so the answer follows sections being added and
    // deleted.
    const auto anySection = [this] { return !m_document.sections().sections.empty(); };
    commands.add(
        Command::SectionNavigator, [this] { sectionNavigator(); }, anySection);
    commands.add(Command::AddSection, [this] { addSection(); });
    commands.add(
        Command::DeleteSection, [this] { deleteSection(); }, anySection);
    commands.add(
        Command::ChangeType, [this] { changeType(); }, anySection);
    commands.add(
        Command::RenameSection, [this] { renameSection(); }, anySection);
    commands.add(
        Command::IncludeExclude, [this] { includeExcludeSection(); }, anySection);
    commands.add(Command::MoveUp, [this] { moveButton(-1); });
    commands.add(Command::MoveDown, [this] { moveButton(+1); });
    commands.add(Command::JumpFirst, [this] { jumpFirst(); });
    commands.add(Command::JumpMiddle, [this] { jumpMiddle(); });
    commands.add(Command::JumpLast, [this] { jumpLast(); });
    commands.add(Command::DeleteAllButton, [this] { deleteAllButton(); });
}

// Asks until the name is free or the user gives up, then appends the section and makes it current.
// Cancelling and a blank name end the same way, with the message cleared and nothing added.
void SectionCommands::addSection() {
    model::SectionList& sections = m_document.sections();
    if (m_context.viewMode != ViewMode::Sections) {
        m_context.beep();
        return;
    }
    if (!model::canAddSection(sections)) {
        m_context.beep();
        m_context.setMessage(model::texts::limitSections());
        m_context.view.refresh();
        return;
    }
    platform::Services& services = m_context.services();
    std::string proposed;
    std::string name;
    std::optional<NewSectionAnswer> answer;
    for (;;) {
        {
            // Afterwards the interval is 60000, or 1000 when the corner window was activated
            // meanwhile: either way it goes back to 1000.
            launcher::KeepOnTopSlowdown quiet(m_context.launcher.view(),
                                              launcher::CornerTimers::kKeepOnTopInterval);
            // The inner block ends the slowdown as soon as the dialog closes, before the answer is
            // checked or any message is shown.
            answer = m_context.view.askNewSection(proposed);
        }
        if (answer)
            name = text::trim(model::oneLineName(answer->name));
        // The missing answer is tested on its own because name may still hold the rejected one
        // from the previous round.
        if (!answer || name.empty()) {
            m_context.setMessage("");
            m_context.view.refresh();
            return;
        }
        // The dialog's edit takes 30 characters; a longer answer must not reach the model.
        name = std::string(text::leftChars(name, model::kMaxSectionName));
        // Looked up after the cut, so the check sees exactly the name that would be stored: two
        // long names that differ only beyond the limit count as the same. The index is reported
        // from one, so a match at index 0 is shown as section 1.
        const std::optional<std::size_t> existing = model::findSection(sections, name);
        if (!existing)
            break;
        services.beeper.beep(platform::BeepKind::Question);
        m_context.setMessage(model::texts::sectionExistsOnAdd(name, *existing + 1));
        m_context.view.refresh();
        // The dialog opens again with the trimmed and shortened name, not with the raw input.
        proposed = name;
    }
    m_context.setMessage("");
    m_document.appendSection({name, answer->type, true, {}});
    // Taken after the append: with three sections before, the new one has index 3. The index must
    // be current before the view is refreshed below.
    const std::size_t added = sections.sections.size() - 1;
    sections.currentIndex = added;
    m_document.iconRefresh(added);
    m_context.itemButtonsVisible = true;
    m_context.setCounters(model::texts::sectionCounter(sections.sections.size()));
    m_context.view.refresh();
}

// Asks first, then removes the current section and chooses its neighbour as the new current one.
void SectionCommands::deleteSection() {
    model::SectionList& sections = m_document.sections();
    const model::Section* current = sections.current();
    if (current == nullptr)
        return;
    platform::Services& services = m_context.services();
    // The name is copied into the text before the dialog opens; the pointer is not used
    // afterwards, since the list may have changed by then.
    const int answer =
        services.dialogs.askWithButtons({.caption = "Warning",
                                         .text = "Delete section:\n\r\n\r" + current->name + "  ?",
                                         .buttons = platform::buttons::kYesNo,
                                         .picture = kDeletePicture,
                                         .pictureSize = {80, 35}});
    // The dialog lets events run: the list may have changed meanwhile.
    if (answer != platform::answers::kYes || !sections.currentIndex)
        return;
    // Copied because currentIndex is rewritten below. Deleting index 2 makes 1 current; deleting
    // index 0 keeps 0, now the section that followed. When the last section goes, the index is
    // cleared so that it never points into an empty list.
    const std::size_t position = *sections.currentIndex;
    m_document.removeSection(position);
    if (sections.sections.empty())
        sections.currentIndex.reset();
    else
        sections.currentIndex = position == 0 ? 0 : position - 1;
    // The tabs lose the section before the new current one loads its icons.
    m_context.view.refresh();
    // Without a section there is nothing for the item buttons to act on, so they are hidden;
    // addSection shows them again.
    if (sections.currentIndex)
        m_document.iconRefresh(*sections.currentIndex);
    else
        m_context.itemButtonsVisible = false;
    m_context.view.refresh();
}

// Repeats the input box until the name is accepted, left unchanged or cancelled. Nothing is
// written to the section before all checks pass.
void SectionCommands::renameSection() {
    model::SectionList& sections = m_document.sections();
    if (m_context.viewMode != ViewMode::Sections || sections.current() == nullptr)
        return;
    platform::Dialogs& dialogs = m_context.services().dialogs;
    // The first box offers the present name; later rounds offer what was typed last, because the
    // member is overwritten after each answer.
    m_lastRenameValue = sections.current()->name;
    for (;;) {
        const std::optional<std::string> typed =
            dialogs.inputBox({.caption = "Rename",
                              .label = "Limit " + std::to_string(model::kMaxSectionName) + " chars",
                              .value = m_lastRenameValue});
        if (!typed)
            return;
        const std::string& value = *typed;
        m_lastRenameValue = value;
        // A name is one line; asked again, the box shows the value as typed.
        const std::string name = model::oneLineName(value);
        // Fetched again in each round, since a pointer taken before the box could refer to a
        // section that is gone.
        model::Section* section = sections.current();
        if (section == nullptr || text::trim(name) == section->name)
            return;
        // The checks look at the value as typed; the section itself counts as existing.
        std::string problem;
        // The first check that fails supplies the message, so a duplicate is reported before a
        // blank or overlong name. A name of exactly kMaxSectionName characters passes.
        if (model::findSection(sections, name))
            problem = model::texts::sectionExistsOnRename(name);
        else if (blankName(value))
            problem = model::texts::sectionNameNotPossible();
        else if (text::charCount(name) > model::kMaxSectionName)
            problem = model::texts::sectionNameTooLong(name);
        if (problem.empty()) {
            section->name = name;
            m_context.view.refresh();
            return;
        }
        // After the error box the loop opens the input box again with the rejected value.
        dialogs.showError(problem);
    }
}

// Works only while the tab strip has the focus; otherwise it returns without a beep or message.
void SectionCommands::changeType() {
    model::SectionList& sections = m_document.sections();
    if (m_context.viewMode != ViewMode::Sections || sections.current() == nullptr ||
        !m_context.view.tabStripHasFocus())
        return;
    // Carries the outcome out of the block, so the view is refreshed after the slowdown has ended.
    bool changed = false;
    {
        launcher::KeepOnTopSlowdown quiet(m_context.launcher.view());
        platform::ListRequest request{.caption = "Modification", .label = "Select new type"};
        request.items.assign(kTypeNames.begin(), kTypeNames.end());
        // Type 0 has no entry: nothing is preselected.
        if (const int type = static_cast<int>(sections.current()->type); type > 0)
            request.selected = static_cast<std::size_t>(type - 1);
        const std::optional<platform::ListAnswer> result =
            m_context.services().dialogs.chooseFromList(request);
        // An answer may come without a chosen entry, and the section may have gone while the list
        // was open; in both cases the type stays as it was.
        if (result && sections.current() != nullptr && result->index &&
            *result->index < kTypeNames.size()) {
            // Reverses the shift used for the preselection: "websites" has index 2 and is stored
            // as type 3.
            sections.current()->type = static_cast<model::SectionType>(*result->index + 1);
            m_document.iconRefresh(*sections.currentIndex);
            changed = true;
        }
    }
    if (changed)
        m_context.view.refresh();
}

// Unlike renaming and moving, this does not depend on the view mode.
void SectionCommands::includeExcludeSection() {
    model::Section* section = m_document.sections().current();
    if (section == nullptr)
        return;
    section->included = !section->included;
    m_context.view.refresh();
}

void SectionCommands::moveButton(int d) {
    // With the focus in the item list the buttons move items.
    if (m_context.view.itemListHasFocus()) {
        // Item moves are not part of this class, so they are run through the command table.
        m_commands.run(d < 0 ? Command::MoveItemsUp : Command::MoveItemsDown);
        return;
    }
    moveSection(d);
}

// Swaps the current section with its neighbour. Just the sign of d counts: the distance is one
// place whatever its size.
void SectionCommands::moveSection(int d) {
    model::SectionList& sections = m_document.sections();
    if (m_context.viewMode != ViewMode::Sections || !sections.currentIndex || d == 0)
        return;
    const std::size_t from = *sections.currentIndex;
    // A current index implies at least one section, so the subtraction cannot wrap below zero.
    const std::size_t last = sections.sections.size() - 1;
    if ((d < 0 && from == 0) || (d > 0 && from == last)) {
        m_context.beep();
        return;
    }
    const std::size_t to = d < 0 ? from - 1 : from + 1;
    m_document.swapSections(from, to);
    // The index follows the moved section: moving index 2 up makes 1 current, so pressing the
    // button again carries the same section further.
    sections.currentIndex = to;
    m_context.view.refresh();
}

void SectionCommands::sectionNavigator() {
    const model::SectionList& sections = m_document.sections();
    if (!sections.currentIndex)
        return;
    std::vector<PopupEntry> entries;
    // Maps menu entries back to list positions, because the current section is left out of the
    // menu. With four sections and index 1 current, entries 0, 1 and 2 stand for positions 0, 2
    // and 3.
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < sections.sections.size(); ++i) {
        if (i == *sections.currentIndex)
            continue;
        const model::Section& s = sections.sections[i];
        entries.push_back({s.name, model::sectionImageIndex(s.type, s.included), true});
        positions.push_back(i);
    }
    const std::optional<std::size_t> chosen = m_context.view.popupMenuAtMouse(entries);
    if (!chosen || *chosen >= positions.size())
        return;
    const std::size_t position = positions[*chosen];
    // The menu is modal: make sure the section is still there.
    if (position >= sections.sections.size())
        return;
    m_document.sections().currentIndex = position;
    m_document.iconRefresh(position);
    m_context.view.refresh();
}

// Does not check the position; the callers derive it from the list size and must keep it in range.
void SectionCommands::jumpTo(std::size_t position) {
    m_document.sections().currentIndex = position;
    m_document.iconRefresh(position);
    m_context.view.refresh();
}

void SectionCommands::jumpFirst() {
    const model::SectionList& sections = m_document.sections();
    // An empty currentIndex compares unequal to any number, so the jump also works when no section
    // is current.
    if (sections.sections.size() > 1 && sections.currentIndex != 0u)
        jumpTo(0);
}

void SectionCommands::jumpMiddle() {
    const model::SectionList& sections = m_document.sections();
    const std::size_t n = sections.sections.size();
    // Three sections give index 1 and four give index 2, the later of the two middle ones. Below
    // three there is no middle to jump to.
    if (n >= 3 && sections.currentIndex != n / 2)
        jumpTo(n / 2);
}

void SectionCommands::jumpLast() {
    const model::SectionList& sections = m_document.sections();
    const std::size_t n = sections.sections.size();
    // The size is tested first, so n - 1 is not evaluated for an empty list, where it would wrap
    // to a huge value.
    if (n >= 2 && sections.currentIndex != n - 1)
        jumpTo(n - 1);
}

void SectionCommands::deleteAllButton() {
    const model::SectionList& sections = m_document.sections();
    if (m_context.viewMode != ViewMode::Sections || sections.sections.empty()) {
        m_context.beep();
        return;
    }
    const model::Section* current = sections.current();
    const bool hasItems = current != nullptr && !current->items.empty();
    // The order matters: the index of the chosen entry decides the action below. Deleting all
    // items is offered greyed out when the current section has none.
    const std::vector<PopupEntry> entries{{"Delete section", 0, true},
                                          {"Delete  all items", 0, hasItems}};
    const std::optional<std::size_t> chosen = m_context.view.popupMenuAtMouse(entries);
    if (!chosen || *chosen >= entries.size() || !entries[*chosen].enabled)
        return;
    if (*chosen == 0)
        deleteSection();
    else
        m_commands.run(Command::DeleteAllItems);
}

void SectionCommands::activateSection(std::size_t position) {
    model::SectionList& sections = m_document.sections();
    // The page control already shows the tab; the model follows, and a section shown for the
    // first time gets its icons, whichever key or click brought it.
    if (position >= sections.sections.size())
        return;
    // Must come before the icon check, which looks at whichever section is current.
    sections.currentIndex = position;
    missingIconsCheck();
}

void SectionCommands::missingIconsCheck() {
    const std::optional<std::size_t> current = m_document.sections().currentIndex;
    if (current && !m_document.iconsLoaded(*current))
        m_document.iconRefresh(*current);
}

// Loads icons on the press but leaves currentIndex alone; activateSection changes it when the page
// control switches.
void SectionCommands::tabMouseDown(std::optional<std::size_t> tab) {
    const model::SectionList& sections = m_document.sections();
    m_context.setMessage("");
    try {
        // A press beside the tabs or on the current tab switches nothing, so just the current
        // section's missing icons are fetched.
        if (!tab || *tab >= sections.sections.size() || sections.currentIndex == *tab) {
            missingIconsCheck();
        } else {
            // Before the page control switches, so the tab opens with its icons.
            m_document.iconRefresh(*tab);
        }
    } catch (...) {
        // Any exception from loading icons ends here as an error box, so the view is still
        // refreshed.
        m_context.services().dialogs.showError("ERROR #3.");
    }
    m_context.view.refresh();
}

void SectionCommands::tabMouseUp() {
    missingIconsCheck();
}

// Acts on release of the key and loads the icons again even if they are already there, unlike the
// mouse handlers.
void SectionCommands::tabKeyUp(platform::Key key) {
    using platform::Key;
    const std::optional<std::size_t> current = m_document.sections().currentIndex;
    // The keys that move between tabs.
    const bool moves = key == Key::Home || key == Key::End || key == Key::Left || key == Key::Up ||
                       key == Key::Right || key == Key::Down;
    if (!moves || !current)
        return;
    m_document.iconRefresh(*current);
}

void SectionCommands::tabDoubleClick() {
    if (m_context.view.tabStripHasFocus())
        renameSection();
}

} // namespace varnimo::settings
