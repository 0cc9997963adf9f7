/*
 * Connects the Undo and Redo commands to the document's history and brings the window into line
 * with the restored state. Both directions share showResult(), which beeps when the document
 * reports that nothing was done.
 */
#include "core/settings/history_commands.h"

#include "core/model/sections.h"
#include "core/settings/command_table.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"

namespace varnimo::settings {

void HistoryCommands::registerCommands(CommandTable& commands) {
    commands.add(
        Command::Undo, [this] { undo(); },
        [this] { return !textEditing() && m_document.canUndo(); });
    commands.add(
        Command::Redo, [this] { redo(); },
        [this] { return !textEditing() && m_document.canRedo(); });
}

bool HistoryCommands::textEditing() const {
    return m_context.viewMode != ViewMode::Sections || m_context.view.itemListEditing();
}

void HistoryCommands::undo() {
    // Repeats the test from the command table, since undo() is public and can be called without
    // it.
    if (textEditing())
        return;
    showResult(m_document.undo());
}

void HistoryCommands::redo() {
    if (textEditing())
        return;
    showResult(m_document.redo());
}

void HistoryCommands::showResult(bool done) {
    if (!done) {
        m_context.beep();
        return;
    }
    // Read after the change, because the restored state may have another current section or none;
    // the old selection is dropped for the same reason.
    const model::Section* current = m_document.sections().current();
    m_context.setCounters(current ? model::texts::linkCounter(*current) : std::string());
    m_context.setMessage("");
    m_context.view.refresh();
    m_context.view.setItemSelection({});
}

} // namespace varnimo::settings
