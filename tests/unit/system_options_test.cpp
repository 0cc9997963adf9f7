/*
 * Checks the two options kept outside Setting.ini: starting with the desktop session and the menu
 * delay. XdgSystemOptions gets a configuration folder and a program path, and works on files below
 * that folder, so each test uses a temporary one. The autostart state is not remembered by the
 * object but follows from the entry on disk. Two objects over the same folder therefore affect
 * each other.
 */
#include "core/storage/atomic_file.h"
#include "core/storage/xdg_system_options.h"
#include "support/fake_services.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace varnimo;
namespace fs = std::filesystem;
using storage::XdgSystemOptions;

TEST(Autostart, EntryStartsExactlyThisProgram) {
    fakes::TempFolder config;
    // The blank in the path is deliberate: unquoted, the Exec value would end at "/opt/my".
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
    // Both objects share one entry file, so turning the option on for one program turns it off for
    // the other.
    EXPECT_FALSE(options.autorunIsSet());
    // Off removes the entry whoever it starts.
    ASSERT_TRUE(options.setAutorun(false));
    EXPECT_FALSE(fs::exists(config.path() / "autostart" / "varnimo.desktop"));
    EXPECT_FALSE(other.autorunIsSet());
}

TEST(Autostart, ReadsEntriesWrittenByOthers) {
    fakes::TempFolder config;
    // The entry is written here without setAutorun(), so the test has to create the folder itself.
    fs::create_directories(config.path() / "autostart");
    const fs::path file = config.path() / "autostart" / "varnimo.desktop";
    XdgSystemOptions options(config.path(), "/usr/bin/varnimo");
    struct Row {
        const char* text;
        bool set;
    };
    // CR LF and blanks around "=" are accepted. The entry does not count when it is hidden, passes
    // an argument, has its Exec in another group, leaves a quote open or is empty.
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
        // writeFileAtomically() returns an error, so false means that the file was written.
        ASSERT_FALSE(storage::writeFileAtomically(file, r.text));
        // The same object has to notice each new text, so an answer kept from an earlier row would
        // fail here.
        EXPECT_EQ(options.autorunIsSet(), r.set) << r.text;
    }
}

TEST(Autostart, ExecValueRoundTripsAwkwardPaths) {
    // Blanks, quotes, $, backquotes, % and backslashes have a meaning of their own in an Exec
    // value. Writing must escape them and reading must undo exactly that.
    for (const std::string path :
         {"/usr/bin/varnimo", "/a b/c", "/x/\"q\"/$HOME/`y`", "/p/100%/z", "/back\\slash/v"}) {
        const auto back = storage::desktopExecProgram(storage::desktopExecValue(path));
        ASSERT_TRUE(back) << path;
        EXPECT_EQ(*back, path);
    }
}

TEST(Autostart, UnwritableFolderIsReported) {
    fakes::TempFolder config;
    // A file where the autostart folder should be.
    ASSERT_FALSE(storage::writeFileAtomically(config.path() / "autostart", "x"));
    XdgSystemOptions options(config.path(), "/usr/bin/varnimo");
    // The failure comes back as false and not as an exception, and the option then still reads as
    // off.
    EXPECT_FALSE(options.setAutorun(true));
    EXPECT_FALSE(options.autorunIsSet());
}

TEST(MenuShowDelay, MissingReadsZeroAndWrittenValuesReadBack) {
    fakes::TempFolder config;
    XdgSystemOptions options(config.path(), "/usr/bin/varnimo");
    EXPECT_EQ(options.readMenuShowDelay(), "0");
    ASSERT_TRUE(options.writeMenuShowDelay(4999));
    // The delay is written as a number but read as text, so a missing value is the text "0".
    EXPECT_EQ(options.readMenuShowDelay(), "4999");
    const auto text = storage::readWholeFile(config.path() / "varnimo" / "desktop.ini");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("MenuShowDelay=4999"), std::string::npos);
}
