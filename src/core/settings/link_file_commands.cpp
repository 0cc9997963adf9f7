/*
 * Moves links between the settings window and files in three ways: text link files are read into a
 * separate link list window, a selection is saved as one text link file, and web or e-mail links
 * are saved as one .url file per link. Both saving paths start from selectedItems(), which turns
 * list positions into copies, so nothing here changes the caller's list. File and folder choosers
 * come from the view, while messages, questions and beeps go through the services. A refused link
 * is reported and the remaining ones go on; a failed .url write ends that run.
 */
#include "core/settings/link_file_commands.h"

#include "core/capture/link_file.h"
#include "core/capture/shortcut_files.h"
#include "core/format/ini_escape.h"
#include "core/launcher/launcher.h"
#include "core/model/link_kind.h"
#include "core/platform/dialogs.h"
#include "core/platform/services.h"
#include "core/settings/capture_commands.h"
#include "core/settings/command_table.h"
#include "core/settings/link_list_commands.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"
#include "core/storage/atomic_file.h"
#include "core/text/text_case.h"

#include <filesystem>
#include <system_error>

namespace varnimo::settings {

namespace {

// Paths longer than this are refused, as the shortcut files' readers on Windows refuse them.
constexpr std::size_t kMaxShortcutPath = 256;

// The error_code overload does not throw. A path that cannot be examined counts as absent, so no
// overwrite question is asked and a real problem shows up when the file is written.
bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Copies the chosen items in the order of the selection. Positions past the end are skipped: with
// three items and the selection {0, 5}, the result holds item 0 alone.
std::vector<model::LinkItem> selectedItems(const std::vector<model::LinkItem>& items,
                                           const ItemSelection& selection) {
    std::vector<model::LinkItem> chosen;
    for (std::size_t p : selection.selected)
        if (p < items.size())
            chosen.push_back(items[p]);
    return chosen;
}

} // namespace

// The lambdas keep `this`, so this object must live as long as the table can run them. The second
// function of LinkTextFile looks up the current section at the time it is called; SaveInLinkFile
// has no such function, because exportCurrentSelection() checks the view and section itself.
void LinkFileCommands::registerCommands(CommandTable& commands) {
    commands.add(
        Command::LinkTextFile, [this] { importLinkFiles(); },
        [this] { return addLinkEntries(m_document.sections().current()).linkTextFile; });
    commands.add(Command::SaveInLinkFile, [this] { exportCurrentSelection(); });
}

void LinkFileCommands::importLinkFiles() {
    const std::vector<std::string> files = m_context.view.chooseLinkTextFiles();
    if (files.empty())
        return;
    std::vector<std::filesystem::path> paths(files.begin(), files.end());
    const capture::JoinedLinkFiles joined = capture::readLinkFiles(paths);
    platform::Services& services = m_context.services();
    // Tested before `empty`, so a file that fails to open is not reported as one without links. A
    // single unreadable file stops the whole import, even when others were read.
    if (joined.unreadable) {
        services.dialogs.showError("Cannot open file \"" + joined.unreadable->string() + "\". " +
                                   joined.error);
        return;
    }
    if (joined.empty) {
        services.beeper.beep(platform::BeepKind::Question);
        services.dialogs.showNotice("Links Are not determined.");
        return;
    }
    // The list lives on this stack frame, so the window must be done with it when
    // runLinkListWindow() returns.
    LinkListCommands list(m_context, m_document, *this, m_options,
                          format::parseLinkText(joined.text));
    m_context.view.runLinkListWindow(list);
}

bool LinkFileCommands::exportLinkFile(const std::vector<model::LinkItem>& items,
                                      const ItemSelection& selection) {
    std::vector<model::LinkItem> chosen = selectedItems(items, selection);
    if (chosen.empty())
        return false;
    // A link the file cannot hold is named and left out; the others are still saved.
    std::string refused;
    // The predicate also builds the message while it filters. std::erase_if on a vector calls it
    // once per item, so a refused link is listed once, in selection order.
    std::erase_if(chosen, [&refused](const model::LinkItem& item) {
        if (format::fitsLinkFile(item))
            return false;
        // Refused items may contain line breaks or broken UTF-8, so both parts are escaped before
        // they are put into the message.
        refused +=
            "\n\r" + format::escapeIniBytes(item.name) + " - " + format::escapeIniBytes(item.link);
        return true;
    });
    if (!refused.empty()) {
        m_context.services().beeper.beep(platform::BeepKind::Error);
        m_context.services().dialogs.showNotice("Not saved in the link file (an empty text, a line "
                                                "break or bytes that are not UTF-8):" +
                                                refused);
        // When nothing is left after filtering, the user is not asked for a file name.
        if (chosen.empty())
            return false;
    }
    const std::optional<std::string> file = m_context.view.chooseLinkFileToSave("noname.txt");
    // A cancelled chooser gives no file; && then skips the write and the result is false.
    return file && m_context.writeChosenFile(*file, format::linkFileText(chosen));
}

bool LinkFileCommands::exportCurrentSelection() {
    const model::Section* section = m_document.sections().current();
    // The positions from itemSelection() are applied to this section's items, so the command does
    // nothing outside the sections view.
    if (section == nullptr || m_context.viewMode != ViewMode::Sections)
        return false;
    return exportLinkFile(section->items, m_context.view.itemSelection());
}

void LinkFileCommands::saveAsUrlFiles(const std::vector<model::LinkItem>& items,
                                      const ItemSelection& selection) {
    const std::vector<model::LinkItem> chosen = selectedItems(items, selection);
    if (chosen.empty())
        return;
    std::optional<std::string> folder = m_context.view.chooseLinkFolder("Folder for save...");
    if (!folder)
        return;
    // The name is appended directly to the folder, so "/home/a" must become "/home/a/" or the file
    // would land beside the folder.
    if (folder->empty() || folder->back() != '/')
        *folder += '/';
    m_context.setCounters("Save...");
    m_context.view.refresh();
    // Links that are neither web nor e-mail addresses are passed over without a message, since &&
    // does not reach saveAsUrlFile() for them. Leaving the loop with break rather than return lets
    // the lines below clear the "Save..." text after a failed write too.
    for (const model::LinkItem& item : chosen)
        if ((model::isUrl(item.link) || model::isEmail(item.link)) && !saveAsUrlFile(*folder, item))
            break;
    m_context.setCounters("");
    m_context.view.refresh();
}

// The result tells the caller whether to go on, not whether a file was made: a refused name,
// address or path and a declined overwrite all return true. A false comes from a failed write
// alone.
bool LinkFileCommands::saveAsUrlFile(const std::string& folder, const model::LinkItem& item) {
    platform::Services& services = m_context.services();
    const auto refuse = [&services](const std::string& text) {
        services.beeper.beep(platform::BeepKind::Error);
        services.dialogs.showNotice(text);
    };
    std::string name = item.name;
    if (name.find_first_of(kBadFileNameChars) != std::string::npos) {
        std::string proposed = item.name;
        // All nine are ASCII, so no byte of a longer character is touched.
        for (char& c : proposed)
            if (kBadFileNameChars.find(c) != std::string_view::npos)
                c = '_';
        // The source name is shown for comparison and only the second value is read. For "a/b:c"
        // the proposed new name is "a_b_c".
        const std::optional<platform::TwoValues> answer = services.dialogs.inputTwoValues(
            {.caption = "Change the symbols " + std::string(kBadFileNameChars) + " in name",
             .firstLabel = "Source name",
             .secondLabel = "New name",
             .firstValue = item.name,
             .secondValue = proposed});
        // The user may edit the proposal, so it is checked again. Cancelling or leaving a
        // forbidden character in it skips this item without asking a second time.
        if (!answer || answer->second.find_first_of(kBadFileNameChars) != std::string::npos) {
            refuse("IS NOT CREATED \n\r" + item.name);
            return true;
        }
        name = answer->second;
    }
    if (!format::fitsUrlFile(item.link)) {
        refuse("IS NOT CREATED \n\r" + format::escapeIniBytes(item.name) +
               "\n\rA .url file cannot hold this address: " + format::escapeIniBytes(item.link));
        return true;
    }
    const std::string path = folder + name + ".url";
    // The limit covers folder, name and the .url ending together; a count of 256 passes and 257 is
    // refused.
    if (text::charCount(path) > kMaxShortcutPath) {
        refuse("Length path:\n\r" + path + "\n\r" + "more max - path ! " + "IS NOT CREATED " +
               " !");
        return true;
    }
    // Two selected links with the same name lead to the same path, so the second one raises this
    // question once the first is saved.
    if (exists(path)) {
        services.beeper.beep(platform::BeepKind::Question);
        if (!services.dialogs.askOkCancel(platform::BoxKind::Warning,
                                          "The File " + path + " exists. Rewrite?"))
            return true;
    }
    // The returned optional holds an error text, so an empty one means success.
    if (const std::optional<std::string> error =
            storage::writeFileAtomically(path, format::urlFileText(item.link))) {
        services.dialogs.showError("Cannot create file \"" + path + "\". " + *error);
        return false;
    }
    return true;
}

} // namespace varnimo::settings
