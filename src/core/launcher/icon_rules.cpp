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
    if (ext.size() < 2)
        return -2;
    const std::string_view name = std::string_view(ext).substr(1);
    const auto it = std::find(kCachedExtensions.begin(), kCachedExtensions.end(), name);
    if (it == kCachedExtensions.end())
        return -2;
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

MenuIcon chooseItemIcon(model::LinkKind kind, const std::string& target, MenuIcon current,
                        IconSources& sources) {
    switch (kind) {
    case model::LinkKind::File:
    case model::LinkKind::Website: {
        if (const int cached = extensionIconIndex(target, kFirstCachedImage); cached != -2)
            return MenuIcon::of(cached);
        if (addFileIcon(target, sources.imageList, sources.provider))
            return MenuIcon::of(sources.imageList.count() - 1);
        if (const DriveIcon drive = driveTypeIcon(target, sources.volumes, sources.sysRoot);
            drive.found)
            return MenuIcon::of(drive.index);
        if (kind == model::LinkKind::File)
            return MenuIcon::of(kImageNone);
        return model::isUrl(target) ? MenuIcon::of(kImageWebsite) : current;
    }
    case model::LinkKind::Folder: {
        if (model::directoryExists(target))
            return MenuIcon::of(kImageFolder);
        const DriveIcon drive = driveTypeIcon(target, sources.volumes, sources.sysRoot);
        return MenuIcon::of(drive.found ? drive.index : kImageNone);
    }
    case model::LinkKind::Email:
        return MenuIcon::of(model::isEmail(target) ? kImageEmail : kImageNone);
    case model::LinkKind::Undetermined:
        break;
    }
    return MenuIcon::of(kImageNone);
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
    if (target != "-" && item.caption == "-") {
        item.caption = " - ";
        item.divider = false;
    }
    item.icon = chooseItemIcon(item.kind, target, item.icon, sources);
}

void fillSubmenuIcons(LaunchMenuItem& submenu, IconSources& sources) {
    for (LaunchMenuItem& child : submenu.items) {
        if (child.icon.chosen())
            continue;
        if (child.fullCaption != "-" || child.target != "-") {
            const std::string target = child.target;
            setItemIcon(child, target, sources);
        }
    }
}

int trimImageList(ImageList& list, int keep, std::chrono::milliseconds budget,
                  const platform::Clock& clock) {
    keep = std::max(keep, 0);
    const auto start = clock.now();
    int deleted = 0;
    while (list.count() > keep && clock.now() - start <= budget) {
        list.deleteLast();
        ++deleted;
    }
    return deleted;
}

} // namespace varnimo::launcher
