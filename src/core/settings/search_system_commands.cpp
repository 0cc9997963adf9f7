#include "core/settings/search_system_commands.h"

#include "core/launcher/launcher.h"
#include "core/model/file_checks.h"
#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/model/sections.h"
#include "core/settings/command_table.h"
#include "core/settings/file_error.h"
#include "core/settings/settings_context.h"
#include "core/storage/atomic_file.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"

#include <algorithm>

namespace varnimo::settings {

namespace opt = storage::options;
using websearch::SearchSystem;

SearchSystemEditor::SearchSystemEditor(SettingsContext& context)
    : m_context(context), m_rows(websearch::readSearchSystems(context.launcher.ini())) {}

std::optional<SearchSystem> SearchSystemEditor::ask(SearchSystem offered) {
    platform::Services& services = m_context.services();
    const std::optional<platform::TwoValues> answer =
        services.dialogs.inputTwoValues({.caption = "Search system",
                                         .firstLabel = "Name",
                                         .secondLabel = "Command",
                                         .firstValue = offered.name,
                                         .secondValue = offered.command});
    if (!answer)
        return std::nullopt;
    offered.name = answer->first;
    offered.command = answer->second;
    if (websearch::renameReserved(offered.name)) {
        services.beeper.beep(platform::BeepKind::Plain);
        services.dialogs.showNotice(std::string(websearch::kReservedNameMessage));
    }
    return offered;
}

bool SearchSystemEditor::add() {
    const auto row = ask({});
    if (row)
        m_rows.push_back(*row);
    return row.has_value();
}

bool SearchSystemEditor::edit(std::size_t row) {
    if (row >= m_rows.size())
        return false;
    // The dialog gets the trimmed command; the row itself changes only when the dialog is
    // accepted.
    const auto edited = ask({m_rows[row].name, text::trim(m_rows[row].command)});
    if (edited)
        m_rows[row] = *edited;
    return edited.has_value();
}

void SearchSystemEditor::remove(std::vector<std::size_t> rows) {
    std::sort(rows.begin(), rows.end());
    // Duplicates must go and the rows be erased from the back, because an erase moves the later
    // rows down. {3, 1, 3} becomes {1, 3}; row 3 goes first, and row 1 still has its position.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it < m_rows.size())
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(*it));
}

bool SearchSystemEditor::save() {
    storage::IniFile& ini = m_context.launcher.ini();
    if (websearch::saveSearchSystems(ini, m_rows))
        return true;
    m_context.services().dialogs.showError(ini.lastError());
    return false;
}

bool SearchSystemEditor::load(const std::filesystem::path& file) {
    const auto bytes = storage::readWholeFile(file);
    if (!bytes) {
        m_context.services().dialogs.showError(
            fileErrorText(file.string(), storage::readFailureText()));
        return false;
    }
    for (SearchSystem& row : format::parseSearchSystems(*bytes))
        m_rows.push_back(std::move(row));
    return true;
}

void SearchSystemCommands::registerCommands(CommandTable& commands) {
    commands.add(Command::SearchSystem, [this] { openEditor(); });
}

void SearchSystemCommands::openEditor() {
    SearchSystemEditor editor(m_context);
    // The guard carries the interval for after the window, and the next call sets the longer one
    // for while it is open. The window is modal, so editor lives as long as it is needed, and rows
    // not saved go with it.
    launcher::KeepOnTopSlowdown quiet(m_context.launcher.view(), kAfterEditorKeepOnTopInterval);
    m_context.launcher.view().restoreKeepOnTop(kEditorKeepOnTopInterval);
    m_context.view.runSearchSystemsWindow(editor);
}

void addWebsiteOrSearch(SettingsContext& context, model::Section& section) {
    std::optional<LinkAnswer> answer;
    {
        launcher::KeepOnTopSlowdown quiet(context.launcher.view(),
                                          launcher::kAddLinkKeepOnTopInterval);
        answer = context.view.askLink(model::LinkKind::Website, "", "");
    }
    if (!answer || answer->link.empty())
        return;
    std::string name = model::cleanLinkName(answer->name, answer->link);
    std::string link = answer->link;
    if (!model::isUrl(link) && !model::fileExists(link)) {
        std::string system;
        const storage::IniFile& ini = context.launcher.ini();
        if (opt::read(ini, opt::kSearchSystemsEnabled)) {
            const auto lines = ini.readSectionValues(opt::kSearchSystemSection);
            if (lines.empty()) {
                context.beep();
                context.setMessage("Link is not added !");
                return;
            }
            context.setMessage("Find [" + link + "]");
            context.view.refresh();
            platform::ListRequest request{
                .caption = "Search system", .label = "Select system", .selected = 0};
            for (const auto& [systemName, command] : lines)
                request.items.push_back(text::trim(systemName));
            const std::optional<platform::ListAnswer> choice =
                context.services().dialogs.chooseFromList(request);
            if (choice && choice->index && *choice->index < lines.size()) {
                const std::size_t chosen = *choice->index;
                link = lines[chosen].second + link;
                system = request.items[chosen];
            }
        }
        name = "Find text [" + name + "] in " + system;
    }
    section.items.push_back({name, link, true});
}

} // namespace varnimo::settings
