#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/new_links.h"
#include "core/model/names.h"
#include "core/storage/atomic_file.h"
#include "core/storage/ini_file.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

namespace {
namespace new_links_test {

using namespace varnimo;
using launcher::LaunchMenu;
using launcher::LaunchMenuItem;
using Names = std::vector<std::string>;

namespace {

// Stands for the name "Notes [old]", the target "D:\Lists\page=1.txt" and kind 1. The last digit
// of an escape tells the character: 0 is the equals sign, 1 the opening and 2 the closing bracket.
// So "01.txt" near the end is an escape's 0 followed by the plain text "1.txt".
const std::string kExampleLine = "Notes */*\\*1old*/*\\*2+&&&+D:\\Lists\\page*/*\\*01.txt=1";

// Googletest makes a new object for every test, so each one starts with an empty menu and its own
// folder.
class NewLinks : public ::testing::Test {
protected:
    std::filesystem::path file() const { return m_dir.path() / "Setting.ini"; }
    // The write reports failure with a value that tests as true, hence ASSERT_FALSE. Call this
    // before opening an IniFile on the same path.
    void putFile(std::string_view bytes) const {
        ASSERT_FALSE(storage::writeFileAtomically(file(), bytes));
    }
    // The marker keeps a file that could not be read apart from one that is empty.
    std::string fileBytes() const { return storage::readWholeFile(file()).value_or("<missing>"); }

    // Returns a reference to the live list, which is why the empty fallback is static. Both
    // branches of the conditional are const vectors; if their types differed, it would make a
    // temporary copy and the reference would dangle.
    const std::vector<LaunchMenuItem>& children() {
        static const std::vector<LaunchMenuItem> kNone;
        const LaunchMenuItem* menu = launcher::findNewLinksMenu(m_launchMenu);
        return menu ? menu->items : kNone;
    }
    Names targets() {
        Names out;
        for (const auto& child : children())
            out.push_back(child.target);
        return out;
    }

