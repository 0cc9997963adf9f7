#pragma once

#include "core/settings/settings_view.h"

#include <vector>

namespace varnimo::settings {

class CommandTable;
class SettingsOptions;
struct SettingsContext;

// The Menu menu: the "New links" dialog, deleting the executed actions and the best links.
class NewLinksCommands {
public:
    NewLinksCommands(SettingsContext& context, SettingsOptions& options);
    void registerCommands(CommandTable& commands);

    void showNewLinksDialog();
    // Replaces the "New links" submenu by the dialog's rows; removes it when there are none.
    void rebuildNewLinks(const std::vector<NewLinkRow>& rows);
    void deleteExecutedActions();
    // "Delete best menu": the table, its file and the submenu go after a Yes.
    void deleteBestMenu();

private:
    SettingsContext& m_context;
    SettingsOptions& m_options;
};

} // namespace varnimo::settings
