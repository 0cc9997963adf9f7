#pragma once

#include "core/capture/link_conversions.h"
#include "core/launcher/icon_rules.h"
#include "core/launcher/image_list.h"

#include <QIcon>
#include <QSize>
#include <functional>
#include <string>

class QMenu;
class QWidget;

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

// What the windows captioned "New links" share with a section's list.

// The area a section's list gets in the window: the current page of its tab strip, the tab
// strip itself while it has no pages, or the whole window when it has none.
QSize sectionPageSize(const QWidget& window);

// The type picture of a link kind; "no specific icon" for an undetermined one.
QIcon kindIcon(model::LinkKind kind);

// The picture of a row in a list that shows imageList images directly; none for a divider.
launcher::MenuIcon listIcon(model::LinkKind kind, const std::string& caption,
                            const std::string& link, launcher::IconSources& sources);

// Icons for a list that shows imageList images directly. Icons a file of its own needs go
// into a copy of the list; the program-wide list stays as it is.
class ListIcons {
public:
    // Without the desktop's icon provider only the built-in pictures show.
    explicit ListIcons(launcher::Launcher& launcher,
                       const qtdesktop::QtIconProvider* desktopIcons = nullptr);
    ListIcons(const ListIcons&) = delete;
    ListIcons& operator=(const ListIcons&) = delete;
    // The row's icon; a null icon for a divider.
    QIcon icon(model::LinkKind kind, const std::string& caption, const std::string& link);

private:
    launcher::ImageList m_images;
    launcher::IconSources m_sources;
    const qtdesktop::QtIconProvider* m_desktopIcons;
};

// Set up as a section's list, without check boxes: one column, no sorting, several items
// selectable, names edited in place, the section lists' background.
void setUpLinkList(widgets::LinkListWidget& list);

// The conversion entries after the fixed entries of an item popup menu.
void addConversionEntries(QMenu& menu, const capture::ConversionMenu& entries,
                          const std::function<void(capture::Conversion)>& run);

} // namespace varnimo::gui
