/*
 * Rebuilds everything under "GO...": the section submenus, grouped by type or in page order, then
 * the new links, the best links and the marked links. Section submenus are kept between builds in
 * SectionMenus and reused while the section and the caption settings are equal, so an unchanged
 * section costs a copy, or a move when prepareSectionMenus ran just before. The order of the steps
 * matters, because best links go in at the front and marked links are then placed behind them.
 * Link icons are not chosen here; the submenus carry the click kind FillSubmenuIcons instead.
 */
#include "core/launcher/launch_menu_builder.h"

#include "core/model/link_kind.h"
#include "core/model/marks.h"
#include "core/model/names.h"

#include <exception>
#include <memory>
#include <optional>

namespace varnimo::launcher {

namespace {

// mode steers only how the caption is shortened, while kind is stored in the item. They can differ
// for best links, where one comes from the caption and the other from the target.
LaunchMenuItem runnable(const std::string& name, const std::string& target, model::LinkKind kind,
                        int captionLength, model::LinkKind mode) {
    LaunchMenuItem item;
    item.target = target;
    // The uncut name is kept so that the caption can be shortened again to another length.
    item.fullCaption = name;
    setShownCaption(item, model::shortenCaption(name, model::captionLimit(captionLength), mode));
    item.kind = kind;
    item.click = ClickKind::RunMenuItem;
    return item;
}

} // namespace

LaunchMenuItem namedSubmenu(const char* name, MenuRole role, int image) {
    LaunchMenuItem item;
    item.caption = name;
    item.target = name;
    item.role = role;
    item.icon = MenuIcon::of(image);
    item.click = ClickKind::FillSubmenuIcons;
    item.submenu = true;
    item.id = newMenuId();
    return item;
}

namespace {

// Websites sections are not among these: there each link's own texts decide.
bool groupsBySectionType(model::SectionType t) {
    return t == model::SectionType::Files || t == model::SectionType::Folder ||
           t == model::SectionType::Email;
}

LaunchMenuItem sectionSubmenu(const model::Section& section, const LaunchMenuSettings& settings) {
    LaunchMenuItem sub;
    sub.caption = section.name;
    sub.role = MenuRole::Section;
    sub.icon = MenuIcon::of(model::sectionImageIndex(section.type, section.included));
    sub.click = ClickKind::FillSubmenuIcons;
    sub.submenu = true;
    sub.id = newMenuId();
    // A section without items stays in the menu as a disabled entry.
    if (section.items.empty()) {
        sub.enabled = false;
        return sub;
    }
    const model::MarkInsert insert = model::markInsertFromInt(settings.markInsert);
    const model::LinkKind sectionKind = model::linkKindOf(section.type);
    for (const model::LinkItem& link : section.items) {
        if (!link.included)
            continue;
        LaunchMenuItem item;
        item.target = link.link;
        std::string name = link.name;
        // A name of "-" skips the mark test, so the test cannot change a divider. Otherwise the
        // name that the check hands back is used for caption, hint and shortening from here on.
        if (!settings.mark.empty() && name != "-") {
            model::MarkCheck check = model::hasMark(name, settings.mark, insert);
            item.checked = check.marked;
            name = std::move(check.name);
        }
        item.fullCaption = name;
        // Outside the grouped types, the name decides how the caption is shortened and the target
        // decides the item's kind, which later steers its icon.
        const model::LinkKind mode =
            groupsBySectionType(section.type) ? sectionKind : model::linkKindOf(name);
        if (item.target == "-" && name == "-")
            item.caption = "-";
        else
            item.caption =
                model::shortenCaption(name, model::captionLimit(settings.itemLength), mode);
        // A link named "-" draws as a line too, until its icon is chosen.
        setShownCaption(item, item.caption);
        item.kind =
            groupsBySectionType(section.type) ? sectionKind : model::linkKindOf(item.target);
        item.click = ClickKind::RunMenuItem;
        item.hint = name + "\n\r" + item.target;
        sub.items.push_back(std::move(item));
    }
    return sub;
}

// The marked links of a section's submenu go to "Mark links", up to its limit.
void addMarked(const LaunchMenuItem& sub, LaunchMenuItem& markLinks, std::size_t& markedCount) {
    for (const LaunchMenuItem& item : sub.items) {
        // markedCount runs one past the limit: the first link too many adds the "And more..."
        // line, and every later one is skipped. The caller keeps the count across sections, so the
        // limit holds for the whole menu.
        if (!item.checked || markedCount > kMaxMarkLinks)
            continue;
        ++markedCount;
        if (markedCount <= kMaxMarkLinks) {
            // The section's own item keeps its check mark; only the copy loses it.
            LaunchMenuItem copy = item;
            copy.checked = false;
            markLinks.items.push_back(std::move(copy));
        } else {
            LaunchMenuItem more;
            more.caption = "And more...";
            more.role = MenuRole::MoreMarked;
            more.icon = MenuIcon::none();
            more.enabled = false;
            markLinks.items.push_back(std::move(more));
        }
    }
}

// The section's submenu as the last build made it, when neither changed since; else made.
std::shared_ptr<const SectionMenus::Made> findOrMake(const model::Section& section,
                                                     std::size_t index,
                                                     const LaunchMenuSettings& settings,
                                                     const SectionMenus* before) {
    // These three settings are worked into the captions and check marks, so a submenu made under
    // other values cannot be reused.
    if (before != nullptr && before->itemLength == settings.itemLength &&
        before->mark == settings.mark && before->markInsert == settings.markInsert) {
        // The same position is tried first, which hits at once when no section has moved. The scan
        // below finds one that changed places.
        if (index < before->made.size() && before->made[index]->section == section)
            return before->made[index];
        for (const std::shared_ptr<const SectionMenus::Made>& made : before->made)
            if (made->section == section)
                return made;
    }
    // The section is stored beside its submenu because the next build compares against it.
    return std::make_shared<const SectionMenus::Made>(
        SectionMenus::Made{section, sectionSubmenu(section, settings)});
}

SectionMenus emptyMenus(const LaunchMenuSettings& settings) {
    SectionMenus menus;
    menus.itemLength = settings.itemLength;
    menus.mark = settings.mark;
    menus.markInsert = settings.markInsert;
    return menus;
}

} // namespace

// Needs no LaunchMenu: the submenus wait in ready until buildLaunchMenu moves them in.
void prepareSectionMenus(SectionMenus& sectionMenus, const model::SectionList& sections,
                         const LaunchMenuSettings& settings) {
    SectionMenus made = emptyMenus(settings);
    for (const model::Section& section : sections.sections) {
        if (!section.included)
            continue;
        // The position counts included sections only, as in buildLaunchMenu, so both give a
        // section the same index.
        made.made.push_back(findOrMake(section, made.made.size(), settings, &sectionMenus));
        // ready holds a copy that the build may move out, while the one in made stays whole for
        // later builds. readyFrom notes which entry the copy came from, so the build can tell
        // whether it still fits.
        made.ready.push_back(made.made.back()->submenu);
        made.readyFrom.push_back(made.made.back().get());
    }
    // Replaced only now, because the loop above still searches the old submenus.
    sectionMenus = std::move(made);
}

model::SectionTypeCaptions collectSectionTypes(const model::SectionList& sections) {
    return model::presentTypes(sections);
}

void addTypeGroups(LaunchMenuItem& go, const model::SectionTypeCaptions& types) {
    // The order here is the order of the groups in the menu. A type with an empty caption gets no
    // group.
    const std::pair<const std::string*, model::SectionType> groups[] = {
        {&types.files, model::SectionType::Files},
        {&types.folder, model::SectionType::Folder},
        {&types.websites, model::SectionType::Websites},
        {&types.email, model::SectionType::Email}};
    for (const auto& [caption, type] : groups) {
        if (caption->empty())
            continue;
        LaunchMenuItem group;
        group.caption = *caption;
        group.role = MenuRole::TypeGroup;
        group.kind = model::linkKindOf(type);
        group.icon = MenuIcon::of(model::sectionImageIndex(type, true));
        group.submenu = true;
        group.id = newMenuId();
        go.items.push_back(std::move(group));
    }
}

// The pointer leads into the children of "GO..." and lasts only until some are added or removed.
LaunchMenuItem* findNewLinksMenu(LaunchMenu& launchMenu) {
    for (LaunchMenuItem& child : launchMenu.go().items)
        if (child.role == MenuRole::NewLinks)
            return &child;
    return nullptr;
}

LaunchMenuItem* findBestLinksMenu(LaunchMenu& launchMenu) {
    // "Best links" is always the first submenu when it is there.
    auto& items = launchMenu.go().items;
    if (!items.empty() && items[0].role == MenuRole::BestLinks)
        return &items[0];
    return nullptr;
}

void buildBestLinksMenu(LaunchMenu& launchMenu, const BestLinksTable& best, int captionLength) {
    LaunchMenuItem* menu = findBestLinksMenu(launchMenu);
    if (best.bestCount() <= 0) {
        // Erasing the first child is right because findBestLinksMenu looks nowhere else.
        if (menu != nullptr)
            launchMenu.go().items.erase(launchMenu.go().items.begin());
        return;
    }
    if (menu == nullptr) {
        launchMenu.go().items.insert(
            launchMenu.go().items.begin(),
            namedSubmenu("Best links", MenuRole::BestLinks, kImageBestLinks));
        // Fetched after the insert, which may move the children in memory.
        menu = &launchMenu.go().items[0];
    }
    // An existing submenu keeps its id and place; only its links are made anew.
    menu->items.clear();
    const auto count = static_cast<std::size_t>(best.bestCount());
    // The limit is an index and counts as allowed, so up to kMaxBestLinksIndex + 1 links are
    // shown.
    for (std::size_t i = 0; i <= kMaxBestLinksIndex && i < count; ++i) {
        const LinkUse entry = best.getEntry(i);
        menu->items.push_back(runnable(entry.caption, entry.link, model::linkKindOf(entry.link),
                                       captionLength, model::linkKindOf(entry.caption)));
    }
}

void buildLaunchMenu(LaunchMenu& launchMenu, const model::SectionList& sections,
                     const LaunchMenuSettings& settings, BestLinksTable& best, IconSources* icons,
                     const platform::Clock* clock, SectionMenus* sectionMenus) {
    // 1. The new links, in this build's caption length.
    std::optional<LaunchMenuItem> newLinks;
    if (!launchMenu.newLinks().empty()) {
        newLinks = namedSubmenu("New links", MenuRole::NewLinks, kImageNewLinks);
        for (const NewLink& link : launchMenu.newLinks().links()) {
            newLinks->items.push_back(
                runnable(link.name, link.target, link.kind, settings.itemLength, link.kind));
            newLinks->items.back().checked = link.checked;
        }
    }

    // 2. Everything under "GO..." goes.
    LaunchMenuItem& go = launchMenu.go();
    // The old children are set aside, not destroyed at this point. With sectionMenus they are
    // handed over in retired at the end; without it they go when this function returns.
    std::vector<LaunchMenuItem> retired;
    retired.swap(go.items);

    // 3. Icons added on demand since the last build go, within a time budget.
    bool trimRan = false;
    if (icons != nullptr && clock != nullptr && icons->imageList.count() >= kKeptImages) {
        // Set even if the budget ends the trim early or nothing is above the limit; step 5 then
        // chooses icons again.
        trimRan = true;
        // From 151 images on the trim gets 2.5 seconds, from 99 to 150 it gets 1.5.
        const auto budget = icons->imageList.count() > 150 ? std::chrono::milliseconds(2500)
                                                           : std::chrono::milliseconds(1500);
        trimImageList(icons->imageList, kKeptImages, budget, *clock);
    }

    // 4. Sections, grouped by type or in page order.
    LaunchMenuItem markLinks;
    std::size_t markedCount = 0;
    SectionMenus made = emptyMenus(settings);
    if (!sections.sections.empty()) {
        // The groups must be there before the sections, which look for theirs in the loop below.
        if (!settings.notSorted)
            addTypeGroups(go, collectSectionTypes(sections));
        for (const model::Section& section : sections.sections) {
            if (!section.included)
                continue;
            const std::size_t index = made.made.size();
            made.made.push_back(findOrMake(section, index, settings, sectionMenus));
            LaunchMenuItem sub;
            // Made ahead for this very build: moved, not copied.
            if (sectionMenus != nullptr && index < sectionMenus->readyFrom.size() &&
                sectionMenus->readyFrom[index] == made.made.back().get())
                sub = std::move(sectionMenus->ready[index]);
            else
                sub = made.made.back()->submenu;
            // Copies the marked links while sub is still whole; it is moved into the menu right
            // after.
            addMarked(sub, markLinks, markedCount);
            if (settings.notSorted) {
                go.items.push_back(std::move(sub));
                continue;
            }
            // A section of undetermined type finds no group and is left out of the grouped menu,
            // though its marked links have been collected already.
            for (LaunchMenuItem& group : go.items) {
                if (group.role == MenuRole::TypeGroup &&
                    group.kind == model::linkKindOf(section.type) &&
                    section.type != model::SectionType::Undetermined) {
                    group.items.push_back(std::move(sub));
                    break;
                }
            }
        }
    }

    // The rest never stops the build: what was made so far stays.
    try {
        // 5. Executed actions follow the length slider while the window is on screen.
        if (settings.settingsOnScreen && launchMenu.executedCount() > 0) {
            for (LaunchMenuItem& item : launchMenu.items()) {
                // The first divider ends the walk, so the fixed items below it keep their
                // captions.
                if (item.isDivider())
                    break;
                // Shortening starts from fullCaption, so a longer setting brings back text that a
                // shorter one had cut.
                setShownCaption(item,
                                model::shortenCaption(item.fullCaption,
                                                      model::captionLimit(settings.executedLength),
                                                      model::linkKindOf(item.fullCaption)));
                // The trim may have deleted images these items point to. Only files and websites
                // can hold an icon of their own from the end of the list; the built-in images lie
                // below kKeptImages. trimRan also means that icons is not null.
                if (trimRan &&
                    (item.kind == model::LinkKind::File || item.kind == model::LinkKind::Website))
                    setItemIcon(item, item.target, *icons);
            }
        }
        // 6.
        if (newLinks)
            launchMenu.go().items.push_back(std::move(*newLinks));
        // 7.
        best.setThreshold(static_cast<std::int16_t>(settings.bestThreshold));
        buildBestLinksMenu(launchMenu, best, settings.itemLength);
        best.saveEntries();
        // 8.
        if (!markLinks.items.empty()) {
            // Until here markLinks only collected children; it becomes a submenu with an id only
            // when it has some.
            markLinks.caption = "Mark links";
            markLinks.role = MenuRole::MarkLinks;
            markLinks.icon = MenuIcon::of(kImageMarkLinks);
            markLinks.click = ClickKind::FillSubmenuIcons;
            markLinks.submenu = true;
            markLinks.id = newMenuId();
            auto& items = launchMenu.go().items;
            // Asked after step 7 has added or removed "Best links", so the marked links come
            // second when it is there and first otherwise.
            const std::size_t at = findBestLinksMenu(launchMenu) != nullptr ? 1 : 0;
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(markLinks));
        }
    } catch (const std::exception&) {
    }
    // This build's submenus replace the stored ones, so a section that is gone or excluded now is
    // made anew if it comes back.
    if (sectionMenus != nullptr) {
        made.retired = std::move(retired);
        *sectionMenus = std::move(made);
    }
    // 9.
    launchMenu.updateGoEnabled();
}

} // namespace varnimo::launcher
