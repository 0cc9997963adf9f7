/*
 * Turns the launcher's item tree into Qt menus, runs the chosen entries and sets the submenu delay
 * for the whole application. BuildQMenu starts a recursive fill in which each entry is known by
 * its root and a path of indexes, not by a pointer, so the launcher looks it up again when it is
 * used. Submenus marked for late icons stay empty until they open; then their icons are chosen and
 * the same fill runs on them. The launcher must outlive the menus, and its tree must keep its
 * order while one is open.
 */
#include "app/qt_menu.h"

#include "common/pictures.h"
#include "common/qt_pictures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProxyStyle>
#include <QStyle>
#include <algorithm>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace varnimo::app {

namespace {

QString q(const std::string& s) { return QString::fromLocal8Bit(s.c_str()); }

// Copied into the submenu handlers, so the launcher and the icon provider it refers to must
// outlive the menu.
struct Context {
    menu::Launcher& launcher;
    menu::Launcher::MenuRoot root;
    const QtIconProvider* icons;

    QIcon iconOf(const menu::TMenuItemKem& item) const {
        return icons != nullptr ? IconForIndex(launcher.ilP(), item.ImageIndex, *icons) : QIcon();
    }
};

void fill(QMenu& menu, const std::vector<menu::TMenuItemKem>& items, const Context& ctx,
          const std::vector<std::size_t>& prefix);

// Chooses the icons of the submenu's items, then shows them with their captions.
void fillOnOpen(QMenu& sub, const Context& ctx, const std::vector<std::size_t>& path) {
    // A path that no longer leads to an item gives null, and the submenu keeps what it has.
    menu::TMenuItemKem* tree = ctx.launcher.itemAt(ctx.root, path);
    if (tree == nullptr)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    menu::IconSources sources = ctx.launcher.iconSources();
    // Input waits until the icons are in, so the tree cannot change under the loop.
    menu::FillSubmenuIcons(*tree, sources, [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QGuiApplication::restoreOverrideCursor();
    // aboutToShow fires at each opening, so without this the entries would double the second time.
    sub.clear();
    fill(sub, tree->Items, ctx, path);
}

void fill(QMenu& menu, const std::vector<menu::TMenuItemKem>& items, const Context& ctx,
          const std::vector<std::size_t>& prefix) {
    for (std::size_t index = 0; index < items.size(); ++index) {
        const menu::TMenuItemKem& item = items[index];
        // Dividers count as positions too: in {A, divider, B} under prefix {4}, B gets the path
        // {4, 2}. Skipping them would make the launcher run the wrong item.
        std::vector<std::size_t> path = prefix;
        path.push_back(index);
        if (item.isDivider()) {
            menu.addSeparator();
            continue;
        }
        // An item flagged as a submenu gets a menu even when it has no children.
        if (item.Submenu || !item.Items.empty()) {
            QMenu* sub = menu.addMenu(ctx.iconOf(item), q(item.Caption));
            sub->setEnabled(item.Enabled);
            sub->setToolTipsVisible(true);
            if (item.Click == menu::ClickKind::FillSubmenuIcons) {
                QObject::connect(sub, &QMenu::aboutToShow, sub,
                                 [sub, ctx, path] { fillOnOpen(*sub, ctx, path); });
            } else {
                fill(*sub, item.Items, ctx, path);
            }
            continue;
        }
        QAction* action = menu.addAction(ctx.iconOf(item), q(item.Caption));
        action->setEnabled(item.Enabled);
        // Only checked items are made checkable, so clicking an unchecked one cannot toggle a
        // mark. This comes first because Qt ignores setChecked on an action that is not checkable.
        action->setCheckable(item.Checked);
        action->setChecked(item.Checked);
        action->setToolTip(q(item.Hint));
        // These are copied because the item and the context may be gone by the time the entry is
        // clicked.
        const menu::ClickKind click = item.Click;
        menu::Launcher* launcher = &ctx.launcher;
        const auto root = ctx.root;
        // Commands run after the menu has closed, as a posted click would.
        QObject::connect(action, &QAction::triggered, &menu, [launcher, click, root, path] {
            QTimer::singleShot(0, [launcher, click, root, path] {
                switch (click) {
                case menu::ClickKind::Setting: launcher->Setting1Click(); break;
                case menu::ClickKind::Exit: launcher->Exit1Click(); break;
                case menu::ClickKind::RunMenuItem: launcher->RunMenuItem(root, path); break;
                default: break;
                }
            });
        });
    }
}

} // namespace

namespace {

// Answers the submenu delay itself and passes every other hint to the base style.
class MenuDelayStyle : public QProxyStyle {
public:
    MenuDelayStyle(const QString& base, int delay) : QProxyStyle(base), m_delay(delay) {}
    void setDelay(int delay) { m_delay = delay; }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_Menu_SubMenuPopupDelay)
            return m_delay;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int m_delay;
};

} // namespace

void ApplyMenuShowDelay(int milliseconds) {
    // Once the style is installed only its number changes, so repeated calls do not stack proxies.
    // Negative delays become 0.
    if (auto* style = dynamic_cast<MenuDelayStyle*>(QApplication::style())) {
        style->setDelay(std::max(0, milliseconds));
        return;
    }
    // The base is created afresh from its name, because setStyle deletes the application's
    // previous style and the proxy must not depend on it.
    QApplication::setStyle(
        new MenuDelayStyle(QApplication::style()->name(), std::max(0, milliseconds)));
}

MarginMenu::MarginMenu()
    : m_banner(common::ToBitmap(common::LoadBitmapFrame("MAIN1", 1, 1))) {
    // Keeps the entries clear of the strip that paintEvent draws over the left edge.
    setContentsMargins(common::kMenuMarginWidth, 0, 0, 0);
}

void MarginMenu::paintEvent(QPaintEvent* event) {
    QMenu::paintEvent(event);
    if (m_margin.height() != height())
        m_margin = common::ToImage(common::MenuMarginPicture(height(), m_banner));
    QPainter painter(this);
    painter.drawImage(0, 0, m_margin);
}

std::unique_ptr<QMenu> BuildQMenu(const std::vector<menu::TMenuItemKem>& items,
                                  menu::Launcher& launcher, menu::Launcher::MenuRoot root,
                                  const QtIconProvider* icons, bool drawMargin) {
    std::unique_ptr<QMenu> menu =
        drawMargin ? std::make_unique<MarginMenu>() : std::make_unique<QMenu>();
    menu->setToolTipsVisible(true);
    // The empty prefix gives top-level entries a path of one index. The items are only read during
    // this call; handlers hold paths instead.
    fill(*menu, items, Context{launcher, root, icons}, {});
    return menu;
}

} // namespace varnimo::app
