/*
 * Checks how XdgSystemOptions keeps the autostart entry and the menu delay under a configuration
 * folder, using temporary folders throughout. setAutorun writes or removes the entry, and
 * autorunIsSet reads it and answers true only if it would start the program path given to the
 * constructor. Objects over the same folder share nothing but the files, so a write through one
 * changes what another reads. The text format and the program search are also tested on their own,
 * through format::autostartEntryText, format::autostartProgram and storage::findProgram.
 */
#include "core/format/autostart_entry.h"
#include "core/storage/atomic_file.h"
#include "core/storage/xdg_system_options.h"
#include "support/fake_services.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
namespace system_options_test {

using namespace varnimo;
namespace fs = std::filesystem;
using storage::XdgSystemOptions;

TEST(Autostart, EntryStartsExactlyThisProgram) {
    fakes::TempFolder config;
    // The blank in the folder name is what makes the quotes in the Exec line necessary.
    const std::string program = "/opt/my apps/varnimo";
    XdgSystemOptions options(config.path(), program);
    EXPECT_FALSE(options.autorunIsSet());
    ASSERT_TRUE(options.setAutorun(true));
    EXPECT_TRUE(options.autorunIsSet());
    const auto text = storage::readWholeFile(config.path() / "autostart" / "varnimo.desktop");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "[Desktop Entry]\nType=Application\nName=Varnimo\n"
                     "Exec=\"/opt/my apps/varnimo\"\nX-GNOME-Autostart-enabled=true\n");

    // Another copy of the program, or this path in other letter case, is not this program.
    EXPECT_FALSE(XdgSystemOptions(config.path(), "/opt/my apps/other/varnimo").autorunIsSet());
    EXPECT_FALSE(XdgSystemOptions(config.path(), "/OPT/my apps/varnimo").autorunIsSet());
    // Saving with the option on writes this program's path over it.
    XdgSystemOptions other(config.path(), "/usr/bin/varnimo");
    ASSERT_TRUE(other.setAutorun(true));
    EXPECT_TRUE(other.autorunIsSet());
    // There is one entry file for all copies, so turning the option on for one path turns it off
    // for the other.
    EXPECT_FALSE(options.autorunIsSet());
    // Off removes the entry whoever it starts.
    ASSERT_TRUE(options.setAutorun(false));
    EXPECT_FALSE(fs::exists(config.path() / "autostart" / "varnimo.desktop"));
    EXPECT_FALSE(other.autorunIsSet());
}

TEST(Autostart, ReadsEntriesWrittenByOthers) {
    fakes::TempFolder config;
    fs::create_directories(config.path() / "autostart");
    const fs::path file = config.path() / "autostart" / "varnimo.desktop";
    XdgSystemOptions options(config.path(), "/usr/bin/varnimo");
    struct Row {
        const char* text;
        bool set;
    };
    // CR LF line ends and blanks around the equals sign are accepted. An argument after the
    // program, a different group, an unclosed quote or an empty file all count as off.
    const Row rows[] = {
        {"[Desktop Entry]\nExec=/usr/bin/varnimo\n", true},
        {"[Desktop Entry]\r\nName=V\r\nExec = /usr/bin/varnimo\r\n", true},
        {"[Desktop Entry]\nExec=/usr/bin/varnimo\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=/usr/bin/varnimo --quiet\n", false},
        {"[Desktop Action x]\nExec=/usr/bin/varnimo\n", false},
        {"[Desktop Entry]\nExec=\"/usr/bin/varnimo\n", false},
        {"", false},
    };
    for (const Row& r : rows) {
        // writeFileAtomically gives a value that tests true on failure, so ASSERT_FALSE here means
        // the file was written. setAutorun works the other way round.
        ASSERT_FALSE(storage::writeFileAtomically(file, r.text));
        EXPECT_EQ(options.autorunIsSet(), r.set) << r.text;
    }
}

