// Files dropped on the corner window become new links.

#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/launcher/new_links.h"
#include "core/storage/ini_file.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace corner_drop_test {

using namespace varnimo;

namespace {

// The launcher is built from references to the fakes, so both are declared before it: members are
// initialised in this order and destroyed in reverse.
struct Corner {
    fakes::FakeServices fake;
    fakes::NullLauncherView view;
    launcher::Launcher launcher{fake.services, view};

    Corner() { EXPECT_TRUE(launcher.startUp()); }
    // Entries are numbered from 0, so fill(49) stores "/old/0" to "/old/48" and leaves one place
    // out of 50.
    void fill(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            launcher::addNewLink(launcher.launchMenu(), "Old " + std::to_string(i),
                                 "/old/" + std::to_string(i), 50);
    }
    // A menu without new links gives an empty list, whether its submenu is absent or merely has no
    // children.
    std::vector<std::string> targets() {
        std::vector<std::string> out;
        if (const launcher::LaunchMenuItem* menu =
                launcher::findNewLinksMenu(launcher.launchMenu()))
            for (const auto& child : menu->items)
                out.push_back(child.target);
        return out;
    }
};

} // namespace

TEST(CornerDrop, DroppedPathsBecomeNewLinksThatAreSavedAndConfirmed) {
    Corner c;
    // The blanks around the second path are cut off before it is stored, as the next check shows.
    EXPECT_TRUE(c.launcher.dropFiles({"/home/anna/plan.odt", "  /home/anna/Music  "}));
    EXPECT_EQ(c.targets(), (std::vector<std::string>{"/home/anna/plan.odt", "/home/anna/Music"}));
    // The confirmation belongs to the whole drop: two links, one confirmation.
    EXPECT_EQ(c.view.confirmations, 1);
    // They are in the settings file at once, so a crash loses none of them.
    const storage::IniFile ini(c.fake.folder.path() / "Setting.ini");
    EXPECT_EQ(ini.readSectionValues("new_links").size(), 2u);
}

TEST(CornerDrop, ADuplicateIsRefusedWithAMessageAndTakesAPlace) {
    Corner c;
    c.fill(49);
    // The first is there already (in other letters); it is refused, and the list is then full.
    EXPECT_FALSE(c.launcher.dropFiles({"/OLD/3", "/new/1", "/new/2"}));
    EXPECT_EQ(c.targets().size(), 49u);
    EXPECT_EQ(c.fake.dialogs.texts("ShowNotice"),
              std::vector<std::string>{"Link exists - \n\r/OLD/3\n\rName - \n\rOld 3"
                                       "\n\r\n\rLink will not is added !"});
    // Three paths give two beeps: the drop stops at "/new/1", so "/new/2" is not tried and adds no
    // third beep. The full list itself shows no notice.
    EXPECT_EQ(c.fake.beeper.beeps.size(), 2u);
    EXPECT_EQ(c.view.confirmations, 0);
}

TEST(CornerDrop, AFullListOrAnEmptyNameStopsTheDrop) {
    Corner full;
    full.fill(50);
    EXPECT_FALSE(full.launcher.dropFiles({"/new/1"}));
    EXPECT_EQ(full.targets().size(), 50u);
    EXPECT_EQ(full.fake.beeper.beeps.size(), 1u);

    Corner c;
    // The blank name ends the drop, so "/new/2" is not reached, yet the result is true because
    // "/new/1" had already been added.
    EXPECT_TRUE(c.launcher.dropFiles({"/new/1", "   ", "/new/2"}));
    EXPECT_EQ(c.targets(), std::vector<std::string>{"/new/1"});
}

} // namespace corner_drop_test
} // namespace
