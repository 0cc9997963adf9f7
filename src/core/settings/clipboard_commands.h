#pragma once

#include "core/model/sections.h"

#include <vector>

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
struct SettingsContext;

// Copy, Copy and add, Cut and Paste of the Edit menu. Links travel in two buffers of the
// window, not on the system clipboard: a copy can be pasted again and again, a cut once. While a
// name is edited in place, or outside the sections, the commands are the focused field's own.
class ClipboardCommands {
public:
    ClipboardCommands(SettingsContext& context, SettingsDocument& document)
        : m_context(context), m_document(document) {}
    void registerCommands(CommandTable& commands);

    // Copy; with `add` ("Copy and add") the items join those copied before.
    void copy(bool add);
    void cut();
    void paste();

    const std::vector<model::LinkItem>& copied() const { return m_copied; }
    const std::vector<model::LinkItem>& cutItems() const { return m_cut; }

private:
    // Whether the focused text field takes the command instead of the item list.
    bool forTextField() const;

    SettingsContext& m_context;
    SettingsDocument& m_document;
    std::vector<model::LinkItem> m_copied;
    std::vector<model::LinkItem> m_cut;
};

} // namespace varnimo::settings
