#pragma once

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
struct SettingsContext;

// The Edit menu's ways into the text editor window: "Html-text editor" with no file, and the
// entry of the current datafile.
class EditorCommands {
public:
    EditorCommands(SettingsContext& context, SettingsDocument& document)
        : m_context(context), m_document(document) {}
    void registerCommands(CommandTable& commands);

    void openEmptyEditor();
    // The datafile's text, or the page for a missing datafile, under the datafile's path.
    void editCurrentDatafile();

private:
    SettingsContext& m_context;
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
