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
    if (TMenuItemKem* found = FindNewLinksMenu(pm))
        return *found;
    TMenuItemKem menu;
    menu.Caption = "New links";
    menu.Str = "New links";
    menu.Tag = NewLinksTag;
    menu.ImageIndex = ImageNewLinks;
    menu.Click = ClickKind::FillSubmenuIcons;
    menu.Submenu = true;
    menu.Id = NewMenuId();
    pm.go().Items.push_back(std::move(menu));
    return pm.go().Items.back();
}

const TMenuItemKem* findNewLinksMenu(const LaunchMenu& pm) {
    // The lookup only reads; one definition of how "New links" is recognised.
    return FindNewLinksMenu(const_cast<LaunchMenu&>(pm));
}

void appendNewLink(LaunchMenu& pm, const std::string& name, const std::string& target, int tag,
                   int length) {
    TMenuItemKem& menu = newLinksMenu(pm);
    TMenuItemKem item;
    item.Str = target;
    item.CaptionStr = name;
    item.Caption = common::ShortenCaption(name, captionLength(length), common::LinkKindOf(name));
    item.Tag = tag;
    item.ImageIndex = -1;
    item.Click = ClickKind::RunMenuItem;
    menu.Items.push_back(std::move(item));
    pm.updateGoEnabled();
}

std::string lineKey(std::string name, std::string target) {
    EscapeIniText(name, target);
    return name + std::string(kNewLinkSeparator) + target;
}

} // namespace

void EscapeIniText(std::string& name, std::string& target) {
    name = store::EscapeIniText(name);
    target = store::EscapeIniText(target);
}

void AddNewLink(LaunchMenu& pm, const std::string& name, const std::string& target, int length) {
    appendNewLink(pm, name, target, common::LinkKindOf(target), length);
}

void AddNewLinkOfKind(LaunchMenu& pm, const std::string& name, const std::string& target,
                      std::uint8_t kind, int length) {
    appendNewLink(pm, name, target, kind, length);
}

void StoreNewLink(store::IniFile& ini, const std::string& name, const std::string& target) {
    ini.WriteString(store::options::NewLinksSection, lineKey(name, target),
                    std::to_string(int{common::LinkKindOf(target)}));
}

void SaveNewLinks(const LaunchMenu& pm, store::IniFile& ini) {
    store::IniFile::Batch batch(ini);
    ini.EraseSection(store::options::NewLinksSection);
    if (const TMenuItemKem* menu = findNewLinksMenu(pm)) {
        for (const TMenuItemKem& child : menu->Items)
            if (!ini.WriteString(store::options::NewLinksSection,
                                 lineKey(child.CaptionStr, child.Str), std::to_string(child.Tag)))
                break;
    }
    batch.finish();
}

void LoadNewLinks(LaunchMenu& pm, const store::IniFile& ini, int length) {
    const auto lines = ini.ReadSectionValues(store::options::NewLinksSection);
    for (const auto& [key, value] : lines) {
        const char kind = value.size() == 1 ? value[0] : '0';
        std::string name;
        std::string target = key;
        if (const std::size_t at = key.find(kNewLinkSeparator); at != std::string::npos) {
            name = key.substr(0, at);
            target = key.substr(at + kNewLinkSeparator.size());
        }
        name = store::UnescapeIniText(name);
        target = store::UnescapeIniText(target);
        if (kind >= '1' && kind <= '4')
            AddNewLinkOfKind(pm, name, target, static_cast<std::uint8_t>(kind - '0'),
                             store::options::Read(ini, store::options::LengthItems));
        else
            AddNewLink(pm, name, target, length);
    }
}

NewLinkMatch FindNewLink(const LaunchMenu& pm, const std::string& target) {
    const TMenuItemKem* menu = findNewLinksMenu(pm);
    if (menu == nullptr)
        return {};
    for (std::size_t i = 0; i < menu->Items.size(); ++i)
        if (common::SameText(menu->Items[i].Str, target))
            return {true, menu->Items[i].CaptionStr, i};
    return {};
}

} // namespace varnimo::menu
