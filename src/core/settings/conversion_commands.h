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

// Runs a conversion entry on the selected links of any list: the shortcut conversions change
// the links, "Save as *.url file" writes files.
void convertLinks(capture::Conversion conversion, std::vector<model::LinkItem>& items,
                  const ItemSelection& selection, const SettingsOptions& options,
                  LinkFileCommands& linkFiles);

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

private:
    SettingsContext& m_context;
    SettingsDocument& m_document;
    const SettingsOptions& m_options;
    LinkFileCommands& m_linkFiles;
};

} // namespace varnimo::settings
