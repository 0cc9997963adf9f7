/*
 * Chooses which picture of the shared image list stands for a link, going by its kind and target.
 * For files and websites chooseItemIcon tries the cached extensions, then the desktop's own icon,
 * then a drive picture, and falls back to a fixed image. The menu functions store the resulting
 * index in the items, while sectionItemIcon hands it back. The desktop step appends to the list,
 * so choosing an icon can make it grow until trimImageList cuts it.
 */
#include "core/launcher/icon_rules.h"

#include "core/launcher/icon_cache.h"
#include "core/model/link_services.h"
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
    // A dot before the last separator belongs to a folder: in "/a.d/file" the dot is at 2 and the
    // separator at 4, so there is no extension.
    if (dot == std::string_view::npos || (name != std::string_view::npos && dot < name))
        return {};
    return path.substr(dot);
}

} // namespace

std::optional<int> associatedIconOf(const std::string& path, platform::IconProvider& provider) {
    if (!model::fileExists(path))
        return std::nullopt;
    try {
        return provider.associatedIcon(path);
    } catch (...) {
        // A provider that throws counts as having no icon, so the caller goes on to its next
        // choice.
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
    // Covers both a missing extension and a name ending in a lone dot.
    if (ext.size() < 2)
        return -2;
    const std::string_view name = std::string_view(ext).substr(1);
    const auto it = std::find(kCachedExtensions.begin(), kCachedExtensions.end(), name);
    if (it == kCachedExtensions.end())
        return -2;
    // With base 57, "notes.TXT" gives 57 (position 0) and "a.pdf" gives 66 (position 9).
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

int chooseItemIcon(int tag, const std::string& target, int current, IconSources& sources) {
    switch (tag) {
    case model::File:
    case model::Website: {
        if (const int cached = extensionIconIndex(target, kFirstCachedImage); cached != -2)
            return cached;
        // Every success appends an entry, even if the list already holds the same icon; the cached
        // lookup above spares the common extensions that growth.
        if (addFileIcon(target, sources.imageList, sources.provider))
            return sources.imageList.count() - 1;
        // Reached when the target is missing, is a folder or has no desktop icon.
        if (const DriveIcon drive = driveTypeIcon(target, sources.volumes, sources.sysRoot);
            drive.found)
            return drive.index;
        if (tag == model::File)
            return kImageNone;
        // A website link that is no URL keeps the index it came with.
        return model::isUrl(target) ? kImageWebsite : current;
    }
    case model::Folder: {
        if (model::directoryExists(target))
            return kImageFolder;
        const DriveIcon drive = driveTypeIcon(target, sources.volumes, sources.sysRoot);
        return drive.found ? drive.index : kImageNone;
    }
    case model::Email:
        return model::isEmail(target) ? kImageEmail : kImageNone;
    default:
        return kImageNone;
    }
}

std::optional<int> sectionItemIcon(model::SectionType type, const model::LinkItem& item,
                                   IconSources& sources) {
    // The section types share their numbers with the link kinds.
    const int kind = static_cast<int>(type);
    if (model::isDivider(item) || kind < model::File || kind > model::Email)
        return std::nullopt;
    // With kImageNone as the current index, an entry in a website section that matches no rule
    // ends at image 0.
    return chooseItemIcon(kind, item.link, kImageNone, sources);
}

void setItemIcon(LaunchMenuItem& item, const std::string& target, IconSources& sources) {
    if (target != "-" && item.caption == "-")
        item.caption = " - ";
    const int index = chooseItemIcon(item.tag, target, item.imageIndex, sources);
    if (item.imageIndex != index)
        item.imageIndex = index;
}

void fillSubmenuIcons(LaunchMenuItem& submenu, IconSources& sources,
                      const std::function<void()>& pump) {
    // By position: the pump may let the menu grow meanwhile.
    for (std::size_t i = 0; i < submenu.items.size(); ++i) {
        // The reference is fetched anew each round and not used after the pump, since growth of
        // the vector could leave it dangling.
        LaunchMenuItem& child = submenu.items[i];
        if (child.imageIndex != -1)
            continue;
        // Both fields must be "-" for a divider, so a link merely named "-" still gets its icon.
        // Dividers stay at -1 and are passed over again on the next call.
        if (child.fullCaption != "-" || child.target != "-") {
            const std::string target = child.target;
            setItemIcon(child, target, sources);
        }
        if (pump)
            pump();
    }
}

int trimImageList(ImageList& list, int keep, std::chrono::milliseconds budget,
                  const platform::Clock& clock) {
    // A negative keep would never be reached, because deleteLast does nothing on an empty list,
    // and the loop would spin until the budget ran out.
    keep = std::max(keep, 0);
    const auto start = clock.now();
    int deleted = 0;
    // The clock is read before each deletion, so the last one may overrun the budget. From 120
    // images with keep 99, at most 21 go.
    while (list.count() > keep && clock.now() - start <= budget) {
        list.deleteLast();
        ++deleted;
    }
    return deleted;
}

} // namespace varnimo::launcher
