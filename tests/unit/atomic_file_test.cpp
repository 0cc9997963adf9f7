/*
 * Checks writing and reading of whole files on a real file system, inside temporary folders. The
 * write returns an empty optional on success and the system's error text on failure, so
 * ASSERT_FALSE around a write means it worked; the read returns an empty optional when there is no
 * file to read. Besides the content, the tests count folder entries, which reveals a leftover
 * temporary file, and check that links are still links after a write through them.
 */
#include "core/storage/atomic_file.h"
#include "support/fake_services.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace varnimo;

TEST(AtomicFile, WritesAndReadsBackBytes) {
    fakes::TempFolder dir;
    const auto file = dir.path() / "a.txt";
    // The explicit length 6 keeps the zero byte and what follows it; built from the literal alone,
    // the string would end after "x".
    const std::string bytes("x\0y\r\n\xF1", 6);
    ASSERT_FALSE(storage::writeFileAtomically(file, bytes));
    EXPECT_EQ(storage::readWholeFile(file), bytes);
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
        // The 11 bytes of "replacement" exceed the limit of 4, and the block ends the limit's
        // scope before the checks run.
        fakes::FileSizeLimit limit(4);
        error = storage::writeFileAtomically(file, "replacement");
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "File too large");
    EXPECT_EQ(storage::readWholeFile(file), "original");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicFile, MissingFolderIsAnErrorAndMissingFileReadsAsNothing) {
    fakes::TempFolder dir;
    auto error = storage::writeFileAtomically(dir.path() / "no" / "such.txt", "x");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "No such file or directory");
    EXPECT_FALSE(storage::readWholeFile(dir.path() / "absent"));
    EXPECT_FALSE(storage::readWholeFile(dir.path())); // a folder is not a file
}

namespace {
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
        // Owner-only rights differ from what a newly created file usually gets, so the check below
        // shows whether the replacement took over the old file's rights.
        std::filesystem::permissions(real, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
        // A relative link target is resolved from the folder holding the link, so the path starts
        // at home and goes up one level.
        std::filesystem::path next =
            c.absolute ? real : std::filesystem::path("..") / "synced" / "links.html";
        // Built from the last link to the first, so that next is the target of the link being
        // made. In the third case middle.html points to ../synced/links.html, then datafile.html
        // points to middle.html.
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
        EXPECT_EQ(entries(home), c.links.size());
    }
}

TEST(AtomicFile, LinkToMissingFileCreatesItAndLinkLoopIsAnError) {
    fakes::TempFolder dir;
    // This folder must exist: the write creates a missing file, but a missing folder is an error,
    // as the test above shows.
    std::filesystem::create_directories(dir.path() / "elsewhere");
    std::filesystem::create_symlink("elsewhere/new.html", dir.path() / "dangling.html");
    ASSERT_FALSE(storage::writeFileAtomically(dir.path() / "dangling.html", "page"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "dangling.html"));
    EXPECT_EQ(storage::readWholeFile(dir.path() / "elsewhere" / "new.html"), "page");

    std::filesystem::create_symlink("b", dir.path() / "a");
    std::filesystem::create_symlink("a", dir.path() / "b");
    // a leads to b and b back to a, so following the links ends in the system's loop error;
    // neither link may be replaced by a file on the way.
    auto error = storage::writeFileAtomically(dir.path() / "a", "x");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Too many levels of symbolic links");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "a"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "b"));
}
