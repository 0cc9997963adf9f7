/*
 * Keeps a tree of QMenus matching a menu tree held by the launcher, and rebuilds a level when a
 * hash of what it shows differs from that of its last build. Levels sit in one map keyed by
 * submenu identity and record the index path to their data, which is looked up afresh instead of
 * being held by pointer. A parent has to be synced before its child, because that sync writes the
 * child's path. The top is brought in step by menu(), submenus by aboutToShow or, ahead of time,
 * by a zero-interval timer. Missing icons are chosen in a job whose end updates the level.
 */
#include "gui/corner/menu_mirror.h"

#include "core/launcher/icon_rules.h"
#include "core/pictures/pictures.h"
#include "core/platform/volumes.h"
#include "widgets/qt_pictures.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace varnimo::gui {

namespace {

// Entries show names as they are: an "&" is a character, not a mnemonic.
QString caption(const std::string& s) {
    return widgets::plainCaption(s);
}

// What a level shows of one entry; a change in any of it builds the level again.
std::size_t shownHash(const std::vector<launcher::LaunchMenuItem>& items) {
    // Starting from the count and mixing in order makes moved, added and removed entries change
    // the result. The id counts because it decides which QMenu is attached, and the click because
    // rebuild() captures it in the action's handler.
    std::size_t h = items.size();
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    const std::hash<std::string_view> text;
    for (const launcher::LaunchMenuItem& item : items) {
        mix(text(item.caption));
        mix(text(item.hint));
        mix(static_cast<std::size_t>(item.icon.state));
        mix(static_cast<std::size_t>(item.icon.image));
        mix(static_cast<std::size_t>(item.id));
        mix(static_cast<std::size_t>(item.click));
        // The flags take separate bits so they cannot cancel out: an enabled, checked entry gives
        // 3, an enabled submenu 5.
        mix((item.enabled ? 1U : 0U) | (item.checked ? 2U : 0U) |
            (item.submenu || !item.items.empty() ? 4U : 0U));
    }
    return h;
}

int kindPicture(model::LinkKind kind) {
    switch (kind) {
    case model::LinkKind::Folder:
        return launcher::kImageFolder;
    case model::LinkKind::Website:
        return launcher::kImageWebsite;
    case model::LinkKind::Email:
        return launcher::kImageEmail;
    case model::LinkKind::File:
    case model::LinkKind::Undetermined:
        break;
    }
    return launcher::kImageNone;
}

// A submenu may be flagged while its items are still empty, so both signs count; a divider never
// gets a level.
bool isSubmenu(const launcher::LaunchMenuItem& item) {
    return !item.isDivider() && (item.submenu || !item.items.empty());
}

} // namespace

namespace {

class MenuDelayStyle : public QProxyStyle {
    Q_OBJECT

public:
    MenuDelayStyle(const QString& base, int delay) : QProxyStyle(base), m_delay(delay) {}
    void setDelay(int delay) { m_delay = delay; }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // This one hint is answered here; the rest go to the base style, so the look stays the
        // same.
        if (hint == QStyle::SH_Menu_SubMenuPopupDelay)
            return m_delay;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int m_delay;
};

} // namespace

void applyMenuShowDelay(int milliseconds) {
    // Once the proxy is installed only its delay changes; installing again would replace the
    // application's style for nothing. Negative delays become 0.
    if (auto* style = dynamic_cast<MenuDelayStyle*>(QApplication::style())) {
        style->setDelay(std::max(0, milliseconds));
        return;
    }
    // The base is passed by name, so the proxy creates its own instance: setStyle() deletes the
    // style that was in use. QApplication owns the new one.
    QApplication::setStyle(
        new MenuDelayStyle(QApplication::style()->name(), std::max(0, milliseconds)));
}

MarginMenu::MarginMenu() : m_banner(widgets::toBitmap(widgets::loadBitmapFrame("MAIN1", 1, 1))) {
    // The left margin moves the entries aside, leaving free the strip that paintEvent() fills.
    setContentsMargins(pictures::kMenuMarginWidth, 0, 0, 0);
}

void MarginMenu::paintEvent(QPaintEvent* event) {
    // The menu paints first, as its background would otherwise cover the strip. An empty m_margin
    // has height 0, so the first paint draws the picture.
    QMenu::paintEvent(event);
    if (m_margin.height() != height())
        m_margin = widgets::toImage(pictures::menuMarginPicture(height(), m_banner));
    QPainter painter(this);
    painter.drawImage(0, 0, m_margin);
}

