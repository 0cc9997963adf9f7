/*
 * Turns the kernel's mount table into a list of volumes and sorts each volume into a drive type.
 * mountedVolumes reads the table and hands its text to parseMountInfo, which splits and decodes
 * each line, drops kernel file systems and yields Volume records that own their strings.
 * driveTypeOfPath picks the volume holding a path and passes it to driveTypeOf, which goes by the
 * file system type first and asks sysfs about the device only when the type has not settled it. No
 * state is kept between calls.
 */
#include "core/platform/volumes.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace varnimo::platform {

namespace fs = std::filesystem;

namespace {

// Kernel interfaces that look like mounts but hold no user files.
constexpr std::array<std::string_view, 23> kPseudoTypes = {
    "proc",       "sysfs",      "cgroup",    "cgroup2",     "devpts",     "devtmpfs",
    "mqueue",     "securityfs", "debugfs",   "tracefs",     "pstore",     "bpf",
    "configfs",   "fusectl",    "autofs",    "binfmt_misc", "hugetlbfs",  "efivarfs",
    "rpc_pipefs", "nsfs",       "selinuxfs", "nfsd",        "fuse.portal"};

constexpr std::array<std::string_view, 14> kNetworkTypes = {
    "nfs",  "nfs4", "cifs", "smb3",      "smbfs",  "ncpfs", "afs",
    "coda", "9p",   "ceph", "glusterfs", "lustre", "davfs", "sshfs"};

// FUSE file systems that reach other machines.
constexpr std::array<std::string_view, 12> kNetworkFuseTypes = {
    "sshfs",    "rclone",     "curlftpfs", "s3fs",      "gcsfuse",   "glusterfs",
    "smbnetfs", "gvfsd-fuse", "httpdirfs", "ceph-fuse", "blobfuse2", "davfs2"};

// Exact, case-sensitive match against the whole name, so "nfs" does not cover "nfs4" and each
// variant needs its own entry.
template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The kernel writes blanks, tabs, line feeds and backslashes in names as \ooo.
std::string decodeOctal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs a backslash and three octal digits: "\040" gives 0*64 + 4*8 + 0 = 32, a blank.
        // Anything shorter or different is copied as it stands. Decoded characters are not scanned
        // again, so "\134040" becomes the text "\040" and not a blank.
        if (text[i] == '\\' && i + 3 < text.size() && octal(text[i + 1]) && octal(text[i + 2]) &&
            octal(text[i + 3])) {
            const int code =
                (text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0');
            // Three octal digits reach 511, so the mask keeps the value within one byte.
            out.push_back(static_cast<char>(code & 0xFF));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The fields are views into the caller's text, which must outlive them.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const auto blank = line.find(' ');
        // A blank at position 0 means a leading or doubled blank, which yields no empty field.
        // Without a further blank, substr takes the whole rest as the last field.
        if (blank != 0)
            fields.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos)
            break;
        line.remove_prefix(blank + 1);
    }
    return fields;
}

// The character after the tree's name must be a slash, so "/dev/shm" is under "/dev" but
// "/devices" is not.
bool underKernelTree(std::string_view root) {
    for (std::string_view tree : {"/proc", "/sys", "/dev"})
        if (root == tree || (root.size() > tree.size() && root.substr(0, tree.size()) == tree &&
                             root[tree.size()] == '/'))
            return true;
    return false;
}

// Known helpers are recognised by the part after "fuse.". Other FUSE types are judged by their
// source: "host:/export" counts as remote, while "/dev/sdb1" does not because it starts with a
// slash.
bool isNetworkFuse(const Volume& volume) {
    const std::string_view type = volume.fsType;
    if (type.substr(0, 5) == "fuse." && contains(kNetworkFuseTypes, type.substr(5)))
        return true;
    if (type != "fuse" && type.substr(0, 5) != "fuse.")
        return false;
    // "user@host:/path" or "remote:path" names another machine.
    return !volume.device.empty() && volume.device[0] != '/' &&
           volume.device.find(':') != std::string::npos;
}

// A missing or unreadable file gives an empty string, which the caller takes as not removable.
std::string readFirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

bool isRemovableDevice(const std::string& device, const fs::path& sysRoot) {
    if (device.rfind("/dev/", 0) != 0)
        return false;
    std::error_code ec;
    // /dev/disk/by-uuid/... and /dev/mapper/... are links to the kernel's name.
    fs::path real = fs::weakly_canonical(device, ec);
    // When the links cannot be resolved, the last part of the name as given is used instead.
    const std::string name = (ec ? fs::path(device) : real).filename().string();
    if (name.empty())
        return false;
    fs::path disk = sysRoot / "block" / name;
    const fs::path entry = sysRoot / "class" / "block" / name;
    if (fs::exists(entry, ec)) {
        const fs::path node = fs::canonical(entry, ec);
        // The "removable" flag belongs to the whole disk. For sdb1 the resolved node is a folder
        // inside sdb's and has a "partition" entry, so its parent is asked; sdb itself is asked
        // directly. If the node cannot be resolved, the path under "block" stays in use.
        if (!ec)
            disk = fs::exists(node / "partition", ec) ? node.parent_path() : node;
    }
    return readFirstLine(disk / "removable") == "1";
}

} // namespace

