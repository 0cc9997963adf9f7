/*
 * Checks which folder the program picks for its files, where an install keeps its documents, and
 * that a second lock on the same folder is refused, using real temporary folders.
 */
#include "core/platform/program_folder.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace varnimo::platform;

TEST(ProgramFolder, WritableExecutableFolderIsUsed) {
    varnimo::fakes::TempFolder exe;
    EXPECT_EQ(chooseProgramFolder(exe.path(), "/nowhere", "/nowhere"), exe.path());
}

TEST(ProgramFolder, OtherwiseTheConfigFolderIsCreated) {
    varnimo::fakes::TempFolder home;
    // A folder that does not exist cannot be written to, so the choice falls to the config folder.
    const auto missingExe = home.path() / "no-such-bin";
    // XDG_CONFIG_HOME wins; a relative value is ignored as the XDG rules say.
    EXPECT_EQ(chooseProgramFolder(missingExe, (home.path() / "cfg").string(), home.path()),
              home.path() / "cfg" / "varnimo");
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "cfg" / "varnimo"));
    // The relative value is dropped and .config under the home folder takes its place; the missing
    // folders are created on the way.
    EXPECT_EQ(chooseProgramFolder(missingExe, "relative", home.path().string()),
              home.path() / ".config" / "varnimo");
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / ".config" / "varnimo"));
}

TEST(ProgramFolder, AnInstallKeepsTheManualBesideItsBinFolder) {
    // The last part of the path gives way to share/doc/varnimo, and the prefix before it is kept.
    EXPECT_EQ(varnimo::platform::installedDocumentFolder("/usr/bin"),
              std::filesystem::path("/usr/share/doc/varnimo"));
    EXPECT_EQ(varnimo::platform::installedDocumentFolder("/tmp/root/opt/x/bin"),
              std::filesystem::path("/tmp/root/opt/x/share/doc/varnimo"));
}

#include "core/platform/instance_lock.h"

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
    varnimo::fakes::TempFolder dir;
    // Held by pointer so that reset() can end the first lock before the test's scope does.
    auto first = std::make_unique<InstanceLock>(dir.path());
    ASSERT_TRUE(first->acquired());
    EXPECT_FALSE(InstanceLock(dir.path()).acquired());
    first.reset();
    EXPECT_TRUE(InstanceLock(dir.path()).acquired());
}
