#include "app/qt_menu.h"

#include <QTimer>

namespace varnimo::app {

namespace {

QString q(const std::string& s) { return QString::fromLocal8Bit(s.c_str()); }

void fill(QMenu& menu, const std::vector<menu::TMenuItemKem>& items, menu::Launcher& launcher) {
    for (const menu::TMenuItemKem& item : items) {
        if (item.isDivider()) {
            menu.addSeparator();
            continue;
        }
        if (item.Submenu || !item.Items.empty()) {
            QMenu* sub = menu.addMenu(q(item.Caption));
            sub->setEnabled(item.Enabled);
            fill(*sub, item.Items, launcher);
            continue;
        }
        QAction* action = menu.addAction(q(item.Caption));
        action->setEnabled(item.Enabled);
        action->setCheckable(item.Checked);
        action->setChecked(item.Checked);
        action->setToolTip(q(item.Hint));
        const menu::ClickKind click = item.Click;
        // Commands run after the menu has closed, as a posted click would.
        QObject::connect(action, &QAction::triggered, &menu, [&launcher, click] {
            QTimer::singleShot(0, [&launcher, click] {
                switch (click) {
                case menu::ClickKind::Setting: launcher.Setting1Click(); break;
                case menu::ClickKind::Exit: launcher.Exit1Click(); break;
                default: break;
                }
            });
        });
    }
}

} // namespace

std::unique_ptr<QMenu> BuildQMenu(const std::vector<menu::TMenuItemKem>& items,
                                  menu::Launcher& launcher) {
    auto menu = std::make_unique<QMenu>();
    menu->setToolTipsVisible(true);
    fill(*menu, items, launcher);
    return menu;
}

} // namespace varnimo::app
