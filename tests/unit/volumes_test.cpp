/*
 * Checks how the text of a mount table becomes a list of storage volumes, and how a volume or a
 * path is then given a drive type. Parsing gets a fixed table, so that filtering, unescaping and
 * order can be compared row by row. The type tests build a small sysfs tree in a temporary folder
 * and pass its path along, so the expected answers rest on known devices. The last test reads the
 * real mount table and therefore asserts only general properties.
 */
#include "core/platform/volumes.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {
namespace volumes_test {

using namespace varnimo::platform;
using varnimo::fakes::TempFolder;
namespace fs = std::filesystem;

namespace {

// A desktop's mount table as the kernel writes it, with the usual noise.
constexpr const char* kMountInfo = R"(21 27 0:20 / /proc rw,relatime - proc proc rw
22 27 0:21 / /sys rw,relatime - sysfs sysfs rw
23 27 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw,size=100k
25 23 0:23 / /dev/shm rw,relatime - tmpfs tmpfs rw
26 23 0:24 / /dev/pts rw,relatime - devpts devpts rw,mode=600
31 22 0:28 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755
32 31 0:29 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu
41 27 0:40 / /run rw,nosuid shared:5 - tmpfs tmpfs rw,mode=755
27 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw
40 27 8:3 / /home rw,relatime shared:2 - ext4 /dev/sda3 rw
42 41 0:41 / /run/user/1000 rw,nosuid shared:6 master:3 - tmpfs tmpfs rw,size=1600k
43 27 0:42 / /net rw,relatime shared:7 - autofs systemd-1 rw,fd=40
44 27 0:43 / /mnt/nfs rw,relatime shared:8 - nfs4 server:/export rw,vers=4.2
45 42 8:17 / /media/anna/USB\040STICK rw,nosuid shared:9 - vfat /dev/sdb1 rw,uid=1000
46 42 11:0 / /media/anna/CD\134DVD ro,nosuid shared:10 - iso9660 /dev/sr0 ro
47 27 0:44 / /mnt/ssh rw,nosuid shared:11 - fuse.sshfs anna@host:/srv rw
48 27 8:4 / /mnt/data rw,relatime shared:12 - ext4 /dev/sda4 rw
49 27 0:45 / /mnt/data rw,relatime shared:13 - cifs //nas/data rw
50 27 8:5 / /mnt/tab\011name rw - ext4 /dev/sda5 rw
garbage line

51 27 8:6 / /mnt/nodash rw ext4 /dev/sda6 rw
52 27 8:7 / /mnt/short rw -
53 21 0:50 / /proc/sys/fs/binfmt_misc rw - binfmt_misc binfmt_misc rw
54 27 0:51 / /sys/kernel/debug rw - debugfs debugfs rw
)";

using Row = std::tuple<std::string, std::string, std::string>;

// Tuples bring their own comparison, so one EXPECT_EQ checks the fields and the order of a whole
// list.
std::vector<Row> rows(const std::vector<Volume>& volumes) {
    std::vector<Row> rows;
    for (const auto& v : volumes)
        rows.emplace_back(v.root, v.fsType, v.device);
    return rows;
}

// sysfs as the kernel lays it out: a fixed disk sda with partition sda2, a USB stick sdb with
// partition sdb1 and a USB disk sdc formatted whole.
void makeSysTree(const fs::path& sys) {
    // The removable flag belongs to the whole disk. A partition folder holds only its number, so
    // the answer for sda2 or sdb1 has to come from the folder above it.
    varnimo::fakes::writeTestFile(sys / "devices/pci/block/sda/removable", "0\n");
    varnimo::fakes::writeTestFile(sys / "devices/pci/block/sda/sda2/partition", "2\n");
    varnimo::fakes::writeTestFile(sys / "devices/usb/block/sdb/removable", "1\n");
    varnimo::fakes::writeTestFile(sys / "devices/usb/block/sdb/sdb1/partition", "1\n");
    varnimo::fakes::writeTestFile(sys / "devices/usb/block/sdc/removable", "1\n");
    // The folders must exist before links can be created in them.
    fs::create_directories(sys / "class/block");
    fs::create_directories(sys / "block");
    // Relative targets are resolved from the folder that holds the link: from class/block two
    // steps up lead to the root of this tree, wherever the temporary folder lies. Following the
    // link ends inside the parent disk's folder, which is how the flag can be reached from a
    // partition name.
    fs::create_directory_symlink("../../devices/pci/block/sda/sda2", sys / "class/block/sda2");
    fs::create_directory_symlink("../../devices/usb/block/sdb/sdb1", sys / "class/block/sdb1");
    fs::create_directory_symlink("../../devices/usb/block/sdc", sys / "class/block/sdc");
    // This link lies one level higher than those in class/block, so its target needs only one step
    // up.
    fs::create_directory_symlink("../devices/usb/block/sdc", sys / "block/sdc");
}

} // namespace