// A program folder with blanks and a percent sign, a symbolic link to its program, and another
// program of the same name, in a search path of their own.
struct InstalledPrograms {
    // Must stay the first member: the paths below are built from it in declaration order.
    fakes::TempFolder root;
    fs::path program = root.path() / "port 50% apps" / "varnimo";
    fs::path link = root.path() / "links" / "varnimo";
    fs::path other = root.path() / "other" / "varnimo";
    InstalledPrograms() {
        for (const fs::path& p : {program, other}) {
            fs::create_directories(p.parent_path());
            // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a
            // constructor.
            EXPECT_FALSE(storage::writeFileAtomically(p, "#!/bin/sh\n"));
            // The execute permission matters, since findProgram passes over files that cannot be
            // run.
            fs::permissions(p, fs::perms::owner_all);
        }
        fs::create_directories(link.parent_path());
        // The link lies in a different folder but leads to the same file, so a match through it
        // needs the link resolved, not just the path text compared.
        fs::create_symlink(program, link);
    }
};

TEST(Autostart, EntriesCountAsOnWhenTheyStartThisProgram) {
    InstalledPrograms programs;
    fakes::TempFolder config;
    const fs::path file = config.path() / "autostart" / "varnimo.desktop";
    fs::create_directories(file.parent_path());
    const std::string program = programs.program.string();
    const std::string folder = programs.program.parent_path().string();
    const std::string linkFolder = programs.link.parent_path().string();
    const std::string otherFolder = programs.other.parent_path().string();
    // A percent sign starts a field code in Exec and is doubled to stand for itself: "port 50%
    // apps" becomes "port 50%% apps". setAutorun need not write this form, but an entry that has
    // it must still be recognised.
    std::string quoted; // the full path as Exec must quote it
    for (char c : program)
        quoted += c == '%' ? std::string("%%") : std::string(1, c);
    quoted = "\"" + quoted + "\"";
    struct Row {
        std::string exec;
        std::string searchPath;
        bool set;
        std::string extra = {};
    };
    // A bare name is looked up on the search path and the first hit decides, so otherFolder before
    // folder gives false. "./varnimo" after env is taken relative to Path, and without Path it
    // matches nothing. Arguments or an assignment make the entry count as off even when the right
    // program would start.
    const Row rows[] = {
        // What a startup-applications tool copies from the installed desktop entry.
        {"varnimo", folder, true},
        {"varnimo", linkFolder, true},
        {"varnimo", otherFolder + ":" + folder, false},
        {"varnimo", "", false},
        {quoted, "", true},
        {"\"" + programs.link.string() + "\"", "", true},
        {"\"" + programs.other.string() + "\"", folder, false},
        {"env ./varnimo", "", true, "Path=" + folder + "\n"},
        {"env ./varnimo", "", false, "Path=" + otherFolder + "\n"},
        {"env ./varnimo", "", false},
        {"env A=1 varnimo", folder, false},
        {"varnimo --quiet", folder, false},
        {"varnimo", folder, false, "Hidden=true\n"},
        {"varnimo", folder, false, "X-GNOME-Autostart-enabled=false\n"},
        {"varnimo", folder, true, "Hidden=false\n"},
    };
    for (const Row& r : rows) {
        // The extra keys stand before Exec here, while Hidden follows Exec in the test above;
        // their order must not matter.
        const std::string text =
            "[Desktop Entry]\nType=Application\n" + r.extra + "Exec=" + r.exec + "\n";
        ASSERT_FALSE(storage::writeFileAtomically(file, text));
        XdgSystemOptions options(config.path(), program, r.searchPath);
        EXPECT_EQ(options.autorunIsSet(), r.set) << text << "search path: " << r.searchPath;
    }
}

