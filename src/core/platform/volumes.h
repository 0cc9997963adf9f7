#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnimo::platform {

// A mounted file system as the drive lists show it.
struct Volume {
    std::string root;   // the mount point
    std::string fsType; // "ext4", "nfs4", "fuse.sshfs", ...
    std::string device; // the mount source, "/dev/sdb1" or "host:/export"
};

enum class DriveType { Unknown, NoRootDir, Removable, Fixed, Remote, CdRom, RamDisk };

// The volumes a user can store files on, from /proc/self/mountinfo text: kernel pseudo file
// systems and anything mounted under /proc, /sys or /dev left out, each mount point once (the
// mount on top wins), "/" first.
std::vector<Volume> parseMountInfo(std::string_view mountinfoText);

// This process's mounted volumes; just "/" when the mount table cannot be read.
std::vector<Volume> mountedVolumes();

// sysRoot is where sysfs is mounted; tests hand in a folder of their own.
DriveType driveTypeOf(const Volume& volume, const std::filesystem::path& sysRoot = "/sys");

// The type of the volume holding path: the one with the longest matching root.
DriveType driveTypeOfPath(const std::string& path, const std::vector<Volume>& volumes,
                          const std::filesystem::path& sysRoot = "/sys");

} // namespace varnimo::platform