// The file system type alone does not decide what is kept: tmpfs stays at /run and /run/user/1000
// but is dropped at /dev/shm and /sys/fs/cgroup. Lines without the lone dash, or with nothing
// behind it, yield no volume.
TEST(Volumes, ParseMountInfoKeepsStorageOnceWithRootFirst) {
    // Escapes in the table are octal: \040 is 4 * 8 = 32, a space; \134 is 64 + 24 + 4 = 92, a
    // backslash; \011 is 9, a tab.
    const std::vector<Row> expected = {
        {"/", "ext4", "/dev/sda2"},
        {"/run", "tmpfs", "tmpfs"}, // listed before "/"
        {"/home", "ext4", "/dev/sda3"},
        {"/run/user/1000", "tmpfs", "tmpfs"},
        {"/mnt/nfs", "nfs4", "server:/export"},
        {"/media/anna/USB STICK", "vfat", "/dev/sdb1"},
        {"/media/anna/CD\\DVD", "iso9660", "/dev/sr0"},
        {"/mnt/ssh", "fuse.sshfs", "anna@host:/srv"},
        {"/mnt/data", "cifs", "//nas/data"}, // the mount on top is the one seen
        {"/mnt/tab\tname", "ext4", "/dev/sda5"},
    };
    EXPECT_EQ(rows(parseMountInfo(kMountInfo)), expected);
}

TEST(Volumes, ParseMountInfoTakesAnyBytes) {
    EXPECT_TRUE(parseMountInfo("").empty());
    EXPECT_TRUE(parseMountInfo("\n\n - - -\n").empty());
    // The zero byte, the space and the newline are among these. Written twice, the second run
    // begins in the middle of the line that the first one left open.
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.push_back(static_cast<char>(b));
    EXPECT_TRUE(parseMountInfo(everyByte + everyByte).empty());
    // A trailing backslash or a short escape stays as written.
    EXPECT_EQ(rows(parseMountInfo("1 1 8:1 / /a\\04 rw - ext4 /dev/sda1\\ rw")),
              (std::vector<Row>{{"/a\\04", "ext4", "/dev/sda1\\"}}));
    // No source field at all.
    EXPECT_EQ(rows(parseMountInfo("1 1 8:1 / / rw - ext4")), (std::vector<Row>{{"/", "ext4", ""}}));
}

