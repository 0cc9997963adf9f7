#include "core/launcher/new_links.h"

#include "core/format/ini_escape.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/model/link_services.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"

#include <algorithm>
#include <limits>

namespace varnimo::launcher {

namespace {

std::uint16_t captionLength(int length) {
    return static_cast<std::uint16_t>(
        std::clamp(length, 0, int{std::numeric_limits<std::uint16_t>::max()}));
}

LaunchMenuItem& newLinksMenu(LaunchMenu& launchMenu) {
    if (LaunchMenuItem* found = findNewLinksMenu(launchMenu))
        return *found;
    LaunchMenuItem menu;
    menu.caption = "New links";
    menu.target = "New links";
    menu.tag = kNewLinksTag;
    menu.imageIndex = kImageNewLinks;
    menu.click = ClickKind::FillSubmenuIcons;
    menu.submenu = true;
    menu.id = newMenuId();
    launchMenu.go().items.push_back(std::move(menu));
    return launchMenu.go().items.back();
}

const LaunchMenuItem* findNewLinksMenu(const LaunchMenu& launchMenu) {
    // The lookup only reads; one definition of how "New links" is recognised.
    return findNewLinksMenu(const_cast<LaunchMenu&>(launchMenu));
}

void appendNewLink(LaunchMenu& launchMenu, const std::string& name, const std::string& target,
                   int tag, int length) {
    LaunchMenuItem& menu = newLinksMenu(launchMenu);
    LaunchMenuItem item;
    item.target = target;
    item.fullCaption = name;
    item.caption = model::shortenCaption(name, captionLength(length), model::linkKindOf(name));
    item.tag = tag;
    item.imageIndex = -1;
    item.click = ClickKind::RunMenuItem;
    menu.items.push_back(std::move(item));
    launchMenu.updateGoEnabled();
}

bool needsByteEscape(const std::string& name, const std::string& target) {
    return format::needsByteEscape(name) || format::needsByteEscape(target);
}

std::string lineKey(std::string name, std::string target) {
    if (needsByteEscape(name, target))
        return format::escapeIniBytes(name) + std::string(kNewLinkSeparator) +
               format::escapeIniBytes(target);
    escapeIniText(name, target);
    return name + std::string(kNewLinkSeparator) + target;
}

std::string lineValue(const std::string& name, const std::string& target, int kind) {
    std::string value = std::to_string(kind);
    if (needsByteEscape(name, target))
        value += format::kByteEscapeMark;
    return value;
}

} // namespace

void escapeIniText(std::string& name, std::string& target) {
    name = format::escapeIniText(name);
    target = format::escapeIniText(target);
}

void addNewLink(LaunchMenu& launchMenu, const std::string& name, const std::string& target,
                int length) {
    appendNewLink(launchMenu, name, target, model::linkKindOf(target), length);
}

void addNewLinkOfKind(LaunchMenu& launchMenu, const std::string& name, const std::string& target,
                      std::uint8_t kind, int length) {
    appendNewLink(launchMenu, name, target, kind, length);
}

void rewriteNewLink(LaunchMenu& launchMenu, std::size_t index, const std::string& name,
                    const std::string& target, int length) {
    LaunchMenuItem* menu = findNewLinksMenu(launchMenu);
    if (menu == nullptr || index >= menu->items.size())
        return;
    LaunchMenuItem& item = menu->items[index];
    item.target = target;
    item.fullCaption = name;
    item.caption = model::shortenCaption(name, captionLength(length), model::linkKindOf(name));
    item.tag = model::linkKindOf(target);
}

void storeNewLink(storage::IniFile& ini, const std::string& name, const std::string& target) {
    ini.writeString(storage::options::kNewLinksSection, lineKey(name, target),
                    lineValue(name, target, int{model::linkKindOf(target)}));
}

void saveNewLinks(const LaunchMenu& launchMenu, storage::IniFile& ini) {
    storage::IniFile::Batch batch(ini);
    ini.eraseSection(storage::options::kNewLinksSection);
    if (const LaunchMenuItem* menu = findNewLinksMenu(launchMenu)) {
        // Every link gets its own line: one the file refused must not cost the ones after it.
        for (const LaunchMenuItem& child : menu->items)
            ini.writeString(storage::options::kNewLinksSection,
                            lineKey(child.fullCaption, child.target),
                            lineValue(child.fullCaption, child.target, child.tag));
    }
    batch.finish();
}

void loadNewLinks(LaunchMenu& launchMenu, const storage::IniFile& ini, int length) {
    const auto lines = ini.readSectionValues(storage::options::kNewLinksSection);
    for (const auto& [key, value] : lines) {
        const bool byteEscaped = value.size() == 1 + format::kByteEscapeMark.size() &&
                                 value.ends_with(format::kByteEscapeMark);
        const char kind = value.size() == 1 || byteEscaped ? value[0] : '0';
        std::string name;
        std::string target = key;
        if (const std::size_t at = key.find(kNewLinkSeparator); at != std::string::npos) {
            name = key.substr(0, at);
            target = key.substr(at + kNewLinkSeparator.size());
        }
        const auto unescape = byteEscaped ? format::unescapeIniBytes : format::unescapeIniText;
        name = unescape(name);
        target = unescape(target);
        if (kind >= '1' && kind <= '4')
            addNewLinkOfKind(launchMenu, name, target, static_cast<std::uint8_t>(kind - '0'),
                             storage::options::read(ini, storage::options::kLengthItems));
        else
            addNewLink(launchMenu, name, target, length);
    }
}

NewLinkMatch findNewLink(const LaunchMenu& launchMenu, const std::string& target) {
    const LaunchMenuItem* menu = findNewLinksMenu(launchMenu);
    if (menu == nullptr)
        return {};
    for (std::size_t i = 0; i < menu->items.size(); ++i)
        if (text::sameText(menu->items[i].target, target))
            return {true, menu->items[i].fullCaption, i};
    return {};
}

} // namespace varnimo::launcher
