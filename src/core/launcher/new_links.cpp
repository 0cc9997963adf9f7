#include "core/launcher/new_links.h"

#include "core/format/ini_escape.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/storage/options.h"
#include "core/text/text_case.h"

#include <algorithm>

namespace varnimo::launcher {

namespace {

LaunchMenuItem newLinkItem(const NewLink& link) {
    LaunchMenuItem item;
    item.target = link.target;
    item.fullCaption = link.name;
    setShownCaption(item, link.caption);
    item.kind = link.kind;
    item.checked = link.checked;
    item.click = ClickKind::RunMenuItem;
    return item;
}

void appendNewLink(LaunchMenu& launchMenu, const std::string& name, const std::string& target,
                   model::LinkKind kind, int length) {
    launchMenu.newLinks().links().push_back(
        {name, target, kind,
         model::shortenCaption(name, model::captionLimit(length), model::linkKindOf(name)), false});
    showNewLinks(launchMenu);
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

std::string lineValue(const std::string& name, const std::string& target, model::LinkKind kind) {
    std::string value = std::to_string(model::kindNumber(kind));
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
                      model::LinkKind kind, int length) {
    appendNewLink(launchMenu, name, target, kind, length);
}

void rewriteNewLink(LaunchMenu& launchMenu, std::size_t index, const std::string& name,
                    const std::string& target, int length) {
    std::vector<NewLink>& links = launchMenu.newLinks().links();
    if (index >= links.size())
        return;
    NewLink& link = links[index];
    link.target = target;
    link.name = name;
    link.caption =
        model::shortenCaption(name, model::captionLimit(length), model::linkKindOf(name));
    link.kind = model::linkKindOf(target);
    showNewLinks(launchMenu);
}

void showNewLinks(LaunchMenu& launchMenu) {
    const std::vector<NewLink>& links = launchMenu.newLinks().links();
    std::vector<LaunchMenuItem>& go = launchMenu.go().items;
    LaunchMenuItem* menu = findNewLinksMenu(launchMenu);
    if (links.empty()) {
        if (menu != nullptr)
            go.erase(go.begin() + (menu - go.data()));
        launchMenu.updateGoEnabled();
        return;
    }
    if (menu == nullptr) {
        go.push_back(namedSubmenu("New links", MenuRole::NewLinks, kImageNewLinks));
        menu = &go.back();
    }
    std::vector<LaunchMenuItem>& items = menu->items;
    items.resize(std::min(items.size(), links.size()));
    for (std::size_t i = 0; i < links.size(); ++i) {
        const NewLink& link = links[i];
        if (i == items.size()) {
            items.push_back(newLinkItem(link));
            continue;
        }
        // An entry that still runs the same target keeps its icon, and its caption while the
        // name is the same (a rebuild may have shortened it to another length since).
        LaunchMenuItem& item = items[i];
        if (item.target != link.target || item.kind != link.kind) {
            item = newLinkItem(link);
        } else if (item.fullCaption != link.name) {
            item.fullCaption = link.name;
            setShownCaption(item, link.caption);
        }
    }
    launchMenu.updateGoEnabled();
}

void storeNewLink(storage::IniFile& ini, const std::string& name, const std::string& target) {
    ini.writeString(storage::options::kNewLinksSection, lineKey(name, target),
                    lineValue(name, target, model::linkKindOf(target)));
}

void saveNewLinks(const LaunchMenu& launchMenu, storage::IniFile& ini) {
    storage::IniFile::Batch batch(ini);
    ini.eraseSection(storage::options::kNewLinksSection);
    // Every link gets its own line: one the file refused must not cost the ones after it.
    for (const NewLink& link : launchMenu.newLinks().links())
        ini.writeString(storage::options::kNewLinksSection, lineKey(link.name, link.target),
                        lineValue(link.name, link.target, link.kind));
    batch.finish();
}

void loadNewLinks(LaunchMenu& launchMenu, const storage::IniFile& ini, int length) {
    const auto lines = ini.readSectionValues(storage::options::kNewLinksSection);
    for (const auto& [key, value] : lines) {
        const bool byteEscaped = value.size() == 1 + format::kByteEscapeMark.size() &&
                                 value.ends_with(format::kByteEscapeMark);
        const model::LinkKind kind = value.size() == 1 || byteEscaped
                                         ? model::linkKindOfNumber(value[0] - '0')
                                         : model::LinkKind::Undetermined;
        std::string name;
        std::string target = key;
        if (const std::size_t at = key.find(kNewLinkSeparator); at != std::string::npos) {
            name = key.substr(0, at);
            target = key.substr(at + kNewLinkSeparator.size());
        }
        const auto unescape = byteEscaped ? format::unescapeIniBytes : format::unescapeIniText;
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
    const std::vector<NewLink>& links = launchMenu.newLinks().links();
    for (std::size_t i = 0; i < links.size(); ++i)
        if (text::sameText(links[i].target, target))
            return {true, links[i].name, i};
    return {};
}

} // namespace varnimo::launcher
