/*
 * Checks the list of sections from which links were last run. addRecentSection puts a copy of the
 * section's submenu on top, and its second argument says where the run came from: nothing for the
 * launch menu, or an index when it came from a copy in this list. The list keeps the ids of the
 * original submenus in sources(), in the same order as the copies in items(), and uses them to
 * recognise a section it already has. At most five sections are kept.
 */
#include "core/launcher/recent_sections.h"

#include <gtest/gtest.h>

namespace {
namespace recent_sections_test {

using namespace varnimo;
using namespace varnimo::launcher;

namespace {
// Builds a section as the launch menu would hold it, with fields set to values a copy can be
// compared against. Its children are named after it, so "Tools" holds Tools0 with target /Tools0,
// and Tools1.
LaunchMenuItem submenu(const std::string& caption, int links = 2) {
    LaunchMenuItem s;
    s.caption = caption;
    s.icon = MenuIcon::of(3);
    s.submenu = true;
    s.id = newMenuId();
    s.click = ClickKind::FillSubmenuIcons;
    for (int i = 0; i < links; ++i) {
        LaunchMenuItem c;
        c.caption = caption + std::to_string(i);
        c.fullCaption = c.caption + " full";
        c.target = "/" + c.caption;
        c.kind = model::LinkKind::File;
        // Only the first child is checked, so the mark can be told from a default.
        c.checked = i == 0;
        c.icon = MenuIcon::of(58);
        c.hint = "hint";
        c.click = ClickKind::RunMenuItem;
        s.items.push_back(c);
    }
    return s;
}

std::vector<std::string> captions(const RecentSections& r) {
    std::vector<std::string> out;
    for (const auto& i : r.items())
        out.push_back(i.caption);
    return out;
}
} // namespace

TEST(RecentSections, CopiesTheSubmenuWithItsRunnableChildren) {
    RecentSections r;
    const LaunchMenuItem tools = submenu("Tools");
    r.addRecentSection(tools, std::nullopt);
    // Stops the test before items()[0] is read from an empty list.
    ASSERT_EQ(r.items().size(), 1u);
    const LaunchMenuItem& copy = r.items()[0];
    EXPECT_EQ(copy.caption, "Tools");
    EXPECT_EQ(copy.icon, launcher::MenuIcon::of(3));
    // The original fills its icons when clicked; the copy has no click action of its own, while
    // its children can still be run.
    EXPECT_EQ(copy.click, ClickKind::None);
    // A copy gets an id of its own, so it cannot be found by the id of its original; that link is
    // kept in sources().
    EXPECT_NE(copy.id, tools.id);
    ASSERT_EQ(copy.items.size(), 2u);
    EXPECT_EQ(copy.items[0].target, "/Tools0");
    EXPECT_EQ(copy.items[0].fullCaption, "Tools0 full");
    EXPECT_TRUE(copy.items[0].checked);
    EXPECT_EQ(copy.items[0].icon, launcher::MenuIcon::of(58));
    EXPECT_EQ(copy.items[0].hint, ""); // the hint is not copied
    EXPECT_EQ(copy.items[0].click, ClickKind::RunMenuItem);
}

TEST(RecentSections, SixSectionsKeepTheFiveNewest) {
    RecentSections r;
    // The originals are kept so that their ids can be compared with sources() afterwards.
    std::vector<LaunchMenuItem> sections;
    for (const char* n : {"A", "B", "C", "D", "E", "F"})
        sections.push_back(submenu(n));
    for (const auto& s : sections)
        r.addRecentSection(s, std::nullopt);
    // After five calls the list is E, D, C, B, A; adding F drops A from the end.
    EXPECT_EQ(captions(r), (std::vector<std::string>{"F", "E", "D", "C", "B"}));
    // The ids are trimmed together with the copies, otherwise the two lists would no longer match
    // by position.
    EXPECT_EQ(r.sources().size(), 5u);
    EXPECT_EQ(r.sources()[0], sections[5].id);
}

TEST(RecentSections, ARunFromAKnownSectionOrFromACopyMovesItToTheTop) {
    RecentSections r;
    const LaunchMenuItem a = submenu("A"), b = submenu("B"), c = submenu("C");
    r.addRecentSection(a, std::nullopt);
    r.addRecentSection(b, std::nullopt);
    r.addRecentSection(c, std::nullopt);
    r.addRecentSection(a, std::nullopt); // third in the list: moves up, no duplicate
    EXPECT_EQ(captions(r), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(r.sources(), (std::vector<std::uint64_t>{a.id, c.id, b.id}));
    // The item passed is a copy and carries the copy's id, so the index 2 is what leads to its
    // source. The source stays b.id as the entry moves up.
    r.addRecentSection(r.items()[2], 2); // a run inside the copy of B
    EXPECT_EQ(captions(r), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(r.sources(), (std::vector<std::uint64_t>{b.id, a.id, c.id}));
    r.clear();
    EXPECT_TRUE(r.items().empty());
    EXPECT_TRUE(r.sources().empty());
}

} // namespace recent_sections_test
} // namespace
