#pragma once

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
struct SettingsContext;

// Undo and Redo of the changes to sections and links since the datafile was loaded.
class HistoryCommands {
public:
    HistoryCommands(SettingsContext& context, SettingsDocument& document)
        : m_context(context), m_document(document) {}
    void registerCommands(CommandTable& commands);

    void undo();
    void redo();

private:
    // While a name or the picture field is edited, Ctrl+Z is that field's own.
    bool textEditing() const;
    void showResult(bool done);

    SettingsContext& m_context;
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
