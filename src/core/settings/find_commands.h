#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
class SettingsOptions;
struct SettingsContext;

// The Find menu: "Find text items" opens the find dialog; its "Find next" and "Search again"
// look for the text in the names and links of the items, from the active section on, never
// wrapping round.
class FindCommands {
public:
    FindCommands(SettingsContext& context, SettingsDocument& document,
                 const SettingsOptions& options)
        : m_context(context), m_document(document), m_options(options) {}
    void registerCommands(CommandTable& commands);

    void openFindDialog();
    // The dialog's "Find next" with the text it holds.
    void findNext(const std::string& text);
    void searchAgain();
    // The dialog went away: the corner window's timer runs at its pace again.
    void findDialogClosed();

    const std::string& findText() const { return m_findText; }
    // "Find - [text]" while a search has found something; empty otherwise.
    const std::string& title() const { return m_title; }

    // The message that tells where a search starts; empty when it starts at the very beginning.
    static std::string startMessage(std::size_t activeTab, const std::string& tabCaption,
                                    std::size_t fromItem);

private:
    void search();

    SettingsContext& m_context;
    SettingsDocument& m_document;
    const SettingsOptions& m_options;
    // What "Search again" looks for; empty until a find ran.
    std::string m_findText;
    std::string m_title;
    // Where the next search goes on: a section and the item after the last match.
    struct Resume {
        std::size_t section;
        std::size_t item;
    };
    std::optional<Resume> m_resume;
    bool m_dialogOpen = false;
};

} // namespace varnimo::settings
