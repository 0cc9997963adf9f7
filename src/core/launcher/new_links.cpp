#include "core/launcher/new_links.h"

#include "core/launcher/launch_menu_builder.h"
#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/storage/ini_escape.h"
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
    launchMenu.go().items.push_back(namedSubmenu("New links", MenuRole::NewLinks, kImageNewLinks));
    return launchMenu.go().items.back();
}

const LaunchMenuItem* findNewLinksMenu(const LaunchMenu& launchMenu) {
    // The lookup only reads; one definition of how "New links" is recognised.
    return findNewLinksMenu(const_cast<LaunchMenu&>(launchMenu));
}

void appendNewLink(LaunchMenu& launchMenu, const std::string& name, const std::string& target,
                   model::LinkKind kind, int length) {
    LaunchMenuItem& menu = newLinksMenu(launchMenu);
    LaunchMenuItem item;
    item.target = target;
    item.fullCaption = name;
    item.caption = model::shortenCaption(name, captionLength(length), model::linkKindOf(name));
    item.kind = kind;
    item.click = ClickKind::RunMenuItem;
    menu.items.push_back(std::move(item));
    launchMenu.updateGoEnabled();
}

bool needsByteEscape(const std::string& name, const std::string& target) {
    return storage::needsByteEscape(name) || storage::needsByteEscape(target);
}

std::string lineKey(std::string name, std::string target) {
    if (needsByteEscape(name, target))
        return storage::escapeIniBytes(name) + std::string(kNewLinkSeparator) +
               storage::escapeIniBytes(target);
    escapeIniText(name, target);
    return name + std::string(kNewLinkSeparator) + target;
}

std::string lineValue(const std::string& name, const std::string& target, model::LinkKind kind) {
    std::string value = std::to_string(model::kindNumber(kind));
    if (needsByteEscape(name, target))
        value += storage::kByteEscapeMark;
    return value;
}

} // namespace

void escapeIniText(std::string& name, std::string& target) {
    name = storage::escapeIniText(name);
    target = storage::escapeIniText(target);
}

void addNewLink(LaunchMenu& launchMenu, const std::string& name, const std::string& target,
                int length) {
    appendNewLink(launchMenu, name, target, model::linkKindOf(target), length);
}

void addNewLinkOfKind(LaunchMenu& launchMenu, const std::string& name, const std::string& target,
                      model::LinkKind kind, int length) {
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
    item.kind = model::linkKindOf(target);
}

void storeNewLink(storage::IniFile& ini, const std::string& name, const std::string& target) {
    ini.writeString(storage::options::kNewLinksSection, lineKey(name, target),
                    lineValue(name, target, model::linkKindOf(target)));
}

void saveNewLinks(const LaunchMenu& launchMenu, storage::IniFile& ini) {
    storage::IniFile::Batch batch(ini);
    ini.eraseSection(storage::options::kNewLinksSection);
    if (const LaunchMenuItem* menu = findNewLinksMenu(launchMenu)) {
        // Every link gets its own line: one the file refused must not cost the ones after it.
        for (const LaunchMenuItem& child : menu->items)
            ini.writeString(storage::options::kNewLinksSection,
                            lineKey(child.fullCaption, child.target),
                            lineValue(child.fullCaption, child.target, child.kind));
    }
    batch.finish();
}

void loadNewLinks(LaunchMenu& launchMenu, const storage::IniFile& ini, int length) {
    const auto lines = ini.readSectionValues(storage::options::kNewLinksSection);
    for (const auto& [key, value] : lines) {
        const bool byteEscaped = value.size() == 1 + storage::kByteEscapeMark.size() &&
                                 value.ends_with(storage::kByteEscapeMark);
        const model::LinkKind kind = value.size() == 1 || byteEscaped
                                         ? model::linkKindOfNumber(value[0] - '0')
                                         : model::LinkKind::Undetermined;
        std::string name;
        std::string target = key;
        if (const std::size_t at = key.find(kNewLinkSeparator); at != std::string::npos) {
            name = key.substr(0, at);
            target = key.substr(at + kNewLinkSeparator.size());
        }
        const auto unescape = byteEscaped ? storage::unescapeIniBytes : storage::unescapeIniText;
        name = unescape(name);
        target = unescape(target);
        if (kind != model::LinkKind::Undetermined)
            addNewLinkOfKind(launchMenu, name, target, kind,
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
