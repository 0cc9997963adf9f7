#pragma once

#include "core/websearch/search_systems.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace varnimo::model {
struct Section;
}

namespace varnimo::settings {

class CommandTable;
struct SettingsContext;

// The logic of the "Search systems" window: its rows, and its buttons as commands. Nothing
// reaches the settings file before Save.
class SearchSystemEditor {
public:
    explicit SearchSystemEditor(SettingsContext& context);

    const std::vector<websearch::SearchSystem>& rows() const { return m_rows; }

    // "Add": the two-field dialog; true when a row was appended.
    bool add();
    // "Edit" and a double click: the dialog over the row; true when it changed.
    bool edit(std::size_t row);
    // "Delete": the rows at those positions.
    void remove(std::vector<std::size_t> rows);
    // "Save" and F2; the file's error in an error box when it cannot be written.
    bool save();
    // "Load": the file's lines appended as rows; Windows text is converted. False, with the
    // error shown, when it cannot be read.
    bool load(const std::filesystem::path& file);

private:
    // The two-field dialog; nothing when cancelled.
    std::optional<websearch::SearchSystem> ask(websearch::SearchSystem offered);

    SettingsContext& m_context;
    std::vector<websearch::SearchSystem> m_rows;
};

// "Parameter" > "Search system ": the editor window, modal.
class SearchSystemCommands {
public:
    explicit SearchSystemCommands(SettingsContext& context) : m_context(context) {}
    void registerCommands(CommandTable& commands);
    void openEditor();

    // The corner timer's interval while the window is open, and after it closed.
    static constexpr int kEditorKeepOnTopInterval = 60000;
    static constexpr int kAfterEditorKeepOnTopInterval = 1000;

private:
    SettingsContext& m_context;
};

// The websites route of "Add": an address as typed, or plain text offered to the search
// systems, which becomes "Find text [text] in <system>" with the system's address in front.
void addWebsiteOrSearch(SettingsContext& context, model::Section& section);

} // namespace varnimo::settings
