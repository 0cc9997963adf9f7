#pragma once

#include "core/settings/settings_view.h"
#include "gui/dialogs/key_routing_dialog.h"

#include <vector>

namespace varnimo::launcher {
class Launcher;
}

namespace varnimo::widgets {
class LinkListWidget;
}

namespace varnimo::qtdesktop {
class QtIconProvider;
}

namespace varnimo::gui {

class NewLinksDialog : public KeyRoutingDialog {
    Q_OBJECT

public:
    NewLinksDialog(QWidget* parent, const std::vector<settings::NewLinkRow>& rows,
                   launcher::Launcher& launcher,
                   const qtdesktop::QtIconProvider* desktopIcons = nullptr);

    std::vector<settings::NewLinkRow> rows() const;

private:
    void fill(const std::vector<settings::NewLinkRow>& rows);

    // Centring is left to the dialog's own placement, which knows the window frames.
    void sizeOver(QWidget* parent);

    int selectedCount() const;

    // True when the key is used up here.
    bool handleKey(const QKeyEvent& event) override;
    void popUpCommands();

    void deleteSelected();
    void runSelected();

    launcher::Launcher& m_launcher;
    const qtdesktop::QtIconProvider* m_desktopIcons;
    widgets::LinkListWidget* m_list = nullptr;
};

} // namespace varnimo::gui