struct MenuMirror::Level {
    // Owned here and created without a parent; addMenu() does not take ownership, so a submenu
    // outlives the rebuilds of its parent.
    std::unique_ptr<QMenu> menu;
    // Where the level's data sits now, from the top; kept current by every parent's sync.
    std::vector<std::size_t> path;
    // What the menu was last built from; nothing before the first build.
    std::optional<std::size_t> shown;
    // A section submenu: its icons are chosen when it first opens.
    bool iconsOnOpen = false;
    // Its icons are being chosen.
    bool choosing = false;
    // Identities of the submenus attached by the last build; rebuild() compares them with the new
    // ones to find levels to drop, and the background pass walks them.
    std::vector<std::uint64_t> children;
};

namespace {
constexpr std::uint64_t kTopLevel = 0; // submenu identities start at 1
} // namespace

MenuMirror::MenuMirror(launcher::Launcher& launcher, launcher::Launcher::MenuRoot root,
                       const qtdesktop::QtIconProvider* icons, bool drawMargin)
    : m_launcher(launcher), m_root(root), m_icons(icons) {
    auto top = std::make_unique<Level>();
    top->menu = drawMargin ? std::make_unique<MarginMenu>() : std::make_unique<QMenu>();
    top->menu->setToolTipsVisible(true);
    m_levels.emplace(kTopLevel, std::move(top));
    m_prepareTimer.setInterval(0);
    // With interval 0 the timer fires once per turn of the event loop, so user input is handled
    // between two levels.
    QObject::connect(&m_prepareTimer, &QTimer::timeout, &m_prepareTimer, [this] { prepareNext(); });
    if (m_icons != nullptr)
        QObject::connect(m_icons, &qtdesktop::QtIconProvider::iconsArrived,
                         m_levels.at(kTopLevel)->menu.get(), [this] { iconsArrived(); });
}

// Defined here because destroying the map needs the complete Level, which the header only
// declares.
MenuMirror::~MenuMirror() = default;

QMenu& MenuMirror::menu() {
    // The top level has no aboutToShow handler, so this call is what brings it in step; call it
    // for each pop-up rather than keeping the reference. Its path stays empty, as the root of all
    // others.
    sync(kTopLevel, m_root == launcher::Launcher::MenuRoot::Launch
                        ? std::as_const(m_launcher.launchMenu()).items()
                        : std::as_const(m_launcher.lastMenu()).items());
    return *m_levels.at(kTopLevel)->menu;
}

void MenuMirror::setIcon(QAction& action, const launcher::LaunchMenuItem& item, bool iconsOnOpen) {
    if (m_icons != nullptr && iconsOnOpen &&
        item.icon.state == launcher::MenuIcon::State::NotChosen && !item.isDivider()) {
        // Its kind's picture until the disk has been asked.
        action.setIcon(qtdesktop::builtInIcon(kindPicture(item.kind)));
        return;
    }
    if (m_icons == nullptr || item.icon.state != launcher::MenuIcon::State::Image) {
        // The empty icon is set explicitly because a submenu's menuAction survives a rebuild and
        // could still carry an earlier icon.
        action.setIcon(QIcon());
        return;
    }
    const launcher::ImageList& images = m_launcher.imageList();
    // Images not looked up through the desktop are available at once; a missing entry takes the
    // same way.
    const launcher::ImageEntry* entry = images.at(item.icon.image);
    if (entry == nullptr || entry->source != launcher::ImageEntry::Source::Desktop) {
        action.setIcon(qtdesktop::iconForIndex(images, item.icon.image, *m_icons));
        return;
    }
    if (const std::optional<QIcon> icon = m_icons->iconIfReady(entry->id)) {
        action.setIcon(*icon);
        return;
    }
    // The provider is not ready: a website shows the website picture, other kinds the picture for
    // kImageNone, and the action is queued for iconsArrived().
    action.setIcon(qtdesktop::builtInIcon(
        item.kind == model::LinkKind::Website ? launcher::kImageWebsite : launcher::kImageNone));
    m_waiting.push_back({&action, entry->id});
}

void MenuMirror::iconsArrived() {
    // The predicate also does the work: it sets an icon that is ready and then removes the entry.
    // Entries whose action was deleted go too, and the rest wait for the next signal. m_icons is
    // not null here, since the signal is connected only with a provider.
    std::erase_if(m_waiting, [this](const Waiting& waiting) {
        if (!waiting.action)
            return true;
        const std::optional<QIcon> icon = m_icons->iconIfReady(waiting.icon);
        if (icon)
            waiting.action->setIcon(*icon);
        return icon.has_value();
    });
}

