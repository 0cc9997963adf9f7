/*
 * Checks atomic writing, whole-file reading and symbolic link following on real files in temporary
 * folders, and the content hash on plain strings. A write that succeeds returns an empty optional
 * and a failed one holds the error text, so ASSERT_FALSE stands around each write that must work.
 * After a write the tests read the file back and often count the folder's entries, where a
 * leftover temporary file would show as one too many. Cases that need another user's files run
 * only as root and otherwise print that they were skipped.
 */
#include "core/storage/atomic_file.h"
#include "support/fake_services.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace atomic_file_test {

using namespace varnimo;

TEST(AtomicFile, WritesAndReadsBackBytes) {
    fakes::TempFolder dir;
    const auto file = dir.path() / "a.txt";
    // The explicit length keeps the NUL and what follows it; built from the literal alone, the
    // string would end after "x". The CR LF pair and the lone byte 0xF1, which is not valid UTF-8,
    // would show up any text conversion on the way.
    const std::string bytes("x\0y\r\n\xF1", 6);
    ASSERT_FALSE(storage::writeFileAtomically(file, bytes));
    EXPECT_EQ(storage::readWholeFile(file), bytes);
    // This write meets an existing file, so replacing is tested as well as creating.
    ASSERT_FALSE(storage::writeFileAtomically(file, "second"));
    EXPECT_EQ(storage::readWholeFile(file), "second");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicFile, FailedWriteKeepsOldFileAndReportsSystemText) {
    fakes::TempFolder dir;
    const auto file = dir.path() / "keep.txt";
    ASSERT_FALSE(storage::writeFileAtomically(file, "original"));
    // A file size limit makes the write itself fail, even for root.
    std::optional<std::string> error;
    {
        // "replacement" has 11 bytes and cannot fit into 4, while "original" was written before
        // the limit came into force. The block ends the limit's life before the checks below do
        // their own work.
        fakes::FileSizeLimit limit(4);
        error = storage::writeFileAtomically(file, "replacement");
    }
    ASSERT_TRUE(error);
    // This is the system's English text for EFBIG, so the comparison depends on the locale's
    // messages.
    EXPECT_EQ(*error, "File too large");
    EXPECT_EQ(storage::readWholeFile(file), "original");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicFile, MissingFolderIsAnErrorAndMissingFileReadsAsNothing) {
    fakes::TempFolder dir;
    // The folder "no" does not exist; the writer has to report that and not create it.
    auto error = storage::writeFileAtomically(dir.path() / "no" / "such.txt", "x");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "No such file or directory");
    // An empty optional means that nothing could be read, which differs from the empty string of
    // an empty file.
    EXPECT_FALSE(storage::readWholeFile(dir.path() / "absent"));
    EXPECT_FALSE(storage::readWholeFile(dir.path())); // a folder is not a file
}

namespace {
// Counts the direct entries of a folder. A symbolic link counts as one entry, whether or not its
// target exists.
std::size_t entries(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}
} // namespace

