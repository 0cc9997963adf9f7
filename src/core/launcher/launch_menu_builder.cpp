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
    item.Str = target;
    item.CaptionStr = name;
    item.Caption = common::ShortenCaption(name, length16(captionLength), mode);
    item.Tag = tag;
    item.ImageIndex = -1;
    item.Click = ClickKind::RunMenuItem;
    return item;
}

TMenuItemKem namedSubmenu(const char* name, int tag, int image) {
    TMenuItemKem item;
    item.Caption = name;
    item.Str = name;
    item.Tag = tag;
    item.ImageIndex = image;
    item.Click = ClickKind::FillSubmenuIcons;
    item.Submenu = true;
    item.Id = NewMenuId();
    return item;
}

bool groupsBySectionType(store::SectionType t) {
    return t == store::SectionType::Files || t == store::SectionType::Folder ||
           t == store::SectionType::Email;
}

TMenuItemKem sectionSubmenu(const store::Section& section, const LaunchMenuSettings& settings,
                            TMenuItemKem& markLinks, std::size_t& markedCount) {
    TMenuItemKem sub;
    sub.Caption = section.Name;
    sub.ImageIndex = store::SectionImageIndex(section.Type, section.Included);
    sub.Click = ClickKind::FillSubmenuIcons;
    sub.Submenu = true;
    sub.Id = NewMenuId();
    if (section.Items.empty()) {
        sub.Enabled = false;
        return sub;
    }
    const store::MarkInsert insert = store::MarkInsertFromInt(settings.markInsert);
    const auto sectionType = static_cast<std::uint8_t>(section.Type);
    for (const store::TItemInfo& link : section.Items) {
        if (!link.Included)
            continue;
        TMenuItemKem item;
        item.Str = link.Link;
        std::string name = link.Name;
        if (!settings.mark.empty() && name != "-") {
            store::MarkCheck check = store::HasMark(name, settings.mark, insert);
            item.Checked = check.marked;
            name = std::move(check.name);
        }
        item.CaptionStr = name;
        const std::uint8_t mode = groupsBySectionType(section.Type)
                                      ? sectionType
                                      : std::uint8_t{common::LinkKindOf(name)};
        if (item.Str == "-" && name == "-")
            item.Caption = "-";
        else
            item.Caption = common::ShortenCaption(name, length16(settings.itemLength), mode);
        item.ImageIndex = -1;
        item.Tag = groupsBySectionType(section.Type) ? sectionType
                                                     : std::uint8_t{common::LinkKindOf(item.Str)};
        item.Click = ClickKind::RunMenuItem;
        item.Hint = name + "\n\r" + item.Str;
        if (item.Checked && markedCount <= kMaxMarkLinks) {
            ++markedCount;
            if (markedCount <= kMaxMarkLinks) {
                TMenuItemKem copy = item;
                copy.Checked = false;
                markLinks.Items.push_back(std::move(copy));
            } else {
                TMenuItemKem more;
                more.Caption = "And more...";
                more.ImageIndex = -2;
                more.Enabled = false;
                markLinks.Items.push_back(std::move(more));
            }
        }
        sub.Items.push_back(std::move(item));
    }
    return sub;
}

} // namespace

store::TSectionsType CollectSectionTypes(const store::SectionList& sections) {
    return store::PresentTypes(sections);
}

void AddTypeGroups(TMenuItemKem& go, const store::TSectionsType& types) {
    const std::pair<const std::string*, store::SectionType> groups[] = {
        {&types.Files, store::SectionType::Files},
        {&types.Folder, store::SectionType::Folder},
        {&types.Websites, store::SectionType::Websites},
        {&types.Email, store::SectionType::Email}};
    for (const auto& [caption, type] : groups) {
        if (caption->empty())
            continue;
        TMenuItemKem group;
        group.Caption = *caption;
        group.Tag = static_cast<int>(type);
        group.ImageIndex = static_cast<int>(type) + 2;
        group.Submenu = true;
        group.Id = NewMenuId();
        go.Items.push_back(std::move(group));
    }
}

TMenuItemKem* FindNewLinksMenu(LaunchMenu& pm) {
    for (TMenuItemKem& child : pm.go().Items)
        if (child.Str == "New links" && child.Tag == NewLinksTag)
            return &child;
    return nullptr;
}

TMenuItemKem* FindBestLinksMenu(LaunchMenu& pm) {
    auto& items = pm.go().Items;
    if (!items.empty() && items[0].Str == "Best links" && items[0].Tag == BestLinksTag)
        return &items[0];
    return nullptr;
}