MenuMirror::Level& MenuMirror::child(std::uint64_t id) {
    // A new identity gets an empty slot, filled below. Levels live on the heap, so a Level
    // reference held by a caller stays valid while the map grows.
    std::unique_ptr<Level>& slot = m_levels[id];
    if (!slot) {
        slot = std::make_unique<Level>();
        slot->menu = std::make_unique<QMenu>();
        slot->menu->setToolTipsVisible(true);
        // The handler captures the identity, not the Level, and prepare() looks it up again. The
        // menu is the context object, so the connection ends with it.
        QObject::connect(slot->menu.get(), &QMenu::aboutToShow, slot->menu.get(),
                         [this, id] { prepare(id); });
    }
    return *slot;
}

void MenuMirror::drop(std::uint64_t id) {
    auto it = m_levels.find(id);
    if (it == m_levels.end() || id == kTopLevel)
        return;
    // Taken out before the erase, which destroys the Level together with its list; otherwise the
    // levels below could not be found any more.
    const std::vector<std::uint64_t> children = std::move(it->second->children);
    m_levels.erase(it);
    for (std::uint64_t c : children)
        drop(c);
}

void MenuMirror::sync(std::uint64_t id, const std::vector<launcher::LaunchMenuItem>& items) {
    Level& level = *m_levels.at(id);
    // The children learn where their data is now, even when this level stays as it is.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (isSubmenu(items[i])) {
            // Only direct children get their path here; deeper levels follow when the child itself
            // is synced. If this level's path is {2}, a submenu at index 0 gets {2, 0}. Dividers
            // count as positions.
            Level& sub = child(items[i].id);
            sub.path = level.path;
            sub.path.push_back(i);
            sub.iconsOnOpen = items[i].click == launcher::ClickKind::FillSubmenuIcons;
        }
    const std::size_t shown = shownHash(items);
    if (level.shown == shown)
        return;
    // The hash is stored after the build, so shown always describes a menu that was really filled.
    rebuild(id, level, items);
    level.shown = shown;
}

void MenuMirror::rebuild(std::uint64_t id, Level& level,
                         const std::vector<launcher::LaunchMenuItem>& items) {
    ++m_builds;
    QMenu& menu = *level.menu;
    // Deletes the plain actions this menu owns, which empties their QPointers in m_waiting, hence
    // the purge after it. Submenu actions belong to their own QMenu and are merely detached.
    menu.clear();
    std::erase_if(m_waiting, [](const Waiting& waiting) { return !waiting.action; });
    std::vector<std::uint64_t> children;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const launcher::LaunchMenuItem& item = items[index];
        if (item.isDivider()) {
            menu.addSeparator();
            continue;
        }
        if (isSubmenu(item)) {
            QMenu& sub = *child(item.id).menu;
            sub.setTitle(caption(item.caption));
            setIcon(*sub.menuAction(), item, level.iconsOnOpen);
            sub.setEnabled(item.enabled);
            menu.addMenu(&sub);
            children.push_back(item.id);
            continue;
        }
        QAction* action = menu.addAction(caption(item.caption));
        setIcon(*action, item, level.iconsOnOpen);
        action->setEnabled(item.enabled);
        // Only checked entries are checkable, so the others show no empty check mark.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setToolTip(widgets::toQString(item.hint));
        const launcher::ClickKind click = item.click;
        // The level may have moved since it was built (an executed action added above it):
        // the entry's place is taken when it is chosen.
        QObject::connect(action, &QAction::triggered, &menu, [this, click, id, index] {
            const auto it = m_levels.find(id);
            if (it == m_levels.end())
                return;
            std::vector<std::size_t> path = it->second->path;
            path.push_back(index);
            // The posted call gets copies and the launcher's pointer, not this, so it still works
            // when the mirror is gone by then. The launcher has to outlive it.
            launcher::Launcher* launcher = &m_launcher;
            const auto root = m_root;
            // Commands run after the menu has closed, as a posted click would.
            QTimer::singleShot(0, [launcher, click, root, path] {
                switch (click) {
                case launcher::ClickKind::Setting:
                    launcher->openSettings();
                    break;
                case launcher::ClickKind::Exit:
                    launcher->exitProgram();
                    break;
                case launcher::ClickKind::RunMenuItem:
                    launcher->runMenuItem(root, path);
                    break;
                default:
                    break;
                }
            });
        });
    }
    // Done after the new entries are attached: a submenu still listed keeps its QMenu, and one no
    // longer listed goes with everything below it.
    for (std::uint64_t old : level.children)
        if (std::find(children.begin(), children.end(), old) == children.end())
            drop(old);
    level.children = std::move(children);
}

launcher::LaunchMenuItem* MenuMirror::dataOf(std::uint64_t id) {
    const auto it = m_levels.find(id);
    if (it == m_levels.end())
        return nullptr;
    launcher::LaunchMenuItem* data = m_launcher.itemAt(m_root, it->second->path);
    // A path can be out of date until the parent is synced again and may then lead to another
    // entry. The identity check turns that into nothing instead of the wrong data.
    return data != nullptr && data->id == id ? data : nullptr;
}

