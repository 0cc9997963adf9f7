/*
 * Offers the conversions that fit the selected links and carries out the chosen one, in both cases
 * only in the sections view with a current section. A conversion runs inside the document's change
 * recording, which is what makes it undoable. The work goes through a free function that takes any
 * list of links, so it does not depend on the current section.
 */
#include "core/settings/conversion_commands.h"

#include "core/settings/link_file_commands.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/settings/settings_options.h"

namespace varnimo::settings {

capture::MarkRule markRule(const SettingsOptions& options) {
    const OptionValues& values = options.values();
    return {values.mark, model::markInsertFromInt(values.insert)};
}

capture::ConversionMenu ConversionCommands::entries() const {
    const model::Section* section = m_document.sections().current();
    if (section == nullptr || m_context.viewMode != ViewMode::Sections)
        return {};
    return capture::conversionEntries(section->items, m_context.view.itemSelection().selected,
                                      markRule(m_options));
}

void convertLinks(capture::Conversion conversion, std::vector<model::LinkItem>& items,
                  const ItemSelection& selection, const SettingsOptions& options,
                  LinkFileCommands& linkFiles) {
    if (conversion == capture::Conversion::SaveAsUrlFile)
        linkFiles.saveAsUrlFiles(items, selection);
    else
        capture::applyConversion(conversion, items, selection.selected, markRule(options));
}

void ConversionCommands::convert(capture::Conversion conversion) {
    if (m_document.sections().current() == nullptr || m_context.viewMode != ViewMode::Sections)
        return;
    // Copied before the links change, so that the same rows can be selected again afterwards.
    const ItemSelection selection = m_context.view.itemSelection();
    // Started from the popup menu, not through a command: one step of Undo all the same.
    m_document.recordChanges([&] {
        // Dereferencing the index relies on the check above that a current section exists.
        const std::size_t position = *m_document.sections().currentIndex;
        model::Section& section = m_document.sections().sections[position];
        convertLinks(conversion, section.items, selection, m_options, m_linkFiles);
        // Only the conversions that rewrite links ask for new icons.
        if (conversion != capture::Conversion::SaveAsUrlFile)
            m_document.iconRefresh(position);
        m_context.view.refresh();
        // Has to come after the refresh, so that it applies to the rows as redrawn.
        m_context.view.setItemSelection(selection);
    });
}

} // namespace varnimo::settings
