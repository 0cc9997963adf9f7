/*
 * Opens the manual and, when that fails, leads the user through putting a copy in place.
 * helpFolder() picks the folder and showHelp() tries to start the file there. After a failure it
 * asks for a copy, checks its name, asks again before copying, and then tries to start the manual
 * once more. Nothing is kept between calls, so each request for help looks for the folder again.
 */
#include "core/settings/help_commands.h"

#include "core/model/link_kind.h"
#include "core/model/link_running.h"
#include "core/model/names.h"
#include "core/platform/program_folder.h"
#include "core/settings/command_table.h"
#include "core/settings/file_error.h"
#include "core/settings/settings_context.h"
#include "core/text/text_case.h"

#include <string>

namespace varnimo::settings {

void HelpCommands::registerCommands(CommandTable& commands) {
    commands.add(Command::Help, [this] { showHelp(); });
}

// Tries the program folder, then the installed documentation folder. When neither holds the manual
// it still returns the program folder, so showHelp() has a place to name in its questions and to
// copy the file to.
std::filesystem::path HelpCommands::helpFolder() const {
    const std::filesystem::path& folder = m_context.services().programFolder;
    // An installed program keeps the manual with the other documentation, not in the user's
    // folder; a copy in the user's folder still goes first.
    std::error_code ec;
    // The overloads that take ec report a failed lookup as false instead of throwing, so an
    // unreadable folder counts as one without the manual.
    if (std::filesystem::exists(folder / kHelpFileName, ec))
        return folder;
    std::filesystem::path installed = platform::installedDocumentFolder();
    if (!installed.empty() && std::filesystem::is_regular_file(installed / kHelpFileName, ec))
        return installed;
    return folder;
}

void HelpCommands::showHelp() {
    platform::Services& services = m_context.services();
    // The window goes down before the first attempt, so it is already minimized when the questions
    // below appear.
    m_context.view.minimizeWindow();
    const std::filesystem::path folder = helpFolder();
    const std::string help = (folder / kHelpFileName).string();
    if (model::runFile(services, help, false))
        return;

    // Shortened for the messages only; help keeps the full path for running and copying.
    const std::string shownFolder =
        model::shortenCaption(folder.string(), 100, model::LinkKind::Folder);
    const auto ask = [&services](const std::string& text) {
        return services.dialogs.askWithButtons({.caption = "Message",
                                                .text = text,
                                                .buttons = platform::buttons::kYesNo,
                                                .picture = platform::kHelpPicture,
                                                .pictureSize = {32, 32}}) ==
               platform::answers::kYes;
    };
    if (!ask("Help file Help_main.pdf not exists\n\rin folder  " + shownFolder + " ." + "\n\r\n\r" +
             "Search for by itself ?"))
        return;
    const std::optional<std::string> chosen = m_context.view.chooseHelpFile(folder.string());
    // Cancelling the file choice ends quietly, while refusing the copy further down brings a
    // notice about where the file has to be.
    if (!chosen)
        return;
    if (!text::sameText(model::fileNamePart(*chosen), kHelpFileName)) {
        services.beeper.beep(platform::BeepKind::Error);
        services.dialogs.showNotice("Can Not execute file of help !");
        return;
    }
    if (!ask("Copy  file of help in a folder " + shownFolder + "\n\r" + "and start help  ?")) {
        services.beeper.beep(platform::BeepKind::Error);
        services.dialogs.showNotice(
            "For start the help,\n\r\n\rnecessary to copy(move) file help in file with program "
            "-\n\r\n\r" +
            shownFolder + " .");
        return;
    }
    // Copied under the name it is looked for by: names differ in case on this desktop.
    std::error_code ec;
    // A file chosen from the very place it is looked for is not copied, since copying a file onto
    // itself is an error. In that case ec stays clear and the manual is simply tried again.
    if (std::filesystem::path(*chosen) != std::filesystem::path(help))
        std::filesystem::copy_file(*chosen, help, std::filesystem::copy_options::overwrite_existing,
                                   ec);
    if (ec) {
        services.dialogs.showError(fileErrorText(help, ec.message()));
        return;
    }
    if (!model::runFile(services, help, false)) {
        services.beeper.beep(platform::BeepKind::Error);
        services.dialogs.showNotice("Can Not execute command !");
    }
}

} // namespace varnimo::settings
