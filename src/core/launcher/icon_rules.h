#pragma once

#include "core/launcher/image_list.h"
#include "core/launcher/menu_item.h"
#include "core/model/sections.h"
#include "core/platform/desktop.h"
#include "core/platform/icon_provider.h"
#include "core/platform/volumes.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnimo::launcher {

// Where an item's icon comes from: the program-wide image list, the desktop's file-type icons
// and the mounted volumes (for targets that cannot be found).
struct IconSources {
    ImageList& imageList;
    platform::IconProvider& provider;
    std::vector<platform::Volume> volumes; // platform::MountedVolumes() in the program
    std::filesystem::path sysRoot = "/sys";
};

// A drive picture for a target that cannot be found; index is the fallback when not found.
struct DriveIcon {
    bool found = false;
    int index = 0;
    bool operator==(const DriveIcon&) const = default;
};

// The desktop's icon for an existing file; nothing for a missing file or a folder.
std::optional<int> associatedIconOf(const std::string& path, platform::IconProvider& provider);

// Appends the file's own icon to list; false (and nothing appended) when the file does not exist
// or the desktop has no icon for it.
bool addFileIcon(const std::string& path, ImageList& list, platform::IconProvider& provider);

// base + the position of the path's extension among the cached extensions (any letter case);
// -2 when base is -2, the file does not exist or its extension is not cached.
int extensionIconIndex(const std::string& path, int base);

// The imageList drive picture of a target on removable, optical, network or RAM media.
DriveIcon driveTypeIcon(const std::string& path, const std::vector<platform::Volume>& volumes,
                        const std::filesystem::path& sysRoot = "/sys");
// The same test for a section's item image list: removable 3, optical 4, network 5, RAM 6.
DriveIcon driveTypeListIcon(const std::string& path, const std::vector<platform::Volume>& volumes,
                            const std::filesystem::path& sysRoot = "/sys");

// chooseItemIcon in two steps: what the disk says, which any thread may ask, then what the
// image list takes, on the window's thread.
struct IconDecision {
    MenuIcon icon;         // the choice, or what stands in when the file's own icon is not given
    std::string ownIconOf; // an existing file whose own icon comes first; empty for none
    bool operator==(const IconDecision&) const = default;
};
IconDecision decideItemIcon(model::LinkKind kind, const std::string& target, MenuIcon current,
                            const std::vector<platform::Volume>& volumes,
                            const std::filesystem::path& sysRoot = "/sys");
MenuIcon takeItemIcon(const IconDecision& decision, ImageList& list,
                      platform::IconProvider& provider);

// The icon for a link of this kind; current is kept where the rule keeps it.
MenuIcon chooseItemIcon(model::LinkKind kind, const std::string& target, MenuIcon current,
                        IconSources& sources);

// The icon of a link in a section's item list. It follows the section's type, not the link's
// own kind, so a web address in a files section shows "no specific icon". Nothing for a divider
// and for a section of undetermined type.
std::optional<int> sectionItemIcon(model::SectionType type, const model::LinkItem& item,
                                   IconSources& sources);

// Chooses the item's icon for target. An item captioned "-" whose target is not "-" becomes
// " - " so that it is not drawn as a divider.
void setItemIcon(LaunchMenuItem& item, const std::string& target, IconSources& sources);

// Gives every child of the submenu whose icon is not chosen yet its icon, dividers
// excepted.
void fillSubmenuIcons(LaunchMenuItem& submenu, IconSources& sources);

// fillSubmenuIcons in three steps, so that the disk is asked off the window's thread: the
// children to ask about, the decisions (any thread), and the children given their icons.
struct PendingIcon {
    std::size_t index = 0; // among the submenu's children
    model::LinkKind kind = model::LinkKind::Undetermined;
    std::string target;
    MenuIcon current;
};
std::vector<PendingIcon> pendingSubmenuIcons(const LaunchMenuItem& submenu);
std::vector<IconDecision> decideIcons(const std::vector<PendingIcon>& pending,
                                      const std::vector<platform::Volume>& volumes,
                                      const std::filesystem::path& sysRoot = "/sys");
// Only children that are still the ones asked about and still lack an icon take theirs.
void takeSubmenuIcons(LaunchMenuItem& submenu, const std::vector<PendingIcon>& pending,
                      const std::vector<IconDecision>& decisions, ImageList& list,
                      platform::IconProvider& provider);

// Deletes images from the end until keep remain or the budget has passed; the number deleted.
int trimImageList(ImageList& list, int keep, std::chrono::milliseconds budget,
                  const platform::Clock& clock);

} // namespace varnimo::launcher
