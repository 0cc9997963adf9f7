#pragma once

#include "core/launcher/icon_rules.h"
#include "core/launcher/launcher.h"
#include "core/launcher/menu_item.h"
#include "core/pictures/pictures.h"
#include "core/platform/jobs.h"
#include "desktop/qt/qt_icon_provider.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace varnimo::gui {

// The launch menu: a painted strip along its left edge with the product banner.
class MarginMenu : public QMenu {
    Q_OBJECT

public:
    MarginMenu();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    pictures::Bitmap m_banner;
    // Drawn again only when the menu's height changes, not on every hover repaint.
    QImage m_margin;
};

// Submenus of this program open after `milliseconds`, the menu show delay the user chose.
void applyMenuShowDelay(int milliseconds);

// A QMenu tree kept between pop-ups in step with one of the launcher's menu trees. Each
// level is compared with its data when it is about to show and built again only when what it
// shows changed; a submenu keeps its QMenu across moves by its identity. Section submenus
// choose their icons the first time they open. Without a provider no icons show. A file's own
// icon that the provider is still looking up shows as its kind's picture until it arrives.
class MenuMirror {
public:
    MenuMirror(launcher::Launcher& launcher, launcher::Launcher::MenuRoot root,
               const qtdesktop::QtIconProvider* icons = nullptr, bool drawMargin = false);
    ~MenuMirror();
    MenuMirror(const MenuMirror&) = delete;
    MenuMirror& operator=(const MenuMirror&) = delete;

    // The top level, brought in step with the data; ready to pop up.
    QMenu& menu();
    // Builds every submenu that is not in step yet, one per turn of the event loop, so that a
    // submenu opened for the first time only has to be shown.
    void prepareInBackground();
    bool preparing() const { return m_prepareTimer.isActive(); }
    // How many levels were built so far (first builds and rebuilds), for tests and benchmarks.
    std::size_t builds() const { return m_builds; }

private:
    struct Level;
    void sync(std::uint64_t id, const std::vector<launcher::LaunchMenuItem>& items);
    void rebuild(std::uint64_t id, Level& level,
                 const std::vector<launcher::LaunchMenuItem>& items);
    Level& child(std::uint64_t id);
    void drop(std::uint64_t id);
    // The data a level shows, or nothing when it has gone.
    launcher::LaunchMenuItem* dataOf(std::uint64_t id);
    // Starts choosing the icons a section submenu still lacks and brings the level in step;
    // false when its data is gone.
    bool prepare(std::uint64_t id);
    // Asks the disk about the entries' targets as a job; its end gives them their icons.
    void chooseIcons(std::uint64_t id, std::vector<launcher::PendingIcon> pending);
    void prepareNext();
    // In a section submenu (iconsOnOpen) an entry whose icon is not chosen yet shows its kind's
    // picture; elsewhere such an entry has none.
    void setIcon(QAction& action, const launcher::LaunchMenuItem& item, bool iconsOnOpen);
    // Gives the entries still waiting the icons the provider has now.
    void iconsArrived();

    launcher::Launcher& m_launcher;
    launcher::Launcher::MenuRoot m_root;
    const qtdesktop::QtIconProvider* m_icons;
    std::unordered_map<std::uint64_t, std::unique_ptr<Level>> m_levels;
    std::size_t m_builds = 0;
    QTimer m_prepareTimer;
    std::vector<std::uint64_t> m_toPrepare;
    struct Waiting {
        QPointer<QAction> action; // gone with a rebuild of its level
        int icon = 0;             // the provider's id
    };
    std::vector<Waiting> m_waiting;
    platform::JobOwner m_jobs;
};

} // namespace varnimo::gui
