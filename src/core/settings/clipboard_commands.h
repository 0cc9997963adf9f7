#pragma once

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
struct SettingsContext;

// Copy, Cut, Paste and Select all of the Edit menu. Not built yet: the entries follow their
// rules and do nothing.
class ClipboardCommands {
public:
    ClipboardCommands(SettingsContext& context, SettingsDocument& document)
        : m_context(context), m_document(document) {}
    void registerCommands(CommandTable& commands);

private:
    SettingsContext& m_context;
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
