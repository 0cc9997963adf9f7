/*
 * Fills a temporary folder from a table of names, ages and kinds, calls
 * storage::removeStaleTemporaryFiles once, then walks the same table to compare the disk and the
 * returned paths with what each row expects. The creation loop and the checking loop must skip the
 * same rows, or a file that was never made would count as wrongly removed. A second test covers a
 * folder that does not exist.
 */
#include "core/storage/stale_temporary_files.h"
#include "support/fake_services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace stale_temporary_files_test {

using namespace varnimo;
namespace fs = std::filesystem;

// Only what a killed save of this program leaves is removed; anything else of that look stays.
TEST(StaleTemporaryFiles, OnlyTheProgramsOwnOldTemporaryFilesAreRemoved) {
    enum class Kind { File, Folder, Link, OtherUsersFile };
    struct Case {
        const char* name;
        Kind kind;
        bool old;
        bool removed;
    };
    // A removed name is a dot, a listed file name in exact letter case, a dot and six letters or
    // digits. "a1B2c3" fits; "a1B2c" has five, "a1B2c3d" seven and "a1-2c3" a dash. "folder",
    // "link01" and "other1" fit too, so only their kind or owner keeps them.
    const Case cases[] = {
        {".Setting.ini.a1B2c3", Kind::File, true, true},
        {".datafile.html.XXXXXX", Kind::File, true, true},
        {".bestlink.dbl.Zz09aB", Kind::File, true, true},
        {".Setting.ini.a1B2c4", Kind::File, false, false}, // a save going on now
        {".Setting.ini.a1B2c", Kind::File, true, false},
        {".Setting.ini.a1B2c3d", Kind::File, true, false},
        {".Setting.ini.a1-2c3", Kind::File, true, false},
        {"Setting.ini.a1B2c3", Kind::File, true, false},
        {".setting.ini.a1B2c3", Kind::File, true, false},
        {".notes.txt.a1B2c3", Kind::File, true, false}, // not a file the program writes here
        {".Setting.ini.folder", Kind::Folder, true, false},
        {".Setting.ini.link01", Kind::Link, true, false},
        {".Setting.ini.other1", Kind::OtherUsersFile, true, false},
        {"Setting.ini", Kind::File, true, false},
    };
    fakes::TempFolder dir;
    // Files made below are newer than this moment and so count as in use; old rows are set back a
    // further hour.
    const fs::file_time_type start = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    const fs::file_time_type before = start - std::chrono::hours(1);
    for (const Case& c : cases) {
        if (c.kind == Kind::OtherUsersFile && ::geteuid() != 0) {
            std::printf("skipped \"%s\": making another user's file needs root\n", c.name);
            continue;
        }
        const fs::path path = dir.path() / c.name;
        if (c.kind == Kind::Folder) {
            fs::create_directory(path);
        } else if (c.kind == Kind::Link) {
            fs::create_symlink("Setting.ini", path);
        } else {
            FILE* f = std::fopen(path.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fputs("half a file", f);
            std::fclose(f);
            if (c.kind == Kind::OtherUsersFile) {
                ASSERT_EQ(::chown(path.c_str(), 54321, 54321), 0);
            }
        }
        // last_write_time follows links, and the link's target is only created by the last row, so
        // the call would throw here.
        if (c.old && c.kind != Kind::Link)
            fs::last_write_time(path, before);
    }

    std::vector<fs::path> removed = storage::removeStaleTemporaryFiles(
        dir.path(), {"Setting.ini", "datafile.html", "bestlink.dbl"}, start);

    for (const Case& c : cases) {
        if (c.kind == Kind::OtherUsersFile && ::geteuid() != 0)
            continue;
        SCOPED_TRACE(c.name);
        const fs::path path = dir.path() / c.name;
        // symlink_status looks at the link itself, not at its target.
        EXPECT_EQ(fs::exists(fs::symlink_status(path)), !c.removed);
        EXPECT_EQ(std::count(removed.begin(), removed.end(), path), c.removed ? 1 : 0);
    }
    // Catches returned paths that no row names.
    EXPECT_EQ(removed.size(), 3U);
}

TEST(StaleTemporaryFiles, AMissingFolderIsNoError) {
    fakes::TempFolder dir;
    EXPECT_TRUE(storage::removeStaleTemporaryFiles(dir.path() / "absent", {"Setting.ini"},
                                                   storage::programStartTime())
                    .empty());
}

} // namespace stale_temporary_files_test
} // namespace