// Network, optical and memory file systems are told by their type, or by the device text for a
// plain "fuse" mount such as "sshfs#...". For the others the device is looked up in the tree:
// /dev/sdb1 leads to sdb with flag 1 and is Removable, both as vfat and as fuseblk. A device that
// is not in the tree counts as Fixed.
TEST(Volumes, DriveTypeOf) {
    TempFolder dir;
    const fs::path sys = dir.path() / "sys";
    makeSysTree(sys);
    struct Case {
        Volume volume;
        DriveType type;
    } const cases[] = {
        {{"/", "ext4", "/dev/sda2"}, DriveType::Fixed},
        {{"/media/a/STICK", "vfat", "/dev/sdb1"}, DriveType::Removable},
        {{"/media/a/DISK", "ext4", "/dev/sdc"}, DriveType::Removable}, // no partition table
        {{"/mnt/win", "fuseblk", "/dev/sdb1"}, DriveType::Removable},
        {{"/mnt/x", "ext4", "/dev/mapper/unknown"}, DriveType::Fixed},
        {{"/mnt/nfs", "nfs", "server:/export"}, DriveType::Remote},
        {{"/mnt/nfs4", "nfs4", "server:/export"}, DriveType::Remote},
        {{"/mnt/smb", "cifs", "//nas/share"}, DriveType::Remote},
        {{"/mnt/smb3", "smb3", "//nas/share"}, DriveType::Remote},
        {{"/mnt/ssh", "fuse.sshfs", "anna@host:/srv"}, DriveType::Remote},
        {{"/mnt/gd", "fuse.rclone", "gdrive:"}, DriveType::Remote},
        {{"/mnt/old", "fuse", "sshfs#anna@host:/srv"}, DriveType::Remote},
        {{"/mnt/vault", "fuse.gocryptfs", "/home/a/.cipher"}, DriveType::Fixed},
        {{"/media/cd", "iso9660", "/dev/sr0"}, DriveType::CdRom},
        {{"/media/bd", "udf", "/dev/sr0"}, DriveType::CdRom},
        {{"/tmp", "tmpfs", "tmpfs"}, DriveType::RamDisk},
        {{"/mnt/ram", "ramfs", "none"}, DriveType::RamDisk},
        {{"/", "", ""}, DriveType::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(driveTypeOf(c.volume, sys), c.type)
            << c.volume.root << " " << c.volume.fsType << " " << c.volume.device;
}

TEST(Volumes, DriveTypeOfPathUsesTheLongestRoot) {
    TempFolder dir;
    const fs::path sys = dir.path() / "sys";
    makeSysTree(sys);
    // The roots are nested on purpose. "/mnt/nfs/local/x" lies below "/", "/mnt/nfs" and
    // "/mnt/nfs/local", and the longest one makes it Fixed. "/mnt/nfs/local/../docs" has to be
    // reduced to "/mnt/nfs/docs" before the comparison, or it would be Fixed as well.
    const std::vector<Volume> volumes = {{"/", "ext4", "/dev/sda2"},
                                         {"/media/anna/USB STICK", "vfat", "/dev/sdb1"},
                                         {"/mnt/nfs", "nfs4", "server:/export"},
                                         {"/mnt/nfs/local", "ext4", "/dev/sda2"}};
    struct Case {
        std::string path;
        DriveType type;
    } const cases[] = {
        {"/", DriveType::Fixed},
        {"/home/anna/notes.txt", DriveType::Fixed},
        {"/media/anna/USB STICK", DriveType::Removable},
        {"/media/anna/USB STICK/photos/a.jpg", DriveType::Removable},
        {"/media/anna/USB STICKER/a.jpg", DriveType::Fixed}, // a longer name, not inside
        {"/mnt/nfs/docs", DriveType::Remote},
        {"/mnt/nfs/local/x", DriveType::Fixed},
        {"/mnt/nfs/local/../docs", DriveType::Remote},
        {"docs/relative.txt", DriveType::NoRootDir},
        {"", DriveType::NoRootDir},
    };
    for (const auto& c : cases)
        EXPECT_EQ(driveTypeOfPath(c.path, volumes, sys), c.type) << c.path;
    // With no volumes there is no root to match, so an absolute path gets the same answer as a
    // relative one.
    EXPECT_EQ(driveTypeOfPath("/home", {}, sys), DriveType::NoRootDir);
}

TEST(Volumes, MountedVolumesOfThisMachineStartAtTheRoot) {
    const auto volumes = mountedVolumes();
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front().root, "/");
    for (const auto& v : volumes) {
        EXPECT_EQ(v.root.front(), '/');
        EXPECT_NE(v.fsType, "proc");
        EXPECT_NE(v.fsType, "sysfs");
    }
}

} // namespace volumes_test
} // namespace
