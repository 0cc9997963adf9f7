#pragma once

#include "core/settings/settings_view.h"
#include "gui/dialogs/key_routing_dialog.h"

class QMenu;
class QPoint;

namespace varnimo::launcher {
class Launcher;
}
namespace varnimo::settings {
class LinkListCommands;
}
namespace varnimo::widgets {
class LinkListWidget;
}
namespace varnimo::qtdesktop {
class QtIconProvider;
}

namespace varnimo::gui {

// The link list window: imported links shown as in a section's list, moved into sections,
// deleted, marked, saved into a link file or converted through its item popup menu.
class LinkListDialog : public KeyRoutingDialog {
    Q_OBJECT

public:
    LinkListDialog(QWidget* parent, settings::LinkListCommands& commands,
                   launcher::Launcher& launcher,
                   const qtdesktop::QtIconProvider* desktopIcons = nullptr);

    // The item popup menu's entries for the present selection, into an empty menu.
    void fillPopupMenu(QMenu& menu);
    widgets::LinkListWidget& list() { return *m_list; }

protected:
    bool handleKey(const QKeyEvent& event) override;

private:
    settings::ItemSelection selection() const;
    void fill(const settings::ItemSelection& selection);
    // Runs a command of the list and shows the list and the selection it leaves.
    void apply(const settings::ItemSelection& after);
    void runSelected();

    settings::LinkListCommands& m_commands;
    launcher::Launcher& m_launcher;
    const qtdesktop::QtIconProvider* m_desktopIcons;
    widgets::LinkListWidget* m_list = nullptr;
    bool m_filling = false;
};

// Shows the window modally over the settings window; returns when it is closed.
void runLinkListDialog(QWidget* parent, settings::LinkListCommands& commands,
                       launcher::Launcher& launcher,
                       const qtdesktop::QtIconProvider* desktopIcons = nullptr);

} // namespace varnimo::gui
