/*
 * Moves links between the current section and two buffers, one for copied links and one for cut
 * links. copy, cut and paste each ask forTextField first and pass the work to the focused field
 * when it says yes; otherwise a current section exists and may be dereferenced. A copy empties the
 * cut buffer and a cut empties the copied one, so at most one of them holds links when a paste
 * starts.
 */
#include "core/settings/clipboard_commands.h"

#include "core/launcher/launcher.h"
#include "core/model/link_services.h"
#include "core/model/names.h"
#include "core/platform/desktop.h"
#include "core/platform/hot_keys.h"
#include "core/platform/services.h"
#include "core/settings/command_table.h"
#include "core/settings/item_commands.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

namespace varnimo::settings {

void ClipboardCommands::registerCommands(CommandTable& commands) {
    // In the options view only the picture field takes text.
    const auto enabled = [this] {
        return m_context.viewMode == ViewMode::Sections ? !m_document.sections().sections.empty()
                                                        : m_context.view.pictureFieldHasFocus();
    };
    // With Ctrl held the copied items join those copied before.
    const auto copyCaption = [this](platform::Modifiers held) -> std::string {
        // An empty string stands for the menu table's own caption, so Ctrl changes the wording
        // when a section is current and no name is being edited.
        const bool copyAndAdd = platform::holds(held, platform::Modifiers::Control) &&
                                m_document.sections().current() != nullptr &&
                                !m_context.view.itemListEditing();
        return copyAndAdd ? "Copy and add" : "";
    };
    commands.add(
        Command::Copy,
        [this](platform::Modifiers held) {
            copy(platform::holds(held, platform::Modifiers::Control));
        },
        enabled, copyCaption);
    // CopyItems has no enabling rule and ignores Ctrl, so its links replace those copied before.
    commands.add(Command::CopyItems, [this] { copy(false); });
    commands.add(
        Command::Cut, [this] { cut(); }, enabled);
    commands.add(
        Command::Paste, [this] { paste(); }, enabled);
}

bool ClipboardCommands::forTextField() const {
    return m_context.viewMode != ViewMode::Sections || m_document.sections().current() == nullptr ||
           m_context.view.itemListEditing();
}

void ClipboardCommands::copy(bool add) {
    if (forTextField()) {
        m_context.view.focusedTextAction(TextAction::Copy);
        return;
    }
    const model::Section& section = *m_document.sections().current();
    const ItemSelection s = m_context.view.itemSelection();
    // An empty selection leaves both buffers alone, so an earlier copy or cut can still be pasted.
    if (s.selected.empty())
        return;
    if (!add)
        m_copied.clear();
    // A pending cut is given up even when adding, or the next paste would take the cut path and
    // empty the copied links afterwards.
    m_cut.clear();
    for (std::size_t p : s.selected)
        if (p < section.items.size())
            m_copied.push_back(section.items[p]);
}

void ClipboardCommands::cut() {
    if (forTextField()) {
        m_context.view.focusedTextAction(TextAction::Cut);
        return;
    }
    model::Section& section = *m_document.sections().current();
    const ItemSelection s = m_context.view.itemSelection();
    std::vector<std::size_t> taken;
    for (std::size_t p : s.selected)
        if (p < section.items.size())
            taken.push_back(p);
    if (!taken.empty()) {
        m_cut.clear();
        // The links are saved before removeItems changes the section, because the positions in
        // taken refer to the list as it stands now.
        for (std::size_t p : taken)
            m_cut.push_back(section.items[p]);
        const ItemSelection after = removeItems(section, taken);
        m_context.setCounters(model::texts::linkCounter(section));
        m_context.view.refresh();
        m_context.view.setItemSelection(after);
    }
    // paste appends the cut links to m_copied, so links left there would be pasted along with
    // them.
    m_copied.clear();
}

void ClipboardCommands::paste() {
    if (forTextField()) {
        m_context.view.focusedTextAction(TextAction::Paste);
        return;
    }
    const bool fromCut = !m_cut.empty();
    // Cut links move into m_copied so that one loop serves both cases; fromCut remembers that the
    // buffer is to be emptied afterwards.
    if (fromCut) {
        m_copied.insert(m_copied.end(), m_cut.begin(), m_cut.end());
        m_cut.clear();
    }
    if (m_copied.empty())
        return;
    const std::size_t position = *m_document.sections().currentIndex;
    model::Section& section = m_document.sections().sections[position];
    const ItemSelection s = m_context.view.itemSelection();
    // Before the selected item, unless it is the last one.
    std::size_t at = section.items.size();
    // With five items and the selection starting at 2, the links go in at 2; with it starting at
    // 4, the last item, they go in at 5, the end.
    if (!s.selected.empty() && s.selected.front() + 1 < section.items.size())
        at = s.selected.front();
    ItemSelection after;
    bool stopped = false;
    // The entry is a copy, so tidying its name leaves the buffer as it was copied.
    for (model::LinkItem entry : m_copied) {
        entry.name = model::oneLineName(entry.name);
        if (!model::canAddLink(section)) {
            showLinksLimit(m_context);
            stopped = true;
            break;
        }
        // Dividers are not looked up, so the same divider can be pasted repeatedly.
        const std::optional<std::size_t> existing =
            model::isDivider(entry) ? std::nullopt : model::findLink(section, entry.link);
        if (!existing) {
            // Moving the position on keeps the buffer's order: A and B pasted at 2 end up at 2 and
            // 3, with the focus on B.
            section.items.insert(section.items.begin() + static_cast<std::ptrdiff_t>(at), entry);
            after.focused = at;
            ++at;
        } else if (askLinkExists(m_context, entry.link, section.items[*existing].name, entry.name,
                                 false)) {
            section.items[*existing].name = entry.name;
        }
    }
    // A cut is pasted once; a paste cut short keeps its entries for another try.
    if (fromCut && !stopped)
        m_copied.clear();
    // A stopped paste comes through here too, as links may have gone in before the limit was met.
    m_document.iconRefresh(position);
    m_context.setCounters(model::texts::linkCounter(section));
    m_context.view.refresh();
    m_context.view.setItemSelection(after);
}

} // namespace varnimo::settings
