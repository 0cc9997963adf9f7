#pragma once

#include "core/capture/link_conversions.h"
#include "core/settings/settings_view.h"

#include <vector>

namespace varnimo::settings {

class LinkFileCommands;
class SettingsDocument;
class SettingsOptions;
struct SettingsContext;

// The mark text and where it goes, as the options hold them.
capture::MarkRule markRule(const SettingsOptions& options);

// The conversion entries of the item popup menu: names from file paths, shortcut files to what
// they stand for, web and e-mail links saved as Internet shortcuts.
class ConversionCommands {
public:
    ConversionCommands(SettingsContext& context, SettingsDocument& document,
                       const SettingsOptions& options, LinkFileCommands& linkFiles)
        : m_context(context), m_document(document), m_options(options), m_linkFiles(linkFiles) {}

    // The entries for the selection of the current section's list.
    capture::ConversionMenu entries() const;
    // Runs a chosen entry on the selected items of the current section.
    void convert(capture::Conversion conversion);

    // The same on any list of links with its selection; the selection to show afterwards.
    ItemSelection convertItems(capture::Conversion conversion, std::vector<model::LinkItem>& items,
                               const ItemSelection& selection);

private:
    SettingsContext& m_context;
    SettingsDocument& m_document;
    const SettingsOptions& m_options;
    LinkFileCommands& m_linkFiles;
};

} // namespace varnimo::settings
