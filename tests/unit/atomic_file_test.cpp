#include "common/atomic_file.h"
#include "platform/fake/fake_services.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace varnimo;

TEST(AtomicFile, WritesAndReadsBackBytes) {
    platform::fake::TempFolder dir;
    const auto file = dir.path() / "a.txt";
    const std::string bytes("x\0y\r\n\xF1", 6);
    ASSERT_FALSE(common::WriteFileAtomically(file, bytes));
    EXPECT_EQ(common::ReadWholeFile(file), bytes);
    ASSERT_FALSE(common::WriteFileAtomically(file, "second"));
    EXPECT_EQ(common::ReadWholeFile(file), "second");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicFile, FailedWriteKeepsOldFileAndReportsSystemText) {
    platform::fake::TempFolder dir;
    const auto file = dir.path() / "keep.txt";
    ASSERT_FALSE(common::WriteFileAtomically(file, "original"));
    // A file size limit makes the write itself fail, even for root.
    std::optional<std::string> error;
    {
        platform::fake::FileSizeLimit limit(4);
        error = common::WriteFileAtomically(file, "replacement");
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "File too large");
    EXPECT_EQ(common::ReadWholeFile(file), "original");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicFile, MissingFolderIsAnErrorAndMissingFileReadsAsNothing) {
    platform::fake::TempFolder dir;
    auto error = common::WriteFileAtomically(dir.path() / "no" / "such.txt", "x");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "No such file or directory");
    EXPECT_FALSE(common::ReadWholeFile(dir.path() / "absent"));
    EXPECT_FALSE(common::ReadWholeFile(dir.path())); // a folder is not a file
}
