#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/new_links.h"
#include "core/model/link_services.h"
#include "core/storage/atomic_file.h"
#include "core/storage/ini_file.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

using namespace varnimo;
using menu::LaunchMenu;
using menu::TMenuItemKem;
using Names = std::vector<std::string>;

namespace {

const std::string kExampleLine = "Notes */*\\*1old*/*\\*2+&&&+D:\\Lists\\page*/*\\*01.txt=1";

class NewLinks : public ::testing::Test {
protected:
    std::filesystem::path file() const { return m_dir.path() / "Setting.ini"; }
    void putFile(std::string_view bytes) const {
        ASSERT_FALSE(common::WriteFileAtomically(file(), bytes));
    }
    std::string fileBytes() const { return common::ReadWholeFile(file()).value_or("<missing>"); }

    const std::vector<TMenuItemKem>& children() {
        static const std::vector<TMenuItemKem> none;
        const TMenuItemKem* menu = menu::FindNewLinksMenu(pm);
        return menu ? menu->Items : none;
    }
    Names targets() {
        Names out;
        for (const auto& child : children())
            out.push_back(child.Str);
        return out;
    }

    platform::fake::TempFolder m_dir;
    LaunchMenu pm;
};

} // namespace

TEST_F(NewLinks, FirstLinkCreatesTheSubmenuAsTheLastChildOfGo) {
    TMenuItemKem section;
    section.Caption = "Tools";
    section.Submenu = true;
    pm.go().Items.push_back(section);
    pm.updateGoEnabled();

    menu::AddNewLink(pm, "Example site with a long name", "http://example.org", 10);
    menu::AddNewLink(pm, "Bob", "bob@example.org", 10);

    ASSERT_EQ(pm.go().Items.size(), 2u);
    const TMenuItemKem& sub = pm.go().Items[1];
    EXPECT_EQ(sub.Caption, "New links");
    EXPECT_EQ(sub.Str, "New links");
    EXPECT_EQ(sub.Tag, menu::NewLinksTag);
    EXPECT_EQ(sub.ImageIndex, 53);
    EXPECT_EQ(sub.Click, menu::ClickKind::FillSubmenuIcons);
    EXPECT_NE(sub.Id, 0u);
    ASSERT_EQ(sub.Items.size(), 2u);
    const TMenuItemKem& site = sub.Items[0];
    EXPECT_EQ(site.Caption, "Example si...");
    EXPECT_EQ(site.CaptionStr, "Example site with a long name");
    EXPECT_EQ(site.Str, "http://example.org");
    EXPECT_EQ(site.Tag, 3);
    EXPECT_EQ(site.ImageIndex, -1);
    EXPECT_EQ(site.Click, menu::ClickKind::RunMenuItem);
    EXPECT_EQ(sub.Items[1].Tag, 4);
}

TEST_F(NewLinks, AddingToAnEmptyGoEnablesIt) {
    ASSERT_FALSE(pm.go().Enabled);
    menu::AddNewLink(pm, "a", "/a", 50);
    EXPECT_TRUE(pm.go().Enabled);
}

TEST_F(NewLinks, OfKindTakesTheGivenTagWhateverTheTargetLooksLike) {
    menu::AddNewLinkOfKind(pm, "Site", "http://example.org", 2, 50);
    ASSERT_EQ(children().size(), 1u);
    EXPECT_EQ(children()[0].Tag, 2);
}

TEST_F(NewLinks, FindIgnoresLetterCaseAndReturnsTheFirstMatch) {
    EXPECT_FALSE(menu::FindNewLink(pm, "http://x.org/a").found); // no submenu yet
    menu::AddNewLink(pm, "first", "/tmp/x", 50);
    menu::AddNewLink(pm, "Page", "http://X.org/A", 50);
    menu::AddNewLink(pm, "Same again", "http://x.org/a", 50);

    const menu::NewLinkMatch match = menu::FindNewLink(pm, "HTTP://x.ORG/a");
    EXPECT_TRUE(match.found);
    EXPECT_EQ(match.name, "Page");
    EXPECT_EQ(match.index, 1u);
    EXPECT_FALSE(menu::FindNewLink(pm, "http://x.org/b").found);
}

TEST_F(NewLinks, TheExampleLineIsWrittenAndReadByteExact) {
    menu::AddNewLinkOfKind(pm, "Notes [old]", "D:\\Lists\\page=1.txt", 1, 50);
    {
        store::IniFile ini(file());
        menu::SaveNewLinks(pm, ini);
    }
    EXPECT_EQ(fileBytes(), "[new_links]\r\n" + kExampleLine + "\r\n");

    LaunchMenu loaded;
    menu::LoadNewLinks(loaded, store::IniFile(file()), 100);
    const TMenuItemKem* sub = menu::FindNewLinksMenu(loaded);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->Items.size(), 1u);
    EXPECT_EQ(sub->Items[0].CaptionStr, "Notes [old]");
    EXPECT_EQ(sub->Items[0].Str, "D:\\Lists\\page=1.txt");
    EXPECT_EQ(sub->Items[0].Tag, 1);
}

