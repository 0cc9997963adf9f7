// The "Add link... " menu: its entries follow the current section's type.

#include "settings_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace varnimo;
using namespace varnimo::testing;
using settings::Command;
using settings::TopMenu;

namespace {} // namespace

TEST(SettingsFrameMenus, AddLinkEntriesFollowTheCurrentSectionsType) {
    using model::SectionType;
    struct Case {
        std::optional<SectionType> type; // none: no current section
        bool linkTextFile, explorers, searchAndAdd;
    };
    const Case cases[] = {
        {std::nullopt, false, false, false},      {SectionType::Files, true, false, true},
        {SectionType::Folder, true, true, false}, {SectionType::Websites, true, true, true},
        {SectionType::Email, true, false, false}, {SectionType::Undetermined, true, true, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.start();
        if (c.type)
            addSection(f, "S", *c.type, {});
        SCOPED_TRACE(c.type ? static_cast<int>(*c.type) : -1);
        EXPECT_EQ(enabledAfterRefresh(f, TopMenu::AddLink, Command::LinkTextFile), c.linkTextFile);
        EXPECT_EQ(f.controller->entryState(Command::Explorers).enabled, c.explorers);
        EXPECT_EQ(f.controller->entryState(Command::SearchAndAdd).enabled, c.searchAndAdd);
    }
}
