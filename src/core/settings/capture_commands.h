#pragma once

namespace varnimo::model {
struct Section;
}

namespace varnimo::settings {

// Which entries of the "Add link... " menu the current section's type offers.
struct AddLinkEntries {
    bool linkTextFile = false;
    bool explorers = false;
    bool searchAndAdd = false;
};
AddLinkEntries addLinkEntries(const model::Section* current);

class CommandTable;
class SettingsDocument;

// The "Add link... " menu: links from link files, from the desktop's windows, from a file
// search. Not built yet: the entries follow the current section's type and do nothing.
class CaptureCommands {
public:
    explicit CaptureCommands(SettingsDocument& document) : m_document(document) {}
    void registerCommands(CommandTable& commands);

private:
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