    fakes::TempFolder m_dir;
    LaunchMenu m_launchMenu;
};

} // namespace

TEST_F(NewLinks, FirstLinkCreatesTheSubmenuAsTheLastChildOfGo) {
    LaunchMenuItem section;
    section.caption = "Tools";
    section.submenu = true;
    m_launchMenu.go().items.push_back(section);
    m_launchMenu.updateGoEnabled();

    launcher::addNewLink(m_launchMenu, "Example site with a long name", "http://example.org", 10);
    launcher::addNewLink(m_launchMenu, "Bob", "bob@example.org", 10);

    ASSERT_EQ(m_launchMenu.go().items.size(), 2u);
    const LaunchMenuItem& sub = m_launchMenu.go().items[1];
    EXPECT_EQ(sub.caption, "New links");
    EXPECT_EQ(sub.target, "New links");
    EXPECT_EQ(sub.role, launcher::MenuRole::NewLinks);
    EXPECT_EQ(sub.icon, launcher::MenuIcon::of(53));
    EXPECT_EQ(sub.click, launcher::ClickKind::FillSubmenuIcons);
    EXPECT_NE(sub.id, 0u);
    ASSERT_EQ(sub.items.size(), 2u);
    const LaunchMenuItem& site = sub.items[0];
    EXPECT_EQ(site.caption, "Example si...");
    EXPECT_EQ(site.fullCaption, "Example site with a long name");
    EXPECT_EQ(site.target, "http://example.org");
    EXPECT_EQ(site.kind, model::LinkKind::Website);
    EXPECT_EQ(site.icon, launcher::MenuIcon::notChosen());
    EXPECT_EQ(site.click, launcher::ClickKind::RunMenuItem);
    EXPECT_EQ(sub.items[1].kind, model::LinkKind::Email);
}

TEST_F(NewLinks, AddingToAnEmptyGoEnablesIt) {
    ASSERT_FALSE(m_launchMenu.go().enabled);
    launcher::addNewLink(m_launchMenu, "a", "/a", 50);
    EXPECT_TRUE(m_launchMenu.go().enabled);
}

TEST_F(NewLinks, OfKindTakesTheGivenTagWhateverTheTargetLooksLike) {
    launcher::addNewLinkOfKind(m_launchMenu, "Site", "http://example.org", model::LinkKind::Folder,
                               50);
    ASSERT_EQ(children().size(), 1u);
    EXPECT_EQ(children()[0].kind, model::LinkKind::Folder);
}

TEST_F(NewLinks, FindIgnoresLetterCaseAndReturnsTheFirstMatch) {
    EXPECT_FALSE(launcher::findNewLink(m_launchMenu, "http://x.org/a").found); // no submenu yet
    launcher::addNewLink(m_launchMenu, "first", "/tmp/x", 50);
    launcher::addNewLink(m_launchMenu, "Page", "http://X.org/A", 50);
    // Adding does not reject a link that is already there. This one matches the search as well,
    // but index 1, counted from zero within the submenu, comes first.
    launcher::addNewLink(m_launchMenu, "Same again", "http://x.org/a", 50);

    const launcher::NewLinkMatch match = launcher::findNewLink(m_launchMenu, "HTTP://x.ORG/a");
    EXPECT_TRUE(match.found);
    EXPECT_EQ(match.name, "Page");
    EXPECT_EQ(match.index, 1u);
    EXPECT_FALSE(launcher::findNewLink(m_launchMenu, "http://x.org/b").found);
}

TEST_F(NewLinks, TheExampleLineIsWrittenAndReadByteExact) {
    launcher::addNewLinkOfKind(m_launchMenu, "Notes [old]", "D:\\Lists\\page=1.txt",
                               model::LinkKind::File, 50);
    {
        storage::IniFile ini(file());
        launcher::saveNewLinks(m_launchMenu, ini);
    }
    EXPECT_EQ(fileBytes(), "[new_links]\r\n" + kExampleLine + "\r\n");

    LaunchMenu loaded;
    launcher::loadNewLinks(loaded, storage::IniFile(file()), 100);
    const LaunchMenuItem* sub = launcher::findNewLinksMenu(loaded);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->items.size(), 1u);
    EXPECT_EQ(sub->items[0].fullCaption, "Notes [old]");
    EXPECT_EQ(sub->items[0].target, "D:\\Lists\\page=1.txt");
    EXPECT_EQ(sub->items[0].kind, model::LinkKind::File);
}

TEST_F(NewLinks, StoreComputesTheKindOfTheTargetAndAppends) {
    // The equals sign in the file name makes the target go through escaping too. The file must
    // really exist to get kind 1; the missing path below gets 0.
    const std::string existing = (m_dir.path() / "page=1.txt").string();
    ASSERT_FALSE(storage::writeFileAtomically(existing, "x"));
    putFile("[new_links]\r\n" + kExampleLine + "\r\n");
    storage::IniFile ini(file());
    launcher::storeNewLink(ini, "a=b", existing);
    launcher::storeNewLink(ini, "[Search]", "http://x.org/?q=[1]");
    launcher::storeNewLink(ini, "nowhere", "/no/such/file");
    // The new lines follow the existing one in the order they were stored. Only the equals signs
    // of the real path are escaped here, so the temporary folder's path must hold no square
    // brackets.
    EXPECT_EQ(fileBytes(),
              "[new_links]\r\n" + kExampleLine + "\r\n" + "a*/*\\*0b+&&&+" +
                  model::replaceAll(existing, "=", "*/*\\*0") + "=1\r\n" +
                  "*/*\\*1Search*/*\\*2+&&&+http://x.org/?q*/*\\*0*/*\\*11*/*\\*2=3\r\n"
                  "nowhere+&&&+/no/such/file=0\r\n");
}

TEST_F(NewLinks, SaveAndLoadRoundTripKeepOrderTagsAndOddCharacters) {
    launcher::addNewLinkOfKind(m_launchMenu, "a=b", "/home/u/x=y [1].txt", model::LinkKind::File,
                               50);
    launcher::addNewLinkOfKind(m_launchMenu, "[Search] ]", "http://x.org/?q=[1]",
                               model::LinkKind::Folder, 50);
    launcher::addNewLink(m_launchMenu, "-", "unknown", 50); // tag 0: computed again on loading
    launcher::addNewLink(m_launchMenu, "Bob", "bob@x.org", 50);
    {
        storage::IniFile ini(file());
        launcher::saveNewLinks(m_launchMenu, ini);
    }
    LaunchMenu loaded;
    launcher::loadNewLinks(loaded, storage::IniFile(file()), 100);
    const LaunchMenuItem* sub = launcher::findNewLinksMenu(loaded);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->items.size(), 4u);
    const LaunchMenuItem* before = launcher::findNewLinksMenu(m_launchMenu);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sub->items[i].fullCaption, before->items[i].fullCaption);
        EXPECT_EQ(sub->items[i].target, before->items[i].target);
        EXPECT_EQ(sub->items[i].kind, before->items[i].kind);
    }
    EXPECT_EQ(sub->items[1].kind, model::LinkKind::Folder);
    EXPECT_EQ(sub->items[3].kind, model::LinkKind::Email);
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
    launcher::loadNewLinks(m_launchMenu, storage::IniFile(file()), 12);
    struct Row {
        std::string caption, name, target;
        model::LinkKind kind;
    };
    const Row expected[] = {
        {"Long n...", "Long name one", "http://x.org/1", model::LinkKind::Folder},
        {"Long name tw...", "Long name two", "http://x.org/2", model::LinkKind::Website},
        {"Long name th...", "Long name three", "http://x.org/3", model::LinkKind::Website},
        {"Long name fo...", "Long name four", "http://x.org/4", model::LinkKind::Website},
        {"", "", "http://x.org/no=name", model::LinkKind::Website},
        {"a", "a", "b+&&&+c", model::LinkKind::Undetermined},
    };
    ASSERT_EQ(children().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children()[i].caption, expected[i].caption);
        EXPECT_EQ(children()[i].fullCaption, expected[i].name);
        EXPECT_EQ(children()[i].target, expected[i].target);
        EXPECT_EQ(children()[i].kind, expected[i].kind);
    }
}

