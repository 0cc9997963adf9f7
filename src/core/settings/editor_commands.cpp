/*
 * Opens the text editor either empty or on the current datafile.
 */
#include "core/settings/editor_commands.h"

#include "core/format/datafile_writer.h"
#include "core/settings/command_table.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"

#include <filesystem>

namespace varnimo::settings {

void EditorCommands::registerCommands(CommandTable& commands) {
    commands.add(Command::HtmlEditor, [this] { openEmptyEditor(); });
    commands.add(Command::EditCurrentDatafile, [this] { editCurrentDatafile(); });
}

void EditorCommands::openEmptyEditor() {
    m_context.view.openTextEditor("", std::string());
}

void EditorCommands::editCurrentDatafile() {
    const std::string& path = m_document.path();
    // A document without a path has no file to edit, so nothing opens.
    if (path.empty())
        return;
    // With the error code the check does not throw; a failed check, like a folder at that path,
    // leads to the page for a missing datafile.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec))
        m_context.view.openTextEditor(path, std::nullopt);
    else
        m_context.view.openTextEditor(path, format::missingDatafilePage());
}

} // namespace varnimo::settings
