#include "core/storage/atomic_file.h"
#include "core/storage/xdg_system_options.h"
#include "support/fake_services.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace varnimo;
namespace fs = std::filesystem;
using store::XdgSystemOptions;

TEST(Autostart, EntryStartsExactlyThisProgram) {
    platform::fake::TempFolder config;
    const std::string program = "/opt/my apps/varnimo";
    XdgSystemOptions options(config.path(), program);
    EXPECT_FALSE(options.AutorunIsSet());
    ASSERT_TRUE(options.SetAutorun(true));
    EXPECT_TRUE(options.AutorunIsSet());
    const auto text = common::ReadWholeFile(config.path() / "autostart" / "varnimo.desktop");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "[Desktop Entry]\nType=Application\nName=Varnimo\n"
                     "Exec=\"/opt/my apps/varnimo\"\nX-GNOME-Autostart-enabled=true\n");

    // Another copy of the program, or this path in other letter case, is not this program.
    EXPECT_FALSE(XdgSystemOptions(config.path(), "/opt/my apps/other/varnimo").AutorunIsSet());
    EXPECT_FALSE(XdgSystemOptions(config.path(), "/OPT/my apps/varnimo").AutorunIsSet());
    // Saving with the option on writes this program's path over it.
    XdgSystemOptions other(config.path(), "/usr/bin/varnimo");
    ASSERT_TRUE(other.SetAutorun(true));
    EXPECT_TRUE(other.AutorunIsSet());
    EXPECT_FALSE(options.AutorunIsSet());
    // Off removes the entry whoever it starts.
    ASSERT_TRUE(options.SetAutorun(false));
    EXPECT_FALSE(fs::exists(config.path() / "autostart" / "varnimo.desktop"));
    EXPECT_FALSE(other.AutorunIsSet());
}

TEST(Autostart, ReadsEntriesWrittenByOthers) {
    platform::fake::TempFolder config;
    fs::create_directories(config.path() / "autostart");
    const fs::path file = config.path() / "autostart" / "varnimo.desktop";
    XdgSystemOptions options(config.path(), "/usr/bin/varnimo");
    struct Row {
        const char* text;
        bool set;
    };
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
        ASSERT_FALSE(common::WriteFileAtomically(file, r.text));
        EXPECT_EQ(options.AutorunIsSet(), r.set) << r.text;
    }
}

TEST(Autostart, ExecValueRoundTripsAwkwardPaths) {
    for (const std::string path :
         {"/usr/bin/varnimo", "/a b/c", "/x/\"q\"/$HOME/`y`", "/p/100%/z", "/back\\slash/v"}) {
        const auto back = store::DesktopExecProgram(store::DesktopExecValue(path));
        ASSERT_TRUE(back) << path;
        EXPECT_EQ(*back, path);
    }
}

TEST(Autostart, UnwritableFolderIsReported) {
    platform::fake::TempFolder config;
    // A file where the autostart folder should be.
    ASSERT_FALSE(common::WriteFileAtomically(config.path() / "autostart", "x"));
    XdgSystemOptions options(config.path(), "/usr/bin/varnimo");
    EXPECT_FALSE(options.SetAutorun(true));
    EXPECT_FALSE(options.AutorunIsSet());
}

TEST(MenuShowDelay, MissingReadsZeroAndWrittenValuesReadBack) {
    platform::fake::TempFolder config;
    XdgSystemOptions options(config.path(), "/usr/bin/varnimo");
    EXPECT_EQ(options.ReadMenuShowDelay(), "0");
    ASSERT_TRUE(options.WriteMenuShowDelay(4999));
    EXPECT_EQ(options.ReadMenuShowDelay(), "4999");
    const auto text = common::ReadWholeFile(config.path() / "varnimo" / "desktop.ini");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("MenuShowDelay=4999"), std::string::npos);
}
