#pragma once

#include "core/settings/options_commands.h"
#include "core/settings/settings_view.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace varnimo::launcher {
class Launcher;
}

namespace varnimo::qtdesktop {
class QtIconProvider;
}

namespace varnimo::gui {

// The add-section dialog: the trimmed name and the chosen type; nothing when cancelled or
// when the name is blank.
std::optional<settings::NewSectionAnswer> runAddSectionDialog(QWidget* parent,
                                                              const std::string& proposed);

// The "New links" dialog over the rows; the rows as the user left them, in their order.
// Without the desktop's icon provider the rows show only the built-in pictures.
std::vector<settings::NewLinkRow>
runNewLinksDialog(QWidget* parent, const std::vector<settings::NewLinkRow>& rows,
                  launcher::Launcher& launcher,
                  const qtdesktop::QtIconProvider* desktopIcons = nullptr);

// The add-link dialog for a link kind (1 file, 2 folder, 3 website, 4 e-mail, other: any) with
// its two fields; the fields as typed when "Add" was pressed, nothing when closed.
std::optional<settings::LinkAnswer> runAddLinkDialog(model::LinkKind kind, const std::string& name,
                                                     const std::string& link);

// The mask dialog of "Search and Add...": the masks typed over the history of masks; Delete in
// an empty text removes the chosen history entry.
settings::MaskAnswer runMaskDialog(QWidget* parent, const std::string& folder,
                                   const std::vector<std::string>& history);

// The menu show delay dialog; OK writes the delay.
void runMenuDelayDialog(QWidget* parent, settings::OptionsCommands& commands);

} // namespace varnimo::gui