TEST_F(NewLinks, StoreComputesTheKindOfTheTargetAndAppends) {
    const std::string existing = (m_dir.path() / "page=1.txt").string();
    ASSERT_FALSE(common::WriteFileAtomically(existing, "x"));
    putFile("[new_links]\r\n" + kExampleLine + "\r\n");
    store::IniFile ini(file());
    menu::StoreNewLink(ini, "a=b", existing);
    menu::StoreNewLink(ini, "[Search]", "http://x.org/?q=[1]");
    menu::StoreNewLink(ini, "nowhere", "/no/such/file");
    EXPECT_EQ(fileBytes(),
              "[new_links]\r\n" + kExampleLine + "\r\n" + "a*/*\\*0b+&&&+" +
                  common::ReplaceAll(existing, "=", "*/*\\*0") + "=1\r\n" +
                  "*/*\\*1Search*/*\\*2+&&&+http://x.org/?q*/*\\*0*/*\\*11*/*\\*2=3\r\n"
                  "nowhere+&&&+/no/such/file=0\r\n");
}

TEST_F(NewLinks, SaveAndLoadRoundTripKeepOrderTagsAndOddCharacters) {
    menu::AddNewLinkOfKind(pm, "a=b", "/home/u/x=y [1].txt", 1, 50);
    menu::AddNewLinkOfKind(pm, "[Search] ]", "http://x.org/?q=[1]", 2, 50);
    menu::AddNewLink(pm, "-", "unknown", 50); // tag 0: computed again on loading
    menu::AddNewLink(pm, "Bob", "bob@x.org", 50);
    {
        store::IniFile ini(file());
        menu::SaveNewLinks(pm, ini);
    }
    LaunchMenu loaded;
    menu::LoadNewLinks(loaded, store::IniFile(file()), 100);
    const TMenuItemKem* sub = menu::FindNewLinksMenu(loaded);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->Items.size(), 4u);
    const TMenuItemKem* before = menu::FindNewLinksMenu(pm);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sub->Items[i].CaptionStr, before->Items[i].CaptionStr);
        EXPECT_EQ(sub->Items[i].Str, before->Items[i].Str);
        EXPECT_EQ(sub->Items[i].Tag, before->Items[i].Tag);
    }
    EXPECT_EQ(sub->Items[1].Tag, 2);
    EXPECT_EQ(sub->Items[3].Tag, 4);
}

TEST_F(NewLinks, LoadReadsEveryLineShape) {
    putFile("[length]\r\nitems=6\r\n"
            "[new_links]\r\n"
            "Long name one+&&&+http://x.org/1=2\r\n"  // kind 2 wins over the address
            "Long name two+&&&+http://x.org/2=12\r\n" // not one digit: kind computed
            "Long name three+&&&+http://x.org/3=7\r\n"
            "Long name four+&&&+http://x.org/4=\r\n"
            "http://x.org/no*/*\\*0name=3\r\n" // no separator: the key is the target
            "a+&&&+b+&&&+c=0\r\n");            // split at the first separator
    menu::LoadNewLinks(pm, store::IniFile(file()), 12);
    struct Row {
        std::string caption, name, target;
        int tag;
    };
    const Row expected[] = {
        {"Long n...", "Long name one", "http://x.org/1", 2},
        {"Long name tw...", "Long name two", "http://x.org/2", 3},
        {"Long name th...", "Long name three", "http://x.org/3", 3},
        {"Long name fo...", "Long name four", "http://x.org/4", 3},
        {"", "", "http://x.org/no=name", 3},
        {"a", "a", "b+&&&+c", 0},
    };
    ASSERT_EQ(children().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children()[i].Caption, expected[i].caption);
        EXPECT_EQ(children()[i].CaptionStr, expected[i].name);
        EXPECT_EQ(children()[i].Str, expected[i].target);
        EXPECT_EQ(children()[i].Tag, expected[i].tag);
    }
}

TEST_F(NewLinks, LinksDifferingOnlyInCaseShareOneLine) {
    menu::AddNewLinkOfKind(pm, "Page", "http://x.org/A", 3, 50);
    menu::AddNewLinkOfKind(pm, "PAGE", "http://X.org/a", 2, 50);
    store::IniFile ini(file());
    menu::SaveNewLinks(pm, ini);
    EXPECT_EQ(fileBytes(), "[new_links]\r\nPage+&&&+http://x.org/A=2\r\n");

    LaunchMenu loaded;
    menu::LoadNewLinks(loaded, ini, 50);
    EXPECT_EQ(menu::FindNewLinksMenu(loaded)->Items.size(), 1u);
}

TEST_F(NewLinks, SaveWithoutTheSubmenuEmptiesTheSection) {
    putFile("[new_links]\r\n" + kExampleLine + "\r\n[menu]\r\nnot_sorted=1\r\n");
    store::IniFile ini(file());
    menu::SaveNewLinks(pm, ini);
    EXPECT_EQ(fileBytes(), "[menu]\r\nnot_sorted=1\r\n");
    menu::LoadNewLinks(pm, ini, 50);
    EXPECT_EQ(menu::FindNewLinksMenu(pm), nullptr);
}

TEST_F(NewLinks, LoadAppendsToAnExistingSubmenu) {
    putFile("[new_links]\r\na+&&&+/a=1\r\nb+&&&+/b=1\r\n");
    menu::AddNewLink(pm, "first", "/first", 50);
    menu::LoadNewLinks(pm, store::IniFile(file()), 50);
    EXPECT_EQ(targets(), (Names{"/first", "/a", "/b"}));
    EXPECT_EQ(pm.go().Items.size(), 1u);
}

TEST_F(NewLinks, EscapeBothTextsInPlace) {
    std::string name = "a=[b]";
    std::string target = "/x=[y]";
    menu::EscapeIniText(name, target);
    EXPECT_EQ(name, "a*/*\\*0*/*\\*1b*/*\\*2");
    EXPECT_EQ(target, "/x*/*\\*0*/*\\*1y*/*\\*2");
}
