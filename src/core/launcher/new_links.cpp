#include "core/launcher/new_links.h"

#include "core/launcher/launch_menu_builder.h"
#include "core/model/link_services.h"
#include "core/storage/ini_escape.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"

#include <algorithm>
#include <limits>

namespace varnimo::menu {

namespace {

std::uint16_t captionLength(int length) {
    return static_cast<std::uint16_t>(
        std::clamp(length, 0, int{std::numeric_limits<std::uint16_t>::max()}));
}

TMenuItemKem& newLinksMenu(LaunchMenu& pm) {
    if (TMenuItemKem* found = findNewLinksMenu(pm))
        return *found;
    TMenuItemKem menu;
    menu.caption = "New links";
    menu.str = "New links";
    menu.tag = kNewLinksTag;
    menu.imageIndex = kImageNewLinks;
    menu.click = ClickKind::FillSubmenuIcons;
    menu.submenu = true;
    menu.id = newMenuId();
    pm.go().items.push_back(std::move(menu));
    return pm.go().items.back();
}

const TMenuItemKem* findNewLinksMenu(const LaunchMenu& pm) {
    // The lookup only reads; one definition of how "New links" is recognised.
    return findNewLinksMenu(const_cast<LaunchMenu&>(pm));
}

void appendNewLink(LaunchMenu& pm, const std::string& name, const std::string& target, int tag,
                   int length) {
    TMenuItemKem& menu = newLinksMenu(pm);
    TMenuItemKem item;
    item.str = target;
    item.captionStr = name;
    item.caption = common::shortenCaption(name, captionLength(length), common::linkKindOf(name));
    item.tag = tag;
    item.imageIndex = -1;
    item.click = ClickKind::RunMenuItem;
    menu.items.push_back(std::move(item));
    pm.updateGoEnabled();
}

std::string lineKey(std::string name, std::string target) {
    escapeIniText(name, target);
    return name + std::string(kNewLinkSeparator) + target;
}

} // namespace

void escapeIniText(std::string& name, std::string& target) {
    name = store::escapeIniText(name);
    target = store::escapeIniText(target);
}

void addNewLink(LaunchMenu& pm, const std::string& name, const std::string& target, int length) {
    appendNewLink(pm, name, target, common::linkKindOf(target), length);
}

void addNewLinkOfKind(LaunchMenu& pm, const std::string& name, const std::string& target,
                      std::uint8_t kind, int length) {
    appendNewLink(pm, name, target, kind, length);
}

void storeNewLink(store::IniFile& ini, const std::string& name, const std::string& target) {
    ini.writeString(store::options::kNewLinksSection, lineKey(name, target),
                    std::to_string(int{common::linkKindOf(target)}));
}

void saveNewLinks(const LaunchMenu& pm, store::IniFile& ini) {
    store::IniFile::Batch batch(ini);
    ini.eraseSection(store::options::kNewLinksSection);
    if (const TMenuItemKem* menu = findNewLinksMenu(pm)) {
        for (const TMenuItemKem& child : menu->items)
            if (!ini.writeString(store::options::kNewLinksSection,
                                 lineKey(child.captionStr, child.str), std::to_string(child.tag)))
                break;
    }
    batch.finish();
}

void loadNewLinks(LaunchMenu& pm, const store::IniFile& ini, int length) {
    const auto lines = ini.readSectionValues(store::options::kNewLinksSection);
    for (const auto& [key, value] : lines) {
        const char kind = value.size() == 1 ? value[0] : '0';
        std::string name;
        std::string target = key;
        if (const std::size_t at = key.find(kNewLinkSeparator); at != std::string::npos) {
            name = key.substr(0, at);
            target = key.substr(at + kNewLinkSeparator.size());
        }
        name = store::unescapeIniText(name);
        target = store::unescapeIniText(target);
        if (kind >= '1' && kind <= '4')
            addNewLinkOfKind(pm, name, target, static_cast<std::uint8_t>(kind - '0'),
                             store::options::read(ini, store::options::kLengthItems));
        else
            addNewLink(pm, name, target, length);
    }
}

NewLinkMatch findNewLink(const LaunchMenu& pm, const std::string& target) {
    const TMenuItemKem* menu = findNewLinksMenu(pm);
    if (menu == nullptr)
        return {};
    for (std::size_t i = 0; i < menu->items.size(); ++i)
        if (common::sameText(menu->items[i].str, target))
            return {true, menu->items[i].captionStr, i};
    return {};
}

} // namespace varnimo::menu