TEST(Autostart, WrittenEntryReadsBackForAwkwardPaths) {
    fakes::TempFolder config;
    // None of these paths needs to exist: the written entry has to match by its text alone. Each
    // one holds characters that need escaping in Exec or in the file, such as quotes, a dollar
    // sign, a backslash, a line break or a percent sign.
    for (const std::string path :
         {"/usr/bin/varnimo", "/a b/c", "/x/\"q\"/$HOME/`y`", "/p/100%/z", "/back\\slash/v",
          "/line\nbreak/v", "/tab\there/v", "/port 50%%/x y%/varnimo", "/~/#(x)/*?;&|<>'"}) {
        SCOPED_TRACE(path);
        const std::string text = format::autostartEntryText(path);
        // The group header, Type, Name, Exec and the GNOME key make five lines, and Path makes
        // six. A line break in a path that was not escaped would raise the count.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                  text.find("Path=") == std::string::npos ? 5 : 6)
            << "one line a key:\n"
            << text;
        EXPECT_EQ(format::autostartProgram(text), path) << text;
        // The empty search path means only the full path in the entry can lead to the program.
        XdgSystemOptions options(config.path(), path, "");
        ASSERT_TRUE(options.setAutorun(true));
        EXPECT_TRUE(options.autorunIsSet());
    }
    // A percent sign in the folder keeps the path out of Exec.
    EXPECT_EQ(format::autostartEntryText("/opt/port 50%/varnimo"),
              "[Desktop Entry]\nType=Application\nName=Varnimo\nPath=/opt/port 50%\n"
              "Exec=env ./varnimo\nX-GNOME-Autostart-enabled=true\n");
}

TEST(Autostart, ProgramsAreFoundOnTheSearchPath) {
    InstalledPrograms programs;
    const std::string folder = programs.program.parent_path().string();
    const std::string other = programs.other.parent_path().string();
    // Both folders hold a varnimo; the earlier one wins.
    EXPECT_EQ(storage::findProgram("varnimo", other + ":" + folder), programs.other.string());
    // Empty and nonexistent parts of the search path must not end the search.
    EXPECT_EQ(storage::findProgram("varnimo", ":/nonexistent::" + folder),
              programs.program.string());
    EXPECT_EQ(storage::findProgram("varnimo", ""), std::nullopt);
    // A name with a slash is returned as it stands, without a search and without checking that the
    // file exists.
    EXPECT_EQ(storage::findProgram("/any/path", ""), "/any/path");
    // A folder or a file nobody may run is not the program.
    fs::permissions(programs.other, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(storage::findProgram("varnimo", other), std::nullopt);
    // Folders normally carry execute permission too, so that permission alone must not be enough.
    EXPECT_EQ(storage::findProgram("port 50% apps", programs.root.path().string()), std::nullopt);
}

TEST(Autostart, UnwritableFolderIsReported) {
    fakes::TempFolder config;
    // A file where the autostart folder should be.
    ASSERT_FALSE(storage::writeFileAtomically(config.path() / "autostart", "x"));
    XdgSystemOptions options(config.path(), "/usr/bin/varnimo");
    // The file blocks creating the folder whatever the user's rights, so this fails for root as
    // well. The failure comes back as false, and the option then still reads as off.
    EXPECT_FALSE(options.setAutorun(true));
    EXPECT_FALSE(options.autorunIsSet());
}

TEST(MenuShowDelay, MissingReadsZeroAndWrittenValuesReadBack) {
    fakes::TempFolder config;
    XdgSystemOptions options(config.path(), "/usr/bin/varnimo");
    // No desktop.ini exists yet, and the answer is the text "0" rather than an empty string.
    EXPECT_EQ(options.readMenuShowDelay(), "0");
    // The varnimo folder is absent in the fresh configuration folder, so writing has to create it.
    ASSERT_TRUE(options.writeMenuShowDelay(4999));
    EXPECT_EQ(options.readMenuShowDelay(), "4999");
    const auto text = storage::readWholeFile(config.path() / "varnimo" / "desktop.ini");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("MenuShowDelay=4999"), std::string::npos);
}

} // namespace system_options_test
} // namespace
