#include "core/launcher/launch_menu_builder.h"

#include "core/model/link_services.h"
#include "core/model/marks.h"

#include <exception>
#include <optional>

namespace varnimo::menu {

namespace {

std::uint16_t length16(int length) {
    return static_cast<std::uint16_t>(length < 0 ? 0 : length);
}

TMenuItemKem runnable(const std::string& name, const std::string& target, int tag,
                      int captionLength, std::uint8_t mode) {
    TMenuItemKem item;
    item.str = target;
    item.captionStr = name;
    item.caption = common::shortenCaption(name, length16(captionLength), mode);
    item.tag = tag;
    item.imageIndex = -1;
    item.click = ClickKind::RunMenuItem;
    return item;
}

TMenuItemKem namedSubmenu(const char* name, int tag, int image) {
    TMenuItemKem item;
    item.caption = name;
    item.str = name;
    item.tag = tag;
    item.imageIndex = image;
    item.click = ClickKind::FillSubmenuIcons;
    item.submenu = true;
    item.id = newMenuId();
    return item;
}

bool groupsBySectionType(store::SectionType t) {
    return t == store::SectionType::Files || t == store::SectionType::Folder ||
           t == store::SectionType::Email;
}

TMenuItemKem sectionSubmenu(const store::Section& section, const LaunchMenuSettings& settings,
                            TMenuItemKem& markLinks, std::size_t& markedCount) {
    TMenuItemKem sub;
    sub.caption = section.name;
    sub.imageIndex = store::sectionImageIndex(section.type, section.included);
    sub.click = ClickKind::FillSubmenuIcons;
    sub.submenu = true;
    sub.id = newMenuId();
    if (section.items.empty()) {
        sub.enabled = false;
        return sub;
    }
    const store::MarkInsert insert = store::markInsertFromInt(settings.markInsert);
    const auto sectionType = static_cast<std::uint8_t>(section.type);
    for (const store::TItemInfo& link : section.items) {
        if (!link.included)
            continue;
        TMenuItemKem item;
        item.str = link.link;
        std::string name = link.name;
        if (!settings.mark.empty() && name != "-") {
            store::MarkCheck check = store::hasMark(name, settings.mark, insert);
            item.checked = check.marked;
            name = std::move(check.name);
        }
        item.captionStr = name;
        const std::uint8_t mode = groupsBySectionType(section.type)
                                      ? sectionType
                                      : std::uint8_t{common::linkKindOf(name)};
        if (item.str == "-" && name == "-")
            item.caption = "-";
        else
            item.caption = common::shortenCaption(name, length16(settings.itemLength), mode);
        item.imageIndex = -1;
        item.tag = groupsBySectionType(section.type) ? sectionType
                                                     : std::uint8_t{common::linkKindOf(item.str)};
        item.click = ClickKind::RunMenuItem;
        item.hint = name + "\n\r" + item.str;
        if (item.checked && markedCount <= kMaxMarkLinks) {
            ++markedCount;
            if (markedCount <= kMaxMarkLinks) {
                TMenuItemKem copy = item;
                copy.checked = false;
                markLinks.items.push_back(std::move(copy));
            } else {
                TMenuItemKem more;
                more.caption = "And more...";
                more.imageIndex = -2;
                more.enabled = false;
                markLinks.items.push_back(std::move(more));
            }
        }
        sub.items.push_back(std::move(item));
    }
    return sub;
}

} // namespace

store::TSectionsType collectSectionTypes(const store::SectionList& sections) {
    return store::presentTypes(sections);
}

void addTypeGroups(TMenuItemKem& go, const store::TSectionsType& types) {
    const std::pair<const std::string*, store::SectionType> groups[] = {
        {&types.files, store::SectionType::Files},
        {&types.folder, store::SectionType::Folder},
        {&types.websites, store::SectionType::Websites},
        {&types.email, store::SectionType::Email}};
    for (const auto& [caption, type] : groups) {
        if (caption->empty())
            continue;
        TMenuItemKem group;
        group.caption = *caption;
        group.tag = static_cast<int>(type);
        group.imageIndex = static_cast<int>(type) + 2;
        group.submenu = true;
        group.id = newMenuId();
        go.items.push_back(std::move(group));
    }
}

TMenuItemKem* findNewLinksMenu(LaunchMenu& pm) {
    for (TMenuItemKem& child : pm.go().items)
        if (child.str == "New links" && child.tag == kNewLinksTag)
            return &child;
    return nullptr;
}

TMenuItemKem* findBestLinksMenu(LaunchMenu& pm) {
    auto& items = pm.go().items;
    if (!items.empty() && items[0].str == "Best links" && items[0].tag == kBestLinksTag)
        return &items[0];
    return nullptr;
}

void buildBestLinksMenu(LaunchMenu& pm, const TBestLink& best, int captionLength) {
    TMenuItemKem* menu = findBestLinksMenu(pm);
    if (best.bestCount() <= 0) {
        if (menu != nullptr)
            pm.go().items.erase(pm.go().items.begin());
        return;
    }
    if (menu == nullptr) {
        pm.go().items.insert(pm.go().items.begin(),
                             namedSubmenu("Best links", kBestLinksTag, kImageBestLinks));
        menu = &pm.go().items[0];
    }
    menu->items.clear();
    const auto count = static_cast<std::size_t>(best.bestCount());
    for (std::size_t i = 0; i <= kMaxBestLinksIndex && i < count; ++i) {
        const TDataSource entry = best.getEntry(i);
        menu->items.push_back(runnable(entry.caption, entry.link, common::linkKindOf(entry.link),
                                       captionLength, common::linkKindOf(entry.caption)));
    }
}

void buildLaunchMenu(LaunchMenu& pm, const store::SectionList& sections,
                     const LaunchMenuSettings& settings, TBestLink& best,
                     const std::function<void()>& pump, IconSources* icons,
                     const platform::Clock* clock) {
    // 1. Keep the new links across the rebuild.
    std::optional<TMenuItemKem> newLinks;
    if (TMenuItemKem* existing = findNewLinksMenu(pm); existing && !existing->items.empty()) {
        newLinks = namedSubmenu("New links", kNewLinksTag, kImageNewLinks);
        for (const TMenuItemKem& child : existing->items)
            newLinks->items.push_back(runnable(child.captionStr, child.str, child.tag,
                                               settings.itemLength,
                                               static_cast<std::uint8_t>(child.tag)));
        for (std::size_t i = 0; i < existing->items.size(); ++i)
            newLinks->items[i].checked = existing->items[i].checked;
    }

    // 2. Everything under "GO..." goes.
    TMenuItemKem& go = pm.go();
    go.items.clear();

    // 3. Icons added on demand since the last build go, within a time budget.
    bool trimRan = false;
    if (icons != nullptr && clock != nullptr && icons->ilP.count() >= kKeptImages) {
        trimRan = true;
        const auto budget = icons->ilP.count() > 150 ? std::chrono::milliseconds(2500)
                                                     : std::chrono::milliseconds(1500);
        trimImageList(icons->ilP, kKeptImages, budget, *clock);
    }

    // 4. Sections, grouped by type or in page order.
    TMenuItemKem markLinks;
    std::size_t markedCount = 0;
    if (!sections.sections.empty()) {
        if (!settings.notSorted)
            addTypeGroups(go, collectSectionTypes(sections));
        for (const store::Section& section : sections.sections) {
            if (pump)
                pump();
            if (!section.included)
                continue;
            TMenuItemKem sub = sectionSubmenu(section, settings, markLinks, markedCount);
            if (settings.notSorted) {
                go.items.push_back(std::move(sub));
                continue;
            }
            for (TMenuItemKem& group : go.items) {
                if (group.tag == static_cast<int>(section.type) &&
                    section.type != store::SectionType::Undetermined) {
                    group.items.push_back(std::move(sub));
                    break;
                }
            }
        }
    }

    // The rest never stops the build: what was made so far stays.
    try {
        // 5. Executed actions follow the length slider while the window is on screen.
        if (settings.settingsOnScreen && pm.executedCount() > 0) {
            for (TMenuItemKem& item : pm.items()) {
                if (item.caption == "-")
                    break;
                item.caption =
                    common::shortenCaption(item.captionStr, length16(settings.executedLength),
                                           common::linkKindOf(item.captionStr));
                if (trimRan && (item.tag == 1 || item.tag == 3))
                    setItemIcon(item, item.str, *icons);
            }
        }
        // 6.
        if (newLinks)
            pm.go().items.push_back(std::move(*newLinks));
        // 7.
        best.setThreshold(static_cast<std::int16_t>(settings.bestThreshold));
        buildBestLinksMenu(pm, best, settings.itemLength);
        best.saveEntries();
        // 8.
        if (!markLinks.items.empty()) {
            markLinks.caption = "Mark links";
            markLinks.imageIndex = kImageMarkLinks;
            markLinks.click = ClickKind::FillSubmenuIcons;
            markLinks.submenu = true;
            markLinks.id = newMenuId();
            auto& items = pm.go().items;
            const std::size_t at = findBestLinksMenu(pm) != nullptr ? 1 : 0;
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(markLinks));
        }
    } catch (const std::exception&) {
    }
    // 9.
    pm.updateGoEnabled();
}

} // namespace varnimo::menu
