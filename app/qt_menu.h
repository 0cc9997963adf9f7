#pragma once

#include "app/qt_icons.h"
#include "common/pictures.h"
#include "menu/launcher.h"
#include "menu/menu_item.h"

#include <QImage>
#include <QMenu>
#include <memory>
#include <vector>

namespace varnimo::app {

// The launch menu: a painted strip along its left edge with the product banner.
class MarginMenu : public QMenu {
public:
    MarginMenu();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    common::Bitmap m_banner;
    // Drawn again only when the menu's height changes, not on every hover repaint.
    QImage m_margin;
};

// Submenus of this program open after `milliseconds`, the menu show delay the user chose.
void ApplyMenuShowDelay(int milliseconds);

// Turns a menu tree into a QMenu whose entries call back into the launcher. Submenus whose
// icons are chosen on opening are filled when they open. Without a provider no icons show.
std::unique_ptr<QMenu> BuildQMenu(const std::vector<menu::TMenuItemKem>& items,
                                  menu::Launcher& launcher, menu::Launcher::MenuRoot root,
                                  const QtIconProvider* icons = nullptr,
                                  bool drawMargin = false);

} // namespace varnimo::app