std::vector<Volume> parseMountInfo(std::string_view mountinfoText) {
    std::vector<Volume> volumes;
    // Each round cuts one line off the front; a last line without a line feed consumes all that is
    // left.
    while (!mountinfoText.empty()) {
        const auto end = mountinfoText.find('\n');
        const std::string_view line = mountinfoText.substr(0, end);
        mountinfoText.remove_prefix(end == std::string_view::npos ? mountinfoText.size() : end + 1);

        // id parent major:minor root mount-point options [optional...] - type source super
        const auto fields = splitFields(line);
        // The number of optional fields varies, so the type is found through the "-" after them.
        // In "36 35 98:0 / /mnt/a rw master:1 - ext4 /dev/sdb1 rw" the mount point is field 4, the
        // search starts at field 6, the dash is field 7, and type and source follow. The min keeps
        // the start inside a short line.
        const auto dash = std::find(fields.begin() + std::min<std::size_t>(fields.size(), 6),
                                    fields.end(), std::string_view("-"));
        if (fields.size() < 6 || dash == fields.end() || dash + 1 == fields.end())
            continue;
        Volume volume;
        volume.root = decodeOctal(fields[4]);
        volume.fsType = std::string(*(dash + 1));
        if (dash + 2 != fields.end())
            volume.device = decodeOctal(*(dash + 2));
        if (volume.root.empty() || volume.root[0] != '/' || contains(kPseudoTypes, volume.fsType) ||
            underKernelTree(volume.root))
            continue;

        const auto same = std::find_if(volumes.begin(), volumes.end(),
                                       [&](const Volume& v) { return v.root == volume.root; });
        // The replacement takes the earlier entry's place in the list, so each root occurs once.
        if (same != volumes.end())
            *same = std::move(volume); // a later mount hides the earlier one
        else
            volumes.push_back(std::move(volume));
    }
    // Stable, so the volumes after "/" keep their order from the table.
    std::stable_partition(volumes.begin(), volumes.end(),
                          [](const Volume& v) { return v.root == "/"; });
    return volumes;
}

std::vector<Volume> mountedVolumes() {
    std::ifstream in("/proc/self/mountinfo");
    std::ostringstream text;
    text << in.rdbuf();
    auto volumes = parseMountInfo(text.str());
    // Callers can count on "/" being first. The entry added here has no type, so driveTypeOf
    // reports it as Unknown.
    if (volumes.empty() || volumes.front().root != "/")
        volumes.insert(volumes.begin(), Volume{"/", "", ""});
    return volumes;
}

// The order matters: network, optical and memory file systems are settled by type before any
// device is looked up. Fixed is the fallback, also for a source that does not start with "/dev/".
DriveType driveTypeOf(const Volume& volume, const fs::path& sysRoot) {
    const std::string& type = volume.fsType;
    if (type.empty())
        return DriveType::Unknown;
    if (contains(kNetworkTypes, type) || isNetworkFuse(volume))
        return DriveType::Remote;
    if (type == "iso9660" || type == "udf")
        return DriveType::CdRom;
    if (type == "tmpfs" || type == "ramfs")
        return DriveType::RamDisk;
    if (isRemovableDevice(volume.device, sysRoot))
        return DriveType::Removable;
    return DriveType::Fixed;
}

DriveType driveTypeOfPath(const std::string& path, const std::vector<Volume>& volumes,
                          const fs::path& sysRoot) {
    // Works on the text alone: "/mnt/a/../b" becomes "/mnt/b", but symbolic links are not
    // followed.
    const std::string normal = fs::path(path).lexically_normal().string();
    const Volume* best = nullptr;
    for (const auto& volume : volumes) {
        const std::string& root = volume.root;
        if (root.empty() || normal.compare(0, root.size(), root) != 0)
            continue;
        // "/mnt/a" holds "/mnt/a" and "/mnt/a/x", not "/mnt/ab".
        const bool whole =
            normal.size() == root.size() || root.back() == '/' || normal[root.size()] == '/';
        // With "/" and "/mnt/a" mounted, "/mnt/a/x" matches both, and the longer root wins. A
        // relative path matches no absolute root and ends as NoRootDir.
        if (whole && (!best || root.size() > best->root.size()))
            best = &volume;
    }
    return best ? driveTypeOf(*best, sysRoot) : DriveType::NoRootDir;
}

} // namespace varnimo::platform
