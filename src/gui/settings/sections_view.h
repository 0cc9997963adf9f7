#pragma once

#include "core/launcher/image_list.h"
#include "core/model/sections.h"
#include "core/platform/volumes.h"
#include "core/settings/settings_view.h"

#include <QObject>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

class QEvent;
class QHelpEvent;
class QLabel;
class QPoint;
class QTabWidget;
class QWidget;

namespace varnimo::widgets {
class LinkListWidget;
}

namespace varnimo::launcher {
class Launcher;
}

namespace varnimo::settings {
class SettingsController;
}

namespace varnimo::gui {

class SettingsWindow;

// The sections view of the settings window: one tab per section, each an item list, and the
// label shown while there is no section. It shows the controller's sections and forwards the
// lists' clicks, edits, drags and popup menus to it.
class SectionsView : public QObject {
    Q_OBJECT

public:
    SectionsView(QWidget* client, SettingsWindow& window, settings::SettingsController& controller,
                 launcher::Launcher& launcher);

    QTabWidget* tabs() const { return m_tabs; }
    QLabel* noSectionsLabel() const { return m_noSections; }
    // The item list of the current tab, if any.
    widgets::LinkListWidget* currentList() const;

    // Brings the tabs and lists in line with the controller's sections, touching only what
    // changed.
    void sync();
    void refreshItemIcons(std::size_t section);
    // The window's event filter hands on the tab bar's events; true when used up.
    bool tabBarWatched(QObject* watched, QEvent* event);
    // A tooltip over the current item list: the long name of its only selected item, or none.
    bool longNameHint(QObject* watched, QHelpEvent* event);

    bool tabStripHasFocus() const;
    bool itemListHasFocus() const;
    bool itemListEditing() const;
    settings::ItemSelection itemSelection() const;
    void setItemSelection(const settings::ItemSelection& selection);
    void editItemName(std::size_t position);

private:
    bool tabBarEvent(QEvent* event);
    void fillList(widgets::LinkListWidget& list, const model::Section& section);
    // Icons of rows from to to of a section's item list, by the section's type.
    void setListIcons(std::size_t section, std::size_t from = 0,
                      std::size_t to = std::numeric_limits<std::size_t>::max());
    void connectList(widgets::LinkListWidget* list);
    std::optional<std::size_t> listIndexOf(const widgets::LinkListWidget* list) const;
    void itemPopupMenu(widgets::LinkListWidget* list, const QPoint& at);

    SettingsWindow& m_window;
    settings::SettingsController& m_controller;
    launcher::Launcher& m_launcher;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_noSections = nullptr;
    // What each tab shows, to touch only the tabs whose section changed.
    std::vector<widgets::LinkListWidget*> m_lists;
    std::vector<std::optional<model::Section>> m_shown;
    // The item lists' image list: the launch menu's, then icons of single files.
    launcher::ImageList m_itemImages;
    std::vector<platform::Volume> m_itemVolumes;
    // The icon refresh whose rest is still to come; a newer one or a refill stops it.
    unsigned m_iconRun = 0;
    std::size_t m_iconRunSection = std::numeric_limits<std::size_t>::max();
    bool m_syncing = false;
};

} // namespace varnimo::gui