void BuildBestLinksMenu(LaunchMenu& pm, const TBestLink& best, int captionLength) {
    TMenuItemKem* menu = FindBestLinksMenu(pm);
    if (best.bestCount() <= 0) {
        if (menu != nullptr)
            pm.go().Items.erase(pm.go().Items.begin());
        return;
    }
    if (menu == nullptr) {
        pm.go().Items.insert(pm.go().Items.begin(),
                             namedSubmenu("Best links", BestLinksTag, ImageBestLinks));
        menu = &pm.go().Items[0];
    }
    menu->Items.clear();
    const auto count = static_cast<std::size_t>(best.bestCount());
    for (std::size_t i = 0; i <= kMaxBestLinksIndex && i < count; ++i) {
        const TDataSource entry = best.GetEntry(i);
        menu->Items.push_back(runnable(entry.Caption, entry.Link, common::LinkKindOf(entry.Link),
                                       captionLength, common::LinkKindOf(entry.Caption)));
    }
}

void BuildLaunchMenu(LaunchMenu& pm, const store::SectionList& sections,
                     const LaunchMenuSettings& settings, TBestLink& best,
                     const std::function<void()>& pump, IconSources* icons,
                     const platform::Clock* clock) {
    // 1. Keep the new links across the rebuild.
    std::optional<TMenuItemKem> newLinks;
    if (TMenuItemKem* existing = FindNewLinksMenu(pm); existing && !existing->Items.empty()) {
        newLinks = namedSubmenu("New links", NewLinksTag, ImageNewLinks);
        for (const TMenuItemKem& child : existing->Items)
            newLinks->Items.push_back(runnable(child.CaptionStr, child.Str, child.Tag,
                                               settings.itemLength,
                                               static_cast<std::uint8_t>(child.Tag)));
        for (std::size_t i = 0; i < existing->Items.size(); ++i)
            newLinks->Items[i].Checked = existing->Items[i].Checked;
    }

    // 2. Everything under "GO..." goes.
    TMenuItemKem& go = pm.go();
    go.Items.clear();

    // 3. Icons added on demand since the last build go, within a time budget.
    bool trimRan = false;
    if (icons != nullptr && clock != nullptr && icons->ilP.count() >= kKeptImages) {
        trimRan = true;
        const auto budget = icons->ilP.count() > 150 ? std::chrono::milliseconds(2500)
                                                     : std::chrono::milliseconds(1500);
        TrimImageList(icons->ilP, kKeptImages, budget, *clock);
    }

    // 4. Sections, grouped by type or in page order.
    TMenuItemKem markLinks;
    std::size_t markedCount = 0;
    if (!sections.Sections.empty()) {
        if (!settings.notSorted)
            AddTypeGroups(go, CollectSectionTypes(sections));
        for (const store::Section& section : sections.Sections) {
            if (pump)
                pump();
            if (!section.Included)
                continue;
            TMenuItemKem sub = sectionSubmenu(section, settings, markLinks, markedCount);
            if (settings.notSorted) {
                go.Items.push_back(std::move(sub));
                continue;
            }
            for (TMenuItemKem& group : go.Items) {
                if (group.Tag == static_cast<int>(section.Type) &&
                    section.Type != store::SectionType::Undetermined) {
                    group.Items.push_back(std::move(sub));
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
                if (item.Caption == "-")
                    break;
                item.Caption =
                    common::ShortenCaption(item.CaptionStr, length16(settings.executedLength),
                                           common::LinkKindOf(item.CaptionStr));
                if (trimRan && (item.Tag == 1 || item.Tag == 3))
                    SetItemIcon(item, item.Str, *icons);
            }
        }
        // 6.
        if (newLinks)
            pm.go().Items.push_back(std::move(*newLinks));
        // 7.
        best.SetThreshold(static_cast<std::int16_t>(settings.bestThreshold));
        BuildBestLinksMenu(pm, best, settings.itemLength);
        best.SaveEntries();
        // 8.
        if (!markLinks.Items.empty()) {
            markLinks.Caption = "Mark links";
            markLinks.ImageIndex = ImageMarkLinks;
            markLinks.Click = ClickKind::FillSubmenuIcons;
            markLinks.Submenu = true;
            markLinks.Id = NewMenuId();
            auto& items = pm.go().Items;
            const std::size_t at = FindBestLinksMenu(pm) != nullptr ? 1 : 0;
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(markLinks));
        }
    } catch (const std::exception&) {
    }
    // 9.
    pm.updateGoEnabled();
}

} // namespace varnimo::menu
