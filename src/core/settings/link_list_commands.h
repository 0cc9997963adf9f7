#pragma once

#include "core/capture/link_conversions.h"
#include "core/settings/item_commands.h"
#include "core/settings/settings_view.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varnimo::settings {

class LinkFileCommands;
class SettingsOptions;
class SettingsDocument;
struct SettingsContext;

// The link list window: imported links waiting to be moved into sections. Its item popup menu
// works on this list; what is still in it when the window closes is dropped.
class LinkListCommands {
public:
    LinkListCommands(SettingsContext& context, SettingsDocument& document,
                     LinkFileCommands& linkFiles, const SettingsOptions& options,
                     std::vector<model::LinkItem> items);

    const std::vector<model::LinkItem>& items() const { return m_list.items; }

    // What the popup menu offers for the selection: "Move in" lists every section.
    ItemPopupStates popupStates(const ItemSelection& selection) const;
    capture::ConversionMenu conversionEntries(const ItemSelection& selection) const;

    // Each returns the selection to show afterwards.
    ItemSelection moveIn(std::size_t section, const ItemSelection& selection);
    ItemSelection deleteSelected(const ItemSelection& selection);
    ItemSelection deleteAll();
    ItemSelection selectAll() const;
    ItemSelection mark(const ItemSelection& selection);
    ItemSelection convert(capture::Conversion conversion, const ItemSelection& selection);
    void saveInLinkFile(const ItemSelection& selection);
    void rename(std::size_t position, const std::string& name);

private:
    SettingsContext& m_context;
    SettingsDocument& m_document;
    LinkFileCommands& m_linkFiles;
    const SettingsOptions& m_options;
    model::Section m_list;
};

} // namespace varnimo::settings