TEST_F(NewLinks, LinksDifferingOnlyInCaseShareOneLine) {
    launcher::addNewLinkOfKind(m_launchMenu, "Page", "http://x.org/A", model::LinkKind::Website,
                               50);
    launcher::addNewLinkOfKind(m_launchMenu, "PAGE", "http://X.org/a", model::LinkKind::Folder, 50);
    storage::IniFile ini(file());
    launcher::saveNewLinks(m_launchMenu, ini);
    EXPECT_EQ(fileBytes(), "[new_links]\r\nPage+&&&+http://x.org/A=2\r\n");

    LaunchMenu loaded;
    launcher::loadNewLinks(loaded, ini, 50);
    EXPECT_EQ(launcher::findNewLinksMenu(loaded)->items.size(), 1u);
}

// The menu is the source for saving: having no submenu means no links, so the old line goes and
// its section header with it, while the [menu] section is left alone. Loading from such a file
// must not create an empty submenu.
TEST_F(NewLinks, SaveWithoutTheSubmenuEmptiesTheSection) {
    putFile("[new_links]\r\n" + kExampleLine + "\r\n[menu]\r\nnot_sorted=1\r\n");
    storage::IniFile ini(file());
    launcher::saveNewLinks(m_launchMenu, ini);
    EXPECT_EQ(fileBytes(), "[menu]\r\nnot_sorted=1\r\n");
    launcher::loadNewLinks(m_launchMenu, ini, 50);
    EXPECT_EQ(launcher::findNewLinksMenu(m_launchMenu), nullptr);
}

TEST_F(NewLinks, LoadAppendsToAnExistingSubmenu) {
    putFile("[new_links]\r\na+&&&+/a=1\r\nb+&&&+/b=1\r\n");
    launcher::addNewLink(m_launchMenu, "first", "/first", 50);
    launcher::loadNewLinks(m_launchMenu, storage::IniFile(file()), 50);
    // The link already in the menu stays in front and the loaded ones follow in file order. GO
    // keeps a single child, so the submenu was reused.
    EXPECT_EQ(targets(), (Names{"/first", "/a", "/b"}));
    EXPECT_EQ(m_launchMenu.go().items.size(), 1u);
}

// Both arguments are changed by reference. The escapes contain none of the three characters they
// replace, so one replacement cannot spoil the result of another.
TEST_F(NewLinks, EscapeBothTextsInPlace) {
    std::string name = "a=[b]";
    std::string target = "/x=[y]";
    launcher::escapeIniText(name, target);
    EXPECT_EQ(name, "a*/*\\*0*/*\\*1b*/*\\*2");
    EXPECT_EQ(target, "/x*/*\\*0*/*\\*1y*/*\\*2");
}

TEST_F(NewLinks, TheSubmenuFollowsTheListAndKeepsWhatARunChoseForAnUnchangedTarget) {
    launcher::addNewLink(m_launchMenu, "Docs", "/home/u/docs", 50);
    launcher::addNewLink(m_launchMenu, "Site", "http://example.org", 50);
    // What a pop-up chose since: the icons, and captions of a rebuild's length.
    LaunchMenuItem* menu = launcher::findNewLinksMenu(m_launchMenu);
    ASSERT_NE(menu, nullptr);
    const std::uint64_t id = menu->id;
    menu->items[0].icon = launcher::MenuIcon::of(4);
    menu->items[0].caption = "Do...";
    menu->items[1].icon = launcher::MenuIcon::of(5);

    launcher::rewriteNewLink(m_launchMenu, 0, "Docs", "/home/u/docs", 50); // nothing new
    launcher::rewriteNewLink(m_launchMenu, 1, "Site", "http://other.example.org", 50);
    launcher::addNewLink(m_launchMenu, "Mail", "bob@example.org", 50);
    ASSERT_EQ(targets(), (Names{"/home/u/docs", "http://other.example.org", "bob@example.org"}));
    EXPECT_EQ(launcher::findNewLinksMenu(m_launchMenu)->id, id); // the same submenu
    EXPECT_EQ(children()[0].icon, launcher::MenuIcon::of(4));
    EXPECT_EQ(children()[0].caption, "Do...");
    EXPECT_EQ(children()[1].icon, launcher::MenuIcon::notChosen()); // chosen again for its target
    EXPECT_EQ(children()[1].caption, "Site");
    EXPECT_EQ(children()[2].kind, model::LinkKind::Email);

    // A new name under the same target keeps the icon and shows the name.
    launcher::rewriteNewLink(m_launchMenu, 0, "My documents", "/home/u/docs", 50);
    EXPECT_EQ(children()[0].icon, launcher::MenuIcon::of(4));
    EXPECT_EQ(children()[0].caption, "My documents");
    EXPECT_EQ(children()[0].fullCaption, "My documents");

    // No new links, no submenu; "GO..." follows.
    m_launchMenu.newLinks().links().clear();
    launcher::showNewLinks(m_launchMenu);
    EXPECT_EQ(launcher::findNewLinksMenu(m_launchMenu), nullptr);
    EXPECT_TRUE(m_launchMenu.go().items.empty());
    EXPECT_FALSE(m_launchMenu.go().enabled);
}

} // namespace new_links_test
} // namespace
