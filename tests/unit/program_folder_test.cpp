/*
 * Checks where the program keeps its files: beside the executable when that folder is a portable
 * one, otherwise in a config folder below XDG_CONFIG_HOME or the home. Each choice is driven by a
 * ProgramFolderInputs value instead of the real environment, so a test sets the folders, user and
 * group it needs on temporary folders. The answer comes back as a ProgramFolderChoice, in which a
 * refusal is an empty folder together with an error text. Helpers around that choice, for the home
 * lookup, the install layout, the manual's folder and the read-only notice, are checked on their
 * own.
 */
#include "core/platform/program_folder.h"
#include "support/fake_services.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
namespace program_folder_test {

using namespace varnimo::platform;

namespace {

namespace fs = std::filesystem;

// Starts from a user who owns the temporary folders, with no XDG_CONFIG_HOME and no private group
// set. The installed bin folder is /nowhere/bin, so a temporary executable folder does not match
// it, while a test that passes /nowhere/bin as the executable folder gets an installed one and is
// sent to the config folder.
ProgramFolderInputs inputsFor(const fs::path& executableFolder, const fs::path& home) {
    ProgramFolderInputs inputs;
    inputs.executableFolder = executableFolder;
    inputs.installedBinFolder = "/nowhere/bin";
    inputs.home = home.string();
    inputs.user = ::geteuid();
    return inputs;
}

// Makes an empty file along with its parent folders. The ASSERT needs a function returning void,
// and on failure it leaves only this helper, not the calling test.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

} // namespace

// The home is /nowhere, so the expected folder cannot have come from the config branch.
TEST(ProgramFolder, WritableExecutableFolderIsUsed) {
    varnimo::fakes::TempFolder exe;
    const ProgramFolderChoice choice = chooseProgramFolder(inputsFor(exe.path(), "/nowhere"));
    EXPECT_EQ(choice.folder, exe.path());
    EXPECT_EQ(choice.error, "");
}

TEST(ProgramFolder, OtherwiseTheConfigFolderIsCreated) {
    varnimo::fakes::TempFolder home;
    // This folder is not created, so it cannot be written to and the choice has to move on to the
    // config folder.
    const auto missingExe = home.path() / "no-such-bin";
    // XDG_CONFIG_HOME wins; a relative value is ignored as the XDG rules say.
    ProgramFolderInputs inputs = inputsFor(missingExe, home.path());
    inputs.xdgConfigHome = (home.path() / "cfg").string();
    EXPECT_EQ(chooseProgramFolder(inputs).folder, home.path() / "cfg" / "varnimo");
    // The choice has a side effect: neither cfg nor varnimo existed before the call, and both must
    // exist after it.
    EXPECT_TRUE(fs::is_directory(home.path() / "cfg" / "varnimo"));
    inputs.xdgConfigHome = "relative";
    // With "relative" ignored, the same inputs fall back to .config below the home, not to a path
    // under the current directory.
    EXPECT_EQ(chooseProgramFolder(inputs).folder, home.path() / ".config" / "varnimo");
    EXPECT_TRUE(fs::is_directory(home.path() / ".config" / "varnimo"));
}

TEST(ProgramFolder, WithoutAnyHomeThereIsNoFolderRatherThanOneInTmp) {
    // An empty home stays empty here: the choice does not look one up itself, as that is the work
    // of homeFolder, tested below.
    ProgramFolderInputs inputs = inputsFor("/nowhere/bin", "");
    const ProgramFolderChoice choice = chooseProgramFolder(inputs);
    EXPECT_EQ(choice.folder, fs::path());
    EXPECT_EQ(choice.error, "no program folder: HOME is not set and the user has no home folder");
}

TEST(ProgramFolder, WithoutHomeTheHomeComesFromThePasswordDatabase) {
    // A home that is given wins over the password database, even though this path need not exist.
    EXPECT_EQ(homeFolder("/home/given", ::geteuid()), "/home/given");
    const struct passwd* entry = ::getpwuid(::geteuid());
    // Must stop the test on null, since the next lines read entry->pw_dir.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(homeFolder(nullptr, ::geteuid()), entry->pw_dir);
    // An empty HOME counts as unset, just like a null one.
    EXPECT_EQ(homeFolder("", ::geteuid()), entry->pw_dir);
}

// An installed executable never writes beside itself, even where it could (root and /usr/bin).
TEST(ProgramFolder, AnInstalledExecutableKeepsItsFilesInTheConfigFolder) {
    struct Case {
        const char* name;
        const char* binFolder;              // below the temporary root
        // These paths start at the temporary root, not at binFolder, so they carry their own
        // usr/share prefix.
        std::vector<const char*> installed; // files of the install beside it
        // True makes the bin folder itself the installedBinFolder; false leaves that at
        // /nowhere/bin, so only the files around the folder can mark an install.
        bool compiledInPrefix;
        bool installedLayout;
    };
    // The first row is an install by path alone, with no files beside it. The next two need just
    // one of the program's own files, the manual or the desktop entry, below ../share. The last
    // three each lack one condition: no files at all, a desktop entry of another name, and the
    // right manual beside a folder called tools instead of bin.
    const Case cases[] = {
        {"the compiled-in prefix's bin", "opt/v/bin", {}, true, true},
        {"an unpacked package: the manual",
         "usr/bin",
         {"usr/share/doc/varnimo/Help_main.pdf"},
         false,
         true},
        {"an unpacked package: the desktop entry",
         "usr/bin",
         {"usr/share/applications/varnimo.desktop"},
         false,
         true},
        {"a bin folder of the user's own", "bin", {}, false, false},
        {"another program's desktop entry",
         "usr/bin",
         {"usr/share/applications/other.desktop"},
         false,
         false},
        {"the layout beside a folder not named bin",
         "usr/tools",
         {"usr/share/doc/varnimo/Help_main.pdf"},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        varnimo::fakes::TempFolder root;
        const fs::path bin = root.path() / c.binFolder;
        // The folder exists and is writable in each row, so where the config folder is expected
        // the reason is the install layout and not a failed write.
        fs::create_directories(bin);
        for (const char* file : c.installed)
            touch(root.path() / file);
        // The home folder is not made beforehand; only its path is needed for the expected result.
        ProgramFolderInputs inputs = inputsFor(bin, root.path() / "home");
        if (c.compiledInPrefix)
            inputs.installedBinFolder = bin;
        // Checked apart from the choice below, so a failure shows whether the detection or the use
        // made of it went wrong.
        EXPECT_EQ(isInstalledExecutableFolder(bin, inputs.installedBinFolder), c.installedLayout);
        EXPECT_EQ(chooseProgramFolder(inputs).folder,
                  c.installedLayout ? root.path() / "home" / ".config" / "varnimo" : bin);
    }
}

// The case: with no usable home the folder was /tmp/.config/varnimo, made by another
// user and open to all; a folder others can write to is refused with the reason.
TEST(ProgramFolder, AFolderOthersControlIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        fs::perms mode;
        bool ownedByAnother;
        // True passes the folder's own group as the user's private group, which makes group write
        // access acceptable.
        bool groupIsPrivate;
        // The tail of the expected error, after the folder's path and "the program folder ".
        const char* reason; // empty: accepted
    };
    using fs::perms;
    const perms rwx = perms::owner_all;
    // Joined with rwx this gives mode 0755.
    const perms rx =
        perms::group_read | perms::group_exec | perms::others_read | perms::others_exec;
    // Ownership is judged before the mode: the last row breaks both rules and reports only the
    // owner. The sticky bit does not excuse world write access, and group write access passes only
    // when the group is the user's private one.
    const Case cases[] = {
        {"the user's own 0755", rwx | rx, false, false, ""},
        {"the user's own 0700", rwx, false, false, ""},
        {"another user's 0755", rwx | rx, true, false, "belongs to another user"},
        {"world-writable and sticky, as /tmp", perms::all | perms::sticky_bit, false, false,
         "is writable by other users"},
        {"world-writable", perms::all, false, false, "is writable by other users"},
        {"group-writable", rwx | rx | perms::group_write, false, false,
         "is writable by other users"},
        {"group-writable for the user's private group", rwx | rx | perms::group_write, false, true,
         ""},
        {"another user's and world-writable", perms::all, true, false, "belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        varnimo::fakes::TempFolder home;
        const fs::path folder = home.path() / ".config" / "varnimo";
        // Made before the call so that the choice meets an existing folder with a given mode
        // instead of creating its own.
        fs::create_directories(folder);
        // Set explicitly because create_directories is subject to the umask, which would strip
        // write bits such as those of mode 0777.
        fs::permissions(folder, c.mode);
        // The struct keyword is needed, because stat also names the function called on the next
        // line.
        struct stat st {};
        // The real owner and group are read back, since a new folder's group can come from its
        // parent and need not be the process's own. Both are compared with the inputs below.
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        // The executable folder equals the installed bin folder here, so the config folder is the
        // one examined.
        ProgramFolderInputs inputs = inputsFor("/nowhere/bin", home.path());
        // Another user's folder, as the check sees it: the folder's owner is not the user.
        inputs.user = c.ownedByAnother ? st.st_uid + 1 : st.st_uid;
        if (c.groupIsPrivate)
            inputs.privateGroup = st.st_gid;
        const ProgramFolderChoice choice = chooseProgramFolder(inputs);
        if (*c.reason == '\0') {
            EXPECT_EQ(choice.folder, folder);
            EXPECT_EQ(choice.error, "");
        } else {
            // A refusal gives no substitute folder. For a world-writable one the error reads
            // "<folder>: the program folder is writable by other users".
            EXPECT_EQ(choice.folder, fs::path());
            EXPECT_EQ(choice.error, folder.string() + ": the program folder " + c.reason);
        }
    }
}

// A writable executable folder that others may write to is no portable install of the user's.
TEST(ProgramFolder, AWorldWritableExecutableFolderIsRefused) {
    varnimo::fakes::TempFolder exe;
    // Mode 1777, the same as /tmp. The user still owns the folder and can write to it, so only the
    // access of others can cause the refusal.
    fs::permissions(exe.path(), fs::perms::all | fs::perms::sticky_bit);
    const ProgramFolderChoice choice = chooseProgramFolder(inputsFor(exe.path(), "/nowhere"));
    // The error names the executable folder, which shows that the choice stopped there and did not
    // go on to the config folder.
    EXPECT_EQ(choice.error,
              exe.path().string() + ": the program folder is writable by other users");
}

TEST(ProgramFolder, AnInstallKeepsTheManualBesideItsBinFolder) {
    // The last component, bin, is replaced by share/doc/varnimo, so the manual follows whatever
    // prefix the program was installed under.
    EXPECT_EQ(varnimo::platform::installedDocumentFolder("/usr/bin"),
              std::filesystem::path("/usr/share/doc/varnimo"));
    EXPECT_EQ(varnimo::platform::installedDocumentFolder("/tmp/root/opt/x/bin"),
              std::filesystem::path("/tmp/root/opt/x/share/doc/varnimo"));
}

TEST(ProgramFolder, AReadOnlyPortableFolderIsNamedWithTheFolderUsedInstead) {
    // The three values are the folder used, the error, and the read-only folder that was passed
    // over. The notice names the last one first and the folder used at its end.
    const ProgramFolderChoice passedOver{"/home/u/.config/varnimo", {}, "/media/stick/varnimo"};
    EXPECT_EQ(readOnlyFolderNotice(passedOver),
              "/media/stick/varnimo: the folder of the program is read-only; Setting.ini and the "
              "datafile are kept in /home/u/.config/varnimo instead");
    // With no folder passed over the notice is empty, so there is nothing to tell the user.
    EXPECT_EQ(readOnlyFolderNotice({"/portable", {}, {}}), "");
    // A writable portable folder is no read-only one.
    varnimo::fakes::TempFolder exe;
    EXPECT_EQ(chooseProgramFolder(inputsFor(exe.path(), "/nowhere")).readOnlyFolder, fs::path());
}

} // namespace program_folder_test
} // namespace
