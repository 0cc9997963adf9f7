/*
 * Works on a private list of links that is held as a model::Section, so the helpers for section
 * items, moveItemsInto and removeItems, serve it as well. The window passes its selection into
 * each operation and shows the one it gets back; no selection is stored here. Only moveIn changes
 * the document's sections, and it does so inside recordChanges; deleting, marking and renaming
 * touch the private list alone.
 */
#include "core/settings/link_list_commands.h"

#include "core/model/marks.h"
#include "core/settings/conversion_commands.h"
#include "core/settings/link_file_commands.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"

namespace varnimo::settings {

LinkListCommands::LinkListCommands(SettingsContext& context, SettingsDocument& document,
                                   LinkFileCommands& linkFiles, const SettingsOptions& options,
                                   std::vector<model::LinkItem> items)
    : m_context(context), m_document(document), m_linkFiles(linkFiles), m_options(options) {
    m_list.name = "New links";
    m_list.items = std::move(items);
}

ItemPopupStates LinkListCommands::popupStates(const ItemSelection& selection) const {
    ItemPopupStates states;
    const model::SectionList& sections = m_document.sections();
    // These two depend on the list only, so they are set before the early return for an empty
    // selection.
    states.deleteAll = states.selectAll = !m_list.items.empty();
    if (selection.selected.empty())
        return states;
    states.deleteItems = states.saveInLinkFile = states.mark = true;
    states.moveIn = !sections.sections.empty();
    // Entry and target are added together to keep the two vectors parallel. No section is left out
    // here, so each target equals its entry's place in the submenu.
    for (std::size_t i = 0; i < sections.sections.size(); ++i) {
        const model::Section& target = sections.sections[i];
        states.moveInEntries.push_back(
            {target.name, model::sectionImageIndex(target.type, target.included), true});
        states.moveInTargets.push_back(i);
    }
    return states;
}

capture::ConversionMenu LinkListCommands::conversionEntries(const ItemSelection& selection) const {
    return capture::conversionEntries(m_list.items, selection.selected, markRule(m_options));
}

ItemSelection LinkListCommands::moveIn(std::size_t section, const ItemSelection& selection) {
    // Stays the answer when `section` is out of range. The lambda writes to this local by
    // reference, so it has to run before recordChanges returns.
    ItemSelection left = selection;
    m_document.recordChanges([&] {
        model::SectionList& sections = m_document.sections();
        if (section >= sections.sections.size())
            return;
        left =
            moveItemsInto(m_context, m_list, selection.selected, sections.sections[section]).left;
        // iconRefresh is needed only when the links landed in the current section; for other
        // targets the general refresh below is enough.
        if (sections.currentIndex == section)
            m_document.iconRefresh(section);
        m_context.view.refresh();
    });
    return left;
}

// Drops positions past the end but does not sort: removeItems expects ascending positions, so the
// selection must already be in that order.
ItemSelection LinkListCommands::deleteSelected(const ItemSelection& selection) {
    std::vector<std::size_t> positions;
    for (std::size_t p : selection.selected)
        if (p < m_list.items.size())
            positions.push_back(p);
    return removeItems(m_list, positions);
}

ItemSelection LinkListCommands::deleteAll() {
    m_list.items.clear();
    return {};
}

// The focus goes to the first item; for an empty list it keeps its default, since there is no
// position 0 to point at.
ItemSelection LinkListCommands::selectAll() const {
    ItemSelection all;
    for (std::size_t i = 0; i < m_list.items.size(); ++i)
        all.selected.push_back(i);
    if (!all.selected.empty())
        all.focused = 0;
    return all;
}

// Without a mark text nothing changes. Dividers in the selection are skipped, and names are
// changed in place, so the same positions remain valid for the returned selection.
ItemSelection LinkListCommands::mark(const ItemSelection& selection) {
    const capture::MarkRule rule = markRule(m_options);
    if (rule.text.empty())
        return selection;
    for (std::size_t p : selection.selected)
        if (p < m_list.items.size() && !model::isDivider(m_list.items[p]))
            m_list.items[p].name = model::addMark(m_list.items[p].name, rule.text, rule.insert);
    return selection;
}

ItemSelection LinkListCommands::convert(capture::Conversion conversion,
                                        const ItemSelection& selection) {
    convertLinks(conversion, m_list.items, selection, m_options, m_linkFiles);
    return selection;
}

void LinkListCommands::saveInLinkFile(const ItemSelection& selection) {
    m_linkFiles.exportLinkFile(m_list.items, selection);
}

// A position past the end is ignored. Only the name changes, the link stays.
void LinkListCommands::rename(std::size_t position, const std::string& name) {
    if (position < m_list.items.size())
        m_list.items[position].name = name;
}

} // namespace varnimo::settings
