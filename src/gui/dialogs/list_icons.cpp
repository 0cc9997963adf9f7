/*
 * Holds the look and the shared menu entries of link lists outside the section pages. A row's icon
 * is found in two steps: listIcon picks an image number from the kind, or from the drive type when
 * the kind is undetermined, and ListIcons::icon turns that number into a QIcon. ListIcons works on
 * its own copy of the launcher's image list, so one object should serve a whole fill.
 */
#include "gui/dialogs/list_icons.h"

#include "core/launcher/launcher.h"
#include "core/model/link_kind.h"
#include "desktop/qt/qt_icon_provider.h"
#include "widgets/link_list_widget.h"
#include "widgets/qt_text.h"

#include <QHeaderView>
#include <QMenu>
#include <QPalette>
#include <QTabWidget>

namespace varnimo::gui {

QSize sectionPageSize(const QWidget& window) {
    // The strip with this object name wins; failing that, the first tab widget found at any depth
    // is used.
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PC"));
    if (tabs == nullptr)
        tabs = window.findChild<QTabWidget*>();
    if (tabs == nullptr)
        return window.size();
    if (const QWidget* page = tabs->currentWidget())
        return page->size();
    return tabs->size();
}

// A kind numbered 3 gets image 5.
QIcon kindIcon(model::LinkKind kind) {
    // The kinds' pictures follow the two fixed images, in the kinds' order.
    return qtdesktop::builtInIcon(
        kind != model::LinkKind::Undetermined ? model::kindNumber(kind) + 2 : launcher::kImageNone);
}

launcher::MenuIcon listIcon(model::LinkKind kind, const std::string& caption,
                            const std::string& link, launcher::IconSources& sources) {
    // Both must be "-" for a divider; an item merely named "-" still gets the icon of its link.
    if (caption == "-" && link == "-")
        return launcher::MenuIcon::none();
    if (kind != model::LinkKind::Undetermined)
        return launcher::chooseItemIcon(kind, link, launcher::MenuIcon::none(), sources);
    // A link of undetermined kind may still name a drive; if it does not, it gets the "none"
    // image.
    const launcher::DriveIcon drive =
        launcher::driveTypeIcon(link, sources.volumes, sources.sysRoot);
    return launcher::MenuIcon::of(drive.found ? drive.index : launcher::kImageNone);
}

namespace {

// Takes the launcher's sources but puts the given image list in place of the shared one.
launcher::IconSources sourcesWith(launcher::Launcher& launcher, launcher::ImageList& images) {
    launcher::IconSources shared = launcher.iconSources();
    return {images, shared.provider, std::move(shared.volumes), shared.sysRoot};
}

} // namespace

// m_sources is built from m_images, so m_images must stay declared before it.
ListIcons::ListIcons(launcher::Launcher& launcher, const qtdesktop::QtIconProvider* desktopIcons)
    : m_images(launcher.imageList()), m_sources(sourcesWith(launcher, m_images)),
      m_desktopIcons(desktopIcons) {}

QIcon ListIcons::icon(model::LinkKind kind, const std::string& caption, const std::string& link) {
    const launcher::MenuIcon picture = listIcon(kind, caption, link, m_sources);
    if (picture.state != launcher::MenuIcon::State::Image)
        return {};
    static const qtdesktop::QtIconProvider kNoDesktopIcons;
    QIcon icon = qtdesktop::iconForIndex(
        m_images, picture.image, m_desktopIcons != nullptr ? *m_desktopIcons : kNoDesktopIcons);
    // An image number that yields no picture falls back to the kind's built-in one.
    return icon.isNull() ? kindIcon(kind) : icon;
}

void setUpLinkList(widgets::LinkListWidget& list) {
    list.setCheckboxes(false);
    list.setColumnCount(1);
    list.setHeaderHidden(true);
    list.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list.setSortingEnabled(false);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts with the edit key or a click on a row already selected, not with a double
    // click.
    list.setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 225));
    list.setPalette(palette);
}

void addConversionEntries(QMenu& menu, const capture::ConversionMenu& entries,
                          const std::function<void(capture::Conversion)>& run) {
    for (const std::optional<capture::ConversionEntry>& entry : entries) {
        // An empty entry marks a separator.
        if (!entry) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(widgets::toQString(entry->caption));
        // The conversion and the callback are copied into the action, so neither entries nor run
        // has to outlive this call.
        const capture::Conversion conversion = entry->conversion;
        QObject::connect(action, &QAction::triggered, &menu,
                         [run, conversion] { run(conversion); });
    }
}

} // namespace varnimo::gui
