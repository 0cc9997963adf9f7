/*
 * Picks an image-list index for a menu item from its kind and target, and cuts the list back when
 * it has grown. The choice runs in two halves: decideItemIcon looks at the disk and the volumes
 * without touching the list, then takeItemIcon asks the provider and appends what it gives. For a
 * whole submenu the halves are joined by PendingIcon entries, which carry copies of kind and
 * target so that the menu may change in between. Menu items hold positions in the list, so images
 * are added and dropped at its end only.
 */
#include "core/launcher/icon_rules.h"

#include "core/launcher/icon_cache.h"
#include "core/model/file_checks.h"
#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/text/text_case.h"

#include <algorithm>
#include <system_error>

namespace varnimo::launcher {

namespace fs = std::filesystem;

namespace {

// From the last dot of the file name part, the dot included; paths from older datafiles may
// still separate folders with \ or end a drive with :.
std::string_view extensionOf(std::string_view path) {
    const auto name = path.find_last_of("/\\:");
    const auto dot = path.rfind('.');
    // A dot in a folder name does not count: in "/a.b/readme" the last slash is at 4 and the last
    // dot at 2, so there is no extension.
    if (dot == std::string_view::npos || (name != std::string_view::npos && dot < name))
        return {};
    return path.substr(dot);
}

// An item captioned "-" whose target is not "-" would be drawn as a divider.
void keepOffDivider(LaunchMenuItem& item, const std::string& target) {
    if (target != "-" && item.caption == "-") {
        item.caption = " - ";
        item.divider = false;
    }
}

} // namespace

std::optional<int> associatedIconOf(const std::string& path, platform::IconProvider& provider) {
    if (!model::fileExists(path))
        return std::nullopt;
    // A provider that throws counts as one without an icon, so callers have a single failure case.
    try {
        return provider.associatedIcon(path);
    } catch (...) {
        return std::nullopt;
    }
}

bool addFileIcon(const std::string& path, ImageList& list, platform::IconProvider& provider) {
    const auto icon = associatedIconOf(path, provider);
    if (!icon)
        return false;
    list.add(ImageEntry::desktop(*icon));
    return true;
}

int extensionIconIndex(const std::string& path, int base) {
    if (base == -2 || !model::fileExists(path))
        return -2;
    const std::string ext = text::lowerCase(extensionOf(path));
    // A lone dot, as in "name.", leaves nothing to look up.
    if (ext.size() < 2)
        return -2;
    const std::string_view name = std::string_view(ext).substr(1);
    const auto it = std::find(kCachedExtensions.begin(), kCachedExtensions.end(), name);
    if (it == kCachedExtensions.end())
        return -2;
    // With base 57, "A.TXT" gives 57 and "a.pdf", tenth in the table, gives 66. This holds only
    // while the list keeps the cached icons in table order from base on, empty entries included.
    return base + static_cast<int>(it - kCachedExtensions.begin());
}

DriveIcon driveTypeIcon(const std::string& path, const std::vector<platform::Volume>& volumes,
                        const fs::path& sysRoot) {
    using platform::DriveType;
    switch (platform::driveTypeOfPath(path, volumes, sysRoot)) {
    case DriveType::Removable:
        return {true, kImageRemovable};
    case DriveType::Remote:
        return {true, kImageNetwork};
    case DriveType::CdRom:
        return {true, kImageOptical};
    case DriveType::RamDisk:
        return {true, kImageRamDisk};
    // found = false sends decideItemIcon on to its rule for the kind.
    default:
        return {false, kImageNone};
    }
}

DriveIcon driveTypeListIcon(const std::string& path, const std::vector<platform::Volume>& volumes,
                            const fs::path& sysRoot) {
    using platform::DriveType;
    switch (platform::driveTypeOfPath(path, volumes, sysRoot)) {
    case DriveType::Removable:
        return {true, 3};
    case DriveType::Remote:
        return {true, 5};
    case DriveType::CdRom:
        return {true, 4};
    case DriveType::RamDisk:
        return {true, 6};
    default:
        return {false, 1};
    }
}

IconDecision decideItemIcon(model::LinkKind kind, const std::string& target, MenuIcon current,
                            const std::vector<platform::Volume>& volumes, const fs::path& sysRoot) {
    switch (kind) {
    case model::LinkKind::File:
    case model::LinkKind::Website: {
        // A cached extension wins over the file's own icon, so such files add no image to the
        // list.
        if (const int cached = extensionIconIndex(target, kFirstCachedImage); cached != -2)
            return {MenuIcon::of(cached), {}};
        IconDecision decision;
        if (model::fileExists(target))
            decision.ownIconOf = target;
        // A drive picture comes first, then the image of the kind. Only a website item whose
        // target is not a URL keeps current.
        if (const DriveIcon drive = driveTypeIcon(target, volumes, sysRoot); drive.found)
            decision.icon = MenuIcon::of(drive.index);
        else if (kind == model::LinkKind::File)
            decision.icon = MenuIcon::of(kImageNone);
        else
            decision.icon = model::isUrl(target) ? MenuIcon::of(kImageWebsite) : current;
        return decision;
    }
    case model::LinkKind::Folder: {
        // An existing folder gets the folder image whatever drive it is on; drive pictures are for
        // folders that are not found.
        if (model::directoryExists(target))
            return {MenuIcon::of(kImageFolder), {}};
        const DriveIcon drive = driveTypeIcon(target, volumes, sysRoot);
        return {MenuIcon::of(drive.found ? drive.index : kImageNone), {}};
    }
    case model::LinkKind::Email:
        return {MenuIcon::of(model::isEmail(target) ? kImageEmail : kImageNone), {}};
    case model::LinkKind::Undetermined:
        break;
    }
    return {MenuIcon::of(kImageNone), {}};
}

MenuIcon takeItemIcon(const IconDecision& decision, ImageList& list,
                      platform::IconProvider& provider) {
    // Without a file to ask about, the decision is final and the provider is left alone.
    if (decision.ownIconOf.empty())
        return decision.icon;
    std::optional<int> icon;
    try {
        icon = provider.associatedIcon(decision.ownIconOf);
    } catch (...) {
        icon.reset();
    }
    if (!icon)
        return decision.icon;
    list.add(ImageEntry::desktop(*icon));
    // The entry was just appended, so with 99 images before it gets index 99.
    return MenuIcon::of(list.count() - 1);
}

MenuIcon chooseItemIcon(model::LinkKind kind, const std::string& target, MenuIcon current,
                        IconSources& sources) {
    return takeItemIcon(decideItemIcon(kind, target, current, sources.volumes, sources.sysRoot),
                        sources.imageList, sources.provider);
}

std::optional<int> sectionItemIcon(model::SectionType type, const model::LinkItem& item,
                                   IconSources& sources) {
    const model::LinkKind kind = model::linkKindOf(type);
    if (model::isDivider(item) || kind == model::LinkKind::Undetermined)
        return std::nullopt;
    // Starting from "no specific icon", every rule ends on an image.
    return chooseItemIcon(kind, item.link, MenuIcon::of(kImageNone), sources).image;
}

void setItemIcon(LaunchMenuItem& item, const std::string& target, IconSources& sources) {
    keepOffDivider(item, target);
    item.icon = chooseItemIcon(item.kind, target, item.icon, sources);
}

void fillSubmenuIcons(LaunchMenuItem& submenu, IconSources& sources) {
    // The steps pair up by position: decision i belongs to pending i, whose index names the child.
    const std::vector<PendingIcon> pending = pendingSubmenuIcons(submenu);
    takeSubmenuIcons(submenu, pending, decideIcons(pending, sources.volumes, sources.sysRoot),
                     sources.imageList, sources.provider);
}

std::vector<PendingIcon> pendingSubmenuIcons(const LaunchMenuItem& submenu) {
    std::vector<PendingIcon> pending;
    for (std::size_t i = 0; i < submenu.items.size(); ++i) {
        const LaunchMenuItem& child = submenu.items[i];
        // Both texts must be "-" for a divider, so a link merely named "-" is still asked about.
        // Skipping children with a chosen icon keeps a second fill from appending their images
        // again.
        if (!child.icon.chosen() && (child.fullCaption != "-" || child.target != "-"))
            pending.push_back({i, child.kind, child.target, child.icon});
    }
    return pending;
}

std::vector<IconDecision> decideIcons(const std::vector<PendingIcon>& pending,
                                      const std::vector<platform::Volume>& volumes,
                                      const fs::path& sysRoot) {
    std::vector<IconDecision> decisions;
    decisions.reserve(pending.size());
    for (const PendingIcon& p : pending)
        decisions.push_back(decideItemIcon(p.kind, p.target, p.current, volumes, sysRoot));
    return decisions;
}

void takeSubmenuIcons(LaunchMenuItem& submenu, const std::vector<PendingIcon>& pending,
                      const std::vector<IconDecision>& decisions, ImageList& list,
                      platform::IconProvider& provider) {
    // With fewer decisions than pending entries, the remaining children stay without an icon.
    for (std::size_t i = 0; i < pending.size() && i < decisions.size(); ++i) {
        const PendingIcon& p = pending[i];
        if (p.index >= submenu.items.size())
            continue;
        LaunchMenuItem& child = submenu.items[p.index];
        // The submenu may hold other children by now, so the index alone is not enough: kind and
        // target must still match what was asked. A child that got its icon meanwhile is left as
        // it is.
        if (child.icon.chosen() || child.kind != p.kind || child.target != p.target)
            continue;
        keepOffDivider(child, p.target);
        child.icon = takeItemIcon(decisions[i], list, provider);
    }
}

int trimImageList(ImageList& list, int keep, std::chrono::milliseconds budget,
                  const platform::Clock& clock) {
    // A negative keep would let the loop go on after the list is empty.
    keep = std::max(keep, 0);
    const auto start = clock.now();
    int deleted = 0;
    // The clock is read before each deletion, so the list may still be longer than keep on return.
    // From 160 images down to 99, the full run deletes 61.
    while (list.count() > keep && clock.now() - start <= budget) {
        list.deleteLast();
        ++deleted;
    }
    return deleted;
}

} // namespace varnimo::launcher
