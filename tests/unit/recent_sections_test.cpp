#include "core/launcher/recent_sections.h"

#include <gtest/gtest.h>

using namespace varnimo::menu;

namespace {
TMenuItemKem submenu(const std::string& caption, int links = 2) {
    TMenuItemKem s;
    s.Caption = caption;
    s.ImageIndex = 3;
    s.Submenu = true;
    s.Id = NewMenuId();
    s.Click = ClickKind::FillSubmenuIcons;
    for (int i = 0; i < links; ++i) {
        TMenuItemKem c;
        c.Caption = caption + std::to_string(i);
        c.CaptionStr = c.Caption + " full";
        c.Str = "/" + c.Caption;
        c.Tag = 1;
        c.Checked = i == 0;
        c.ImageIndex = 58;
        c.Hint = "hint";
        c.Click = ClickKind::RunMenuItem;
        s.Items.push_back(c);
    }
    return s;
}

std::vector<std::string> captions(const RecentSections& r) {
    std::vector<std::string> out;
    for (const auto& i : r.items())
        out.push_back(i.Caption);
    return out;
}
} // namespace

TEST(RecentSections, CopiesTheSubmenuWithItsRunnableChildren) {
    RecentSections r;
    const TMenuItemKem tools = submenu("Tools");
    r.AddRecentSection(tools, std::nullopt);
    ASSERT_EQ(r.items().size(), 1u);
    const TMenuItemKem& copy = r.items()[0];
    EXPECT_EQ(copy.Caption, "Tools");
    EXPECT_EQ(copy.ImageIndex, 3);
    EXPECT_EQ(copy.Click, ClickKind::None);
    EXPECT_NE(copy.Id, tools.Id);
    ASSERT_EQ(copy.Items.size(), 2u);
    EXPECT_EQ(copy.Items[0].Str, "/Tools0");
    EXPECT_EQ(copy.Items[0].CaptionStr, "Tools0 full");
    EXPECT_TRUE(copy.Items[0].Checked);
    EXPECT_EQ(copy.Items[0].ImageIndex, 58);
    EXPECT_EQ(copy.Items[0].Hint, ""); // the hint is not copied
    EXPECT_EQ(copy.Items[0].Click, ClickKind::RunMenuItem);
}

TEST(RecentSections, SixSectionsKeepTheFiveNewest) {
    RecentSections r;
    std::vector<TMenuItemKem> sections;
    for (const char* n : {"A", "B", "C", "D", "E", "F"})
        sections.push_back(submenu(n));
    for (const auto& s : sections)
        r.AddRecentSection(s, std::nullopt);
    EXPECT_EQ(captions(r), (std::vector<std::string>{"F", "E", "D", "C", "B"}));
    EXPECT_EQ(r.sources().size(), 5u);
    EXPECT_EQ(r.sources()[0], sections[5].Id);
}

TEST(RecentSections, ARunFromAKnownSectionOrFromACopyMovesItToTheTop) {
    RecentSections r;
    const TMenuItemKem a = submenu("A"), b = submenu("B"), c = submenu("C");
    r.AddRecentSection(a, std::nullopt);
    r.AddRecentSection(b, std::nullopt);
    r.AddRecentSection(c, std::nullopt);
    r.AddRecentSection(a, std::nullopt); // third in the list: moves up, no duplicate
    EXPECT_EQ(captions(r), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(r.sources(), (std::vector<std::uint64_t>{a.Id, c.Id, b.Id}));
    r.AddRecentSection(r.items()[2], 2); // a run inside the copy of B
    EXPECT_EQ(captions(r), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(r.sources(), (std::vector<std::uint64_t>{b.Id, a.Id, c.Id}));
    r.clear();
    EXPECT_TRUE(r.items().empty());
    EXPECT_TRUE(r.sources().empty());
}