bool MenuMirror::prepare(std::uint64_t id) {
    launcher::LaunchMenuItem* data = dataOf(id);
    if (data == nullptr)
        return false;
    Level& level = *m_levels.at(id);
    // The choosing flag keeps a second opening from starting another job while the first still
    // runs.
    if (level.iconsOnOpen && !level.choosing)
        if (std::vector<launcher::PendingIcon> pending = launcher::pendingSubmenuIcons(*data);
            !pending.empty())
            chooseIcons(id, std::move(pending));
    // The job may have ended already, and the level may have gone with it.
    data = dataOf(id);
    if (data == nullptr)
        return false;
    // Syncing after the job has started lets the level show its kinds' pictures meanwhile; a level
    // already in step is left alone.
    sync(id, data->items);
    return true;
}

void MenuMirror::chooseIcons(std::uint64_t id, std::vector<launcher::PendingIcon> pending) {
    // Set before the job starts, because the job may end within run() and its end clears the flag.
    m_levels.at(id)->choosing = true;
    // Shared by both lambdas and const, so the job's thread and the end of the job can read it
    // without a lock.
    auto asked = std::make_shared<const std::vector<launcher::PendingIcon>>(std::move(pending));
    const std::weak_ptr<const bool> life = m_jobs.life();
    // The disk is asked on the jobs' thread: a target on a hung network share must not hold
    // the menu.
    auto work = [asked](platform::JobContext&) {
        return launcher::decideIcons(*asked, platform::mountedVolumes());
    };
    auto finished = [this, life, id, asked](const std::vector<launcher::IconDecision>& decisions) {
        // Checked before any member is touched, as this may be gone by the time the job ends.
        if (life.expired())
            return;
        const auto it = m_levels.find(id);
        if (it == m_levels.end())
            return;
        Level& level = *it->second;
        level.choosing = false;
        launcher::LaunchMenuItem* data = dataOf(id);
        if (data == nullptr)
            return;
        // Must be computed before takeSubmenuIcons() changes the data and with it the hash. The
        // count check makes sure that item indices also fit the list of actions, where separators
        // count as well.
        const bool inStep =
            level.shown == shownHash(data->items) &&
            level.menu->actions().size() == static_cast<qsizetype>(data->items.size());
        launcher::takeSubmenuIcons(*data, *asked, decisions, m_launcher.imageList(),
                                   m_launcher.services().icons);
        if (!inStep) {
            sync(id, data->items);
            return;
        }
        // Set on the entries shown, so that an open menu keeps the entry the user is on.
        const QList<QAction*> actions = level.menu->actions();
        for (const launcher::PendingIcon& p : *asked) {
            if (p.index >= data->items.size())
                continue;
            const launcher::LaunchMenuItem& item = data->items[p.index];
            QAction& action = *actions[static_cast<qsizetype>(p.index)];
            setIcon(action, item, true);
            action.setText(caption(item.caption));
        }
        // Records the new state as shown; otherwise the next opening would see a different hash
        // and rebuild the level for nothing.
        level.shown = shownHash(data->items);
    };
    m_jobs.adopt(m_launcher.services().jobs.run<std::vector<launcher::IconDecision>>(
        std::move(work), std::move(finished)));
}

void MenuMirror::prepareInBackground() {
    if (m_prepareTimer.isActive() || m_levels.at(kTopLevel)->menu->isVisible())
        return;
    menu();
    const std::vector<std::uint64_t>& children = m_levels.at(kTopLevel)->children;
    // The list is used as a stack, so it is filled backwards: children 5, 6, 7 are stored as 7, 6,
    // 5, and 5 is prepared first.
    m_toPrepare.assign(children.rbegin(), children.rend());
    m_prepareTimer.start();
}

void MenuMirror::prepareNext() {
    while (!m_toPrepare.empty()) {
        const std::uint64_t id = m_toPrepare.back();
        m_toPrepare.pop_back();
        const auto it = m_levels.find(id);
        // An open menu is brought in step by its own showing.
        if (it == m_levels.end() || it->second->menu->isVisible() || !prepare(id))
            continue;
        const std::vector<std::uint64_t>& children = m_levels.at(id)->children;
        // The children go on top of the stack, so a whole branch is finished before the next one
        // starts. Their paths were just written by the sync in prepare().
        m_toPrepare.insert(m_toPrepare.end(), children.rbegin(), children.rend());
        return; // one level per turn
    }
    m_prepareTimer.stop();
}

} // namespace varnimo::gui

#include "menu_mirror.moc"
