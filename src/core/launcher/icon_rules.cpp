#include "core/launcher/icon_rules.h"

#include "core/launcher/icon_cache.h"
#include "core/model/link_services.h"
#include "core/text/text_case.h"

#include <algorithm>
#include <system_error>

namespace varnimo::menu {

namespace fs = std::filesystem;

namespace {

// A file in the sense of the link kinds: it exists and is not a folder.
bool FileExists(const std::string& path) {
    std::error_code ec;
    const fs::path p(path);
    return !path.empty() && fs::exists(p, ec) && !fs::is_directory(p, ec);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::path(path), ec);
}

// From the last dot of the file name part, the dot included; paths from older datafiles may
// still separate folders with \ or end a drive with :.
std::string_view ExtensionOf(std::string_view path) {
    const auto name = path.find_last_of("/\\:");
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || (name != std::string_view::npos && dot < name))
        return {};
    return path.substr(dot);
}

} // namespace

std::optional<int> AssociatedIconOf(const std::string& path, platform::IconProvider& provider) {
    if (!FileExists(path))
        return std::nullopt;
    try {
        return provider.associatedIcon(path);
    } catch (...) {
        return std::nullopt;
    }
}

bool AddFileIcon(const std::string& path, ImageList& list, platform::IconProvider& provider) {
    const auto icon = AssociatedIconOf(path, provider);
    if (!icon)
        return false;
    list.add(ImageEntry::Desktop(*icon));
    return true;
}

int ExtensionIconIndex(const std::string& path, int base) {
    if (base == -2 || !FileExists(path))
        return -2;
    const std::string ext = common::LowerCase(ExtensionOf(path));
    if (ext.size() < 2)
        return -2;
    const std::string_view name = std::string_view(ext).substr(1);
    const auto it = std::find(kCachedExtensions.begin(), kCachedExtensions.end(), name);
    if (it == kCachedExtensions.end())
        return -2;
    return base + static_cast<int>(it - kCachedExtensions.begin());
}

DriveIcon DriveTypeIcon(const std::string& path, const std::vector<platform::Volume>& volumes,
                        const fs::path& sysRoot) {
    using platform::DriveType;
    switch (platform::DriveTypeOfPath(path, volumes, sysRoot)) {
    case DriveType::Removable:
        return {true, ImageRemovable};
    case DriveType::Remote:
        return {true, ImageNetwork};
    case DriveType::CdRom:
        return {true, ImageOptical};
    case DriveType::RamDisk:
        return {true, ImageRamDisk};
    default:
        return {false, ImageNone};
    }
}

DriveIcon DriveTypeListIcon(const std::string& path, const std::vector<platform::Volume>& volumes,
                            const fs::path& sysRoot) {
    using platform::DriveType;
    switch (platform::DriveTypeOfPath(path, volumes, sysRoot)) {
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

int ChooseItemIcon(int tag, const std::string& target, int current, IconSources& sources) {
    switch (tag) {
    case common::File:
    case common::Website: {
        if (const int cached = ExtensionIconIndex(target, kFirstCachedImage); cached != -2)
            return cached;
        if (AddFileIcon(target, sources.ilP, sources.provider))
            return sources.ilP.count() - 1;
        if (const DriveIcon drive = DriveTypeIcon(target, sources.volumes, sources.sysRoot);
            drive.found)
            return drive.index;
        if (tag == common::File)
            return ImageNone;
        return common::IsUrl(target) ? ImageWebsite : current;
    }
    case common::Folder: {
        if (FolderExists(target))
            return ImageFolder;
        const DriveIcon drive = DriveTypeIcon(target, sources.volumes, sources.sysRoot);
        return drive.found ? drive.index : ImageNone;
    }
    case common::Email:
        return common::IsEmail(target) ? ImageEmail : ImageNone;
    default:
        return ImageNone;
    }
}

void SetItemIcon(TMenuItemKem& item, const std::string& target, IconSources& sources) {
    if (target != "-" && item.Caption == "-")
        item.Caption = " - ";
    const int index = ChooseItemIcon(item.Tag, target, item.ImageIndex, sources);
    if (item.ImageIndex != index)
        item.ImageIndex = index;
}

void FillSubmenuIcons(TMenuItemKem& submenu, IconSources& sources,
                      const std::function<void()>& pump) {
    // By position: the pump may let the menu grow meanwhile.
    for (std::size_t i = 0; i < submenu.Items.size(); ++i) {
        TMenuItemKem& child = submenu.Items[i];
        if (child.ImageIndex != -1)
            continue;
        if (child.CaptionStr != "-" || child.Str != "-") {
            const std::string target = child.Str;
            SetItemIcon(child, target, sources);
        }
        if (pump)
            pump();
    }
}

int TrimImageList(ImageList& list, int keep, std::chrono::milliseconds budget,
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

} // namespace varnimo::menu