// A datafile kept in a synced folder or a dotfiles repository and linked from elsewhere.
TEST(AtomicFile, WritesThroughSymbolicLinksAndKeepsThem) {
    struct Case {
        const char* name;
        std::vector<std::string> links; // link names in the home folder, each to the next
        bool absolute;
    };
    const Case cases[] = {
        {"relative link", {"datafile.html"}, false},
        {"absolute link", {"datafile.html"}, true},
        {"link to a link", {"datafile.html", "middle.html"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::TempFolder dir;
        const auto home = dir.path() / "home";
        const auto synced = dir.path() / "synced";
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(synced);
        const auto real = synced / "links.html";
        ASSERT_FALSE(storage::writeFileAtomically(real, "old"));
        // Mode 0600 is set explicitly so that the check after the write can tell whether the new
        // file took over the old one's permissions.
        std::filesystem::permissions(real, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
        // A relative target is resolved from the folder that holds the link, so from "home" the
        // path has to climb one level before it enters "synced".
        std::filesystem::path next =
            c.absolute ? real : std::filesystem::path("..") / "synced" / "links.html";
        // Built from the last link back to the first, since each one points to the one made before
        // it. For the link to a link, middle.html is made first and points to
        // ../synced/links.html, then datafile.html points to middle.html.
        for (auto it = c.links.rbegin(); it != c.links.rend(); ++it) {
            std::filesystem::create_symlink(next, home / *it);
            next = *it;
        }
        const auto link = home / c.links.front();

        ASSERT_FALSE(storage::writeFileAtomically(link, "new"));

        for (const std::string& name : c.links)
            EXPECT_TRUE(std::filesystem::is_symlink(home / name)) << name;
        EXPECT_EQ(storage::readWholeFile(real), "new");
        EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // The temporary file lived beside the target and is gone.
        EXPECT_EQ(entries(synced), 1U);
        // One entry for each link and nothing else: no temporary file or plain copy was left
        // beside the links.
        EXPECT_EQ(entries(home), c.links.size());
    }
}

TEST(AtomicFile, LinkToMissingFileCreatesItAndLinkLoopIsAnError) {
    fakes::TempFolder dir;
    std::filesystem::create_directories(dir.path() / "elsewhere");
    // The folder "elsewhere" exists but new.html does not, so the write has to create the target
    // and leave the link in place.
    std::filesystem::create_symlink("elsewhere/new.html", dir.path() / "dangling.html");
    ASSERT_FALSE(storage::writeFileAtomically(dir.path() / "dangling.html", "page"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "dangling.html"));
    EXPECT_EQ(storage::readWholeFile(dir.path() / "elsewhere" / "new.html"), "page");

    // "a" points to "b" and "b" back to "a", so following them never reaches a file and the system
    // reports ELOOP. Neither link may be replaced by a regular file.
    std::filesystem::create_symlink("b", dir.path() / "a");
    std::filesystem::create_symlink("a", dir.path() / "b");
    auto error = storage::writeFileAtomically(dir.path() / "a", "x");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Too many levels of symbolic links");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "a"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "b"));
}

namespace {
// Ownership is set by number, so no account with this id has to exist.
constexpr uid_t kOtherUser = 54321;

// Follows symbolic links and keeps only the read, write and execute bits of owner, group and
// others; perms::all leaves out the set-id and sticky bits.
std::filesystem::perms modeOf(const std::filesystem::path& file) {
    return std::filesystem::status(file).permissions() & std::filesystem::perms::all;
}
} // namespace

// A file whose owner took away the write permission is left as it is, even by root.
TEST(AtomicFile, AWriteProtectedFileIsNotReplaced) {
    using std::filesystem::perms;
    // protectedFile is the expected outcome. The user's own file with mode 0402 counts as
    // protected although others may write to it, while another user's file with mode 0606 is to be
    // replaced.
    struct Case {
        const char* name;
        perms mode;
        bool ownedByAnother; // needs root to make
        bool throughLink;
        bool protectedFile;
    };
    const Case cases[] = {
        {"the user's read-only file", perms::owner_read | perms::group_read | perms::others_read,
         false, false, true},
        {"the user's file without any write bit but others'",
         perms::owner_read | perms::others_write, false, false, true},
        {"the user's writable file", perms::owner_read | perms::owner_write, false, false, false},
        {"a link to the user's read-only file", perms::owner_read, false, true, true},
        {"another user's read-only file", perms::owner_read | perms::others_read, true, false,
         true},
        {"another user's file the user may write",
         perms::owner_read | perms::owner_write | perms::others_read | perms::others_write, true,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ownedByAnother && ::geteuid() != 0) {
            std::printf("skipped \"%s\": making another user's file needs root\n", c.name);
            continue;
        }
        fakes::TempFolder dir;
        const auto file = dir.path() / "datafile.html";
        // The old content has to be written before the mode is changed, because the writer under
        // test would refuse a read-only file.
        ASSERT_FALSE(storage::writeFileAtomically(file, "old"));
        if (c.ownedByAnother) {
            ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherUser), 0);
        }
        std::filesystem::permissions(file, c.mode);
        // With a link, the error must name the path the caller gave and not the file behind it.
        const auto given = c.throughLink ? dir.path() / "link.html" : file;
        if (c.throughLink)
            std::filesystem::create_symlink(file.filename(), given);

        const std::optional<std::string> error = storage::writeFileAtomically(given, "new");

        if (c.protectedFile) {
            ASSERT_TRUE(error);
            EXPECT_EQ(*error, given.string() + ": the file is write-protected");
            EXPECT_EQ(storage::readWholeFile(file), "old");
        } else {
            // The message is evaluated only when the check fails, which is just when `error` holds
            // a value to dereference.
            EXPECT_FALSE(error) << *error;
            EXPECT_EQ(storage::readWholeFile(file), "new");
        }
        // Holds for both outcomes: a refusal leaves the mode alone, and a replacement carries it
        // over to the new file.
        EXPECT_EQ(modeOf(file), c.mode);
        EXPECT_EQ(entries(dir.path()), c.throughLink ? 2U : 1U) << "no temporary file is left";
    }
}

// In a sticky folder anyone may write to, a link is followed only as the kernel's
// protected-symlinks rule would: another user could have planted it to aim a save elsewhere.
TEST(AtomicFile, ALinkInASharedStickyFolderIsFollowedOnlyWhenItIsTrusted) {
    // An owner of 0 leaves the item with the user running the test. `refusal` is the end of the
    // expected message, after the link's path and the fixed words. Another user's link is followed
    // in two cases: when the link's owner also owns the shared folder, and when the folder is not
    // shared.
    struct Case {
        const char* name;
        bool sharedFolder;
        uid_t linkOwner;   // 0: the user
        uid_t folderOwner; // 0: the user
        bool dangling;
        const char* refusal; // empty: written through
    };
    const Case cases[] = {
        {"the user's link", true, 0, 0, false, ""},
        {"another user's link", true, kOtherUser, 0, false, "belongs to another user"},
        {"the folder owner's link", true, kOtherUser, kOtherUser, false, ""},
        {"the user's link to no file", true, 0, 0, true, "points to no file"},
        {"another user's link in the user's own folder", false, kOtherUser, 0, false, ""},
        {"a link to no file in the user's own folder", false, 0, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if ((c.linkOwner != 0 || c.folderOwner != 0) && ::geteuid() != 0) {
            std::printf("skipped \"%s\": giving a link to another user needs root\n", c.name);
            continue;
        }
        fakes::TempFolder dir;
        const auto shared = dir.path() / "tmp";
        const auto victim = dir.path() / "victim";
        std::filesystem::create_directories(shared);
        std::filesystem::create_directories(victim);
        const auto target = victim / "Setting.ini";
        if (!c.dangling) {
            ASSERT_FALSE(storage::writeFileAtomically(target, "victim's"));
        }
        const auto link = shared / "Setting.ini";
        std::filesystem::create_symlink(target, link);
        if (c.linkOwner != 0) {
            // lchown() changes the owner of the link itself, where chown() would follow it and
            // change the target.
            ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        }
        if (c.folderOwner != 0) {
            ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        }
        // Together these bits make mode 01777, the usual one of /tmp. Without this step the folder
        // keeps the mode it was created with.
        if (c.sharedFolder)
            std::filesystem::permissions(shared, std::filesystem::perms::all |
                                                     std::filesystem::perms::sticky_bit);

        const std::optional<std::string> error = storage::writeFileAtomically(link, "written");

        EXPECT_TRUE(std::filesystem::is_symlink(link));
        if (*c.refusal != '\0') {
            ASSERT_TRUE(error);
            EXPECT_EQ(*error,
                      link.string() + ": the symbolic link in a shared folder " + c.refusal);
            // For a dangling link, nothing to read means that the refused write did not create the
            // target either.
            EXPECT_EQ(storage::readWholeFile(target),
                      c.dangling ? std::nullopt : std::optional<std::string>("victim's"));
            std::string refusal;
            // The link resolver is called directly as well: it has to refuse by itself, with
            // EACCES and the same text that the writer passed on. errno is checked first, before
            // other calls can change it.
            EXPECT_FALSE(storage::followSymlinks(link, &refusal));
            EXPECT_EQ(errno, EACCES);
            EXPECT_EQ(refusal, *error);
        } else {
            EXPECT_FALSE(error) << *error;
            EXPECT_EQ(storage::readWholeFile(target), "written");
        }
        EXPECT_EQ(entries(shared), 1U);
    }
}

// Any one byte changed, added or taken away changes the hash: in the whole words, in the bytes
// after the last word, and the length alone.
TEST(ContentHash, EveryByteCounts) {
    // In words of eight bytes, 1003 bytes make 125 words and three bytes over. Positions 0 and 7
    // are the ends of the first word, 500 lies in the middle, 999 is the last byte of the last
    // whole word and 1002 the last byte of the rest.
    std::string page(1003, 'a');
    for (std::size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<char>('a' + i % 26);
    const std::uint64_t original = storage::contentHash(page);
    EXPECT_EQ(storage::contentHash(std::string(page)), original);
    for (const std::size_t at :
         {std::size_t{0}, std::size_t{7}, std::size_t{500}, std::size_t{999}, std::size_t{1002}}) {
        SCOPED_TRACE(at);
        std::string changed = page;
        // The page holds only the letters a to z, so this always is a real change.
        changed[at] = '#';
        EXPECT_NE(storage::contentHash(changed), original);
    }
    EXPECT_NE(storage::contentHash(page + '\0'), original);
    EXPECT_NE(storage::contentHash(page.substr(0, 1002)), original);
    // Both strings are all zero bytes, so only their length can tell them apart.
    EXPECT_NE(storage::contentHash(std::string(16, '\0')),
              storage::contentHash(std::string(8, '\0')));
}

} // namespace atomic_file_test
} // namespace
