/*
 * Builds launch menus from small section lists and compares the resulting tree of captions, kinds,
 * icons and flags. Sections and settings go into buildLaunchMenu(), which fills the "GO..." entry
 * and adds the submenus for best, marked and new links around the sections. The later tests also
 * pass a SectionMenus object from build to build; submenu ids then tell which submenus were reused
 * and which were made again, and a build from nothing serves as the reference for the content. A
 * separate test covers adding and recognising marks in names.
 */
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/new_links.h"
#include "core/model/marks.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

namespace {
namespace launch_menu_builder_test {

using namespace varnimo;
using launcher::LaunchMenuItem;
using model::Section;
using model::SectionType;

namespace {

// The items come by value and are moved on, so a caller can hand over a braced list or keep its
// own vector and pass a copy.
Section section(const std::string& name, SectionType type, bool included,
                std::vector<model::LinkItem> items) {
    return {name, type, included, std::move(items)};
}

// Looks at one level only, in menu order; captions of nested submenus have to be asked for
// separately.
std::vector<std::string> captions(const std::vector<LaunchMenuItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items)
        out.push_back(i.caption);
    return out;
}

// Holds what has to survive between two builds. A second run() works on the same menu and best
// links table, so it meets what the first one left. run() passes no SectionMenus, so nothing is
// reused by way of one.
struct Build {
    launcher::LaunchMenu launchMenu;
    launcher::BestLinksTable best;
    launcher::LaunchMenuSettings settings;
    void run(const model::SectionList& list) {
        launcher::buildLaunchMenu(launchMenu, list, settings, best);
    }
};

// The mark is three bytes long, so code that finds or strips it has to treat it as a string and
// not as one char.
const std::string kBullet = "\xE2\x80\xA2";

} // namespace

TEST(BuildLaunchMenu, NoSectionsLeavesGoDisabledWithFourItems) {
    Build b;
    b.run({});
    // Without sections the menu still has its four fixed entries; "GO..." is there but has nothing
    // to open.
    EXPECT_EQ(captions(b.launchMenu.items()),
              (std::vector<std::string>{"GO...", "-", "Setting", "Exit"}));
    EXPECT_FALSE(b.launchMenu.go().enabled);
    EXPECT_TRUE(b.launchMenu.go().items.empty());
}

TEST(BuildLaunchMenu, GroupedByTypeInGroupOrderWithExcludedAndUndeterminedSections) {
    Build b;
    model::SectionList list;
    // The list starts with Mail and Sites on purpose: the expected order Files, Folder, Websites,
    // E-Mail comes from the types and not from the page.
    list.sections = {
        section("Mail", SectionType::Email, true, {{"Bob", "bob@x.org", true}}),
        section("Sites", SectionType::Websites, false, {{"Ex", "http://x.org", true}}),
        section("Tools", SectionType::Files, true,
                {{"Edit", "/usr/bin/ed", true}, {"Old", "/usr/bin/old", false}}),
        section("Odd", SectionType::Undetermined, true, {{"a", "/a", true}}),
        section("Empty", SectionType::Folder, true, {}),
    };
    b.run(list);
    const auto& go = b.launchMenu.go();
    EXPECT_TRUE(go.enabled);
    // The excluded websites section still brings its (empty) group; type 0 has none.
    EXPECT_EQ(captions(go.items),
              (std::vector<std::string>{"Files", "Folder", "Websites", "E-Mail"}));
    // The group counts as a submenu even though nothing is in it, so the flag cannot be derived
    // from the number of items.
    EXPECT_TRUE(go.items[2].submenu);
    EXPECT_TRUE(go.items[2].items.empty());
    // An ASSERT, because the next line indexes the vector and would read past its end if the
    // section were missing.
    ASSERT_EQ(go.items[0].items.size(), 1u);
    const LaunchMenuItem& tools = go.items[0].items[0];
    EXPECT_EQ(tools.caption, "Tools");
    EXPECT_EQ(tools.icon, launcher::MenuIcon::of(3));
    EXPECT_EQ(captions(tools.items), std::vector<std::string>{"Edit"}); // excluded items stay out
    EXPECT_EQ(tools.items[0].kind, model::LinkKind::File);
    EXPECT_EQ(tools.items[0].icon, launcher::MenuIcon::notChosen());
    // The hint joins name and target with "\n\r", in that order of the two characters.
    EXPECT_EQ(tools.items[0].hint, "Edit\n\r/usr/bin/ed");
    EXPECT_EQ(tools.items[0].click, launcher::ClickKind::RunMenuItem);
    // A section without items is disabled.
    ASSERT_EQ(go.items[1].items.size(), 1u);
    EXPECT_FALSE(go.items[1].items[0].enabled);
}

TEST(BuildLaunchMenu, NotSortedKeepsPageOrderAndShowsUndeterminedSections) {
    Build b;
    b.settings.notSorted = true;
    model::SectionList list;
    list.sections = {section("B", SectionType::Websites, true, {}),
                     section("A", SectionType::Undetermined, true, {{"x", "-", true}}),
                     section("C", SectionType::Files, false, {})};
    b.run(list);
    // Here the sections stand directly under "GO..." with no group level. The excluded "C" leaves
    // no trace, unlike an excluded section in the grouped menu, which still brings its group.
    EXPECT_EQ(captions(b.launchMenu.go().items), (std::vector<std::string>{"B", "A"}));
    // All items excluded or not: a section with items is enabled.
    EXPECT_TRUE(b.launchMenu.go().items[1].enabled);
}

TEST(BuildLaunchMenu, DividersTagsAndCaptions) {
    Build b;
    b.settings.itemLength = 20;
    model::SectionList list;
    // Four links that differ in one respect each: name and target both "-", only the name "-", a
    // name over the length limit, and a local path among websites.
    list.sections = {section("Web", SectionType::Websites, true,
                             {{"-", "-", true},
                              {"-", "http://x.org", true},
                              {"A rather long name of a website link", "http://example.org", true},
                              {"local", "/etc/hostname", true}})};
    b.run(list);
    // Three levels down: the Websites group, the section "Web", then its links.
    const auto& items = b.launchMenu.go().items[0].items[0].items;
    ASSERT_EQ(items.size(), 4u);
    // A divider needs "-" as name and as target. The next item has a real target and stays a link
    // although its name is "-".
    EXPECT_TRUE(items[0].isDivider());
    EXPECT_EQ(items[1].caption, "-"); // made " - " when its icon is chosen
    EXPECT_EQ(items[1].target, "http://x.org");
    // The first 20 characters are "A rather long name o"; the three dots come on top of
    // itemLength, so the caption is 23 characters long.
    EXPECT_EQ(items[2].caption, "A rather long name o...");
    EXPECT_EQ(items[2].kind, model::LinkKind::Website);
    EXPECT_EQ(items[3].kind,
              model::LinkKind::File); // a local file in a websites section runs as a file
}

TEST(BuildLaunchMenu, MarkLinksHoldFiftyAndThenAndMore) {
    Build b;
    b.settings.mark = kBullet;
    // 40 marked links in the first section and 20 in the second make 60, ten more than the submenu
    // takes, so the limit falls inside the second section.
    std::vector<model::LinkItem> a, c;
    for (int i = 0; i < 40; ++i)
        a.push_back({kBullet + "a" + std::to_string(i), "/a" + std::to_string(i), true});
    for (int i = 0; i < 20; ++i)
        c.push_back({kBullet + "c" + std::to_string(i), "/c" + std::to_string(i), true});
    c.push_back({"plain", "/p", true});
    model::SectionList list;
    list.sections = {section("A", SectionType::Files, true, a),
                     section("C", SectionType::Files, true, c)};
    b.run(list);
    const auto& go = b.launchMenu.go().items;
    ASSERT_EQ(go[0].caption, "Mark links");
    EXPECT_EQ(go[0].icon, launcher::MenuIcon::of(18));
    // 50 links plus the closing "And more..." entry. Index 49 is the fiftieth link: 40 come from
    // section A, and the tenth from C is c9.
    ASSERT_EQ(go[0].items.size(), 51u);
    EXPECT_EQ(go[0].items[49].fullCaption, "c9");
    // The copy in "Mark links" is unchecked, while the same link in its own section is checked.
    EXPECT_FALSE(go[0].items[49].checked);
    EXPECT_EQ(go[0].items[50].caption, "And more...");
    EXPECT_FALSE(go[0].items[50].enabled);
    EXPECT_EQ(go[0].items[50].icon, launcher::MenuIcon::none());
    // The section's own items carry the check and lose the mark in their names.
    const auto& sectionA = go[1].items[0];
    EXPECT_TRUE(sectionA.items[0].checked);
    EXPECT_EQ(sectionA.items[0].fullCaption, "a0");
    // The last item of section C is "plain", which has no mark and therefore no check.
    EXPECT_FALSE(go[1].items[1].items.back().checked);
}

TEST(BuildLaunchMenu, BestLinksFirstWithAtMostFiftyOneEntriesAndSaved) {
    fakes::TempFolder dir;
    Build b;
    // The build saves the table, so the file name must be set before run(); the temporary folder
    // keeps the file out of real data.
    b.best.setFileName(dir.path() / "bestlink.dbl");
    for (int i = 0; i < 70; ++i)
        b.best.entries().push_back({"n" + std::to_string(i), "/l" + std::to_string(i), 60, 1});
    // The entries were pushed straight into the vector, so the best links have to be counted anew
    // before the build uses them.
    b.best.countBest();
    b.settings.mark = kBullet;
    model::SectionList list;
    list.sections = {section("A", SectionType::Files, true, {{kBullet + "m", "/m", true}})};
    b.run(list);
    const auto& go = b.launchMenu.go().items;
    ASSERT_GE(go.size(), 3u);
    EXPECT_EQ(go[0].caption, "Best links");
    EXPECT_EQ(go[0].role, launcher::MenuRole::BestLinks);
    EXPECT_EQ(go[0].items.size(), 51u);
    EXPECT_EQ(go[1].caption, "Mark links");
    // The whole table is saved, not just the part the menu shows: 70 entries of 1040 bytes are
    // 72800 bytes.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "bestlink.dbl"), 70u * 1040u);

    // A higher threshold than any score removes "Best links" again.
    b.settings.bestThreshold = 75;
    b.run(list);
    EXPECT_EQ(b.launchMenu.go().items[0].caption, "Mark links");
}

TEST(BuildLaunchMenu, NewLinksAreCarriedOverAsTheLastChild) {
    Build b;
    launcher::NewLink link;
    link.target = "http://n.org";
    link.name = "A rather long name of a new link";
    link.kind = model::LinkKind::Website;
    link.checked = true;
    // The link goes into the menu's own list of new links, and showNewLinks() makes the submenu
    // from it. Both must happen before run() so that the build finds something to carry over.
    b.launchMenu.newLinks().links().push_back(link);
    launcher::showNewLinks(b.launchMenu);
    // Set after the submenu was first shown, so the caption cut to ten characters, "A rather
    // l...", shows that the build applies the new length to carried links too.
    b.settings.itemLength = 10;
    model::SectionList list;
    list.sections = {section("S", SectionType::Files, true, {})};
    b.run(list);
    const auto& go = b.launchMenu.go().items;
    ASSERT_EQ(go.back().caption, "New links");
    ASSERT_EQ(go.back().items.size(), 1u);
    EXPECT_EQ(go.back().items[0].caption, "A rather l...");
    EXPECT_TRUE(go.back().items[0].checked);
    EXPECT_EQ(go.back().items[0].icon, launcher::MenuIcon::notChosen());
}

TEST(Marks, AddAndHasMarkForEachInsertType) {
    using model::MarkInsert;
    EXPECT_EQ(model::addMark("name", "*", MarkInsert::Frontal), "*name");
    // Adding is repeatable: a mark already in its place is not doubled. With Both, each end is
    // looked at by itself, so "name*" gains only the front mark.
    EXPECT_EQ(model::addMark("*name", "*", MarkInsert::Frontal), "*name");
    EXPECT_EQ(model::addMark("name", "*", MarkInsert::Behind), "name*");
    EXPECT_EQ(model::addMark("name*", "*", MarkInsert::Both), "*name*");
    EXPECT_EQ(model::addMark("*name", "*", MarkInsert::Both), "*name*");

    struct Row {
        const char* name;
        MarkInsert insert;
        bool marked;
        const char* rest;
    };
    // A mark in the wrong place does not count and the name comes back unchanged. Both wants a
    // mark at each end, yet a lone "*" passes as both and leaves an empty name.
    const Row rows[] = {
        {"*a", MarkInsert::Frontal, true, "a"}, {"a*", MarkInsert::Frontal, false, "a*"},
        {"a*", MarkInsert::Behind, true, "a"},  {"*a*", MarkInsert::Both, true, "a"},
        {"*a", MarkInsert::Both, false, "*a"},  {"*", MarkInsert::Both, true, ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const model::MarkCheck c = model::hasMark(r.name, "*", r.insert);
        EXPECT_EQ(c.marked, r.marked);
        EXPECT_EQ(c.name, r.rest);
    }
    // A number that names no insert type falls back to Frontal.
    EXPECT_EQ(model::markInsertFromInt(7), MarkInsert::Frontal);
}

TEST(BuildLaunchMenu, SpecialSubmenusAreFoundByWhatTheyAreNotByTheirCaptions) {
    fakes::TempFolder dir;
    Build b;
    b.best.setFileName(dir.path() / "bestlink.dbl");
    b.settings.notSorted = true;
    model::SectionList list;
    // Ordinary sections that carry the captions of the special submenus. notSorted puts them
    // directly under "GO...", side by side with the real ones.
    list.sections = {section("Best links", SectionType::Files, true, {{"a", "/a", true}}),
                     section("New links", SectionType::Files, true, {{"b", "/b", true}}),
                     section("Mark links", SectionType::Files, true, {{"c", "/c", true}})};
    b.run(list);
    // With no best link scored, the section that only shares the caption stays first.
    ASSERT_EQ(captions(b.launchMenu.go().items),
              (std::vector<std::string>{"Best links", "New links", "Mark links"}));
    // A search by caption would find the sections here; the lookups go by role and return null.
    EXPECT_EQ(launcher::findBestLinksMenu(b.launchMenu), nullptr);
    EXPECT_EQ(launcher::findNewLinksMenu(b.launchMenu), nullptr);

    launcher::addNewLink(b.launchMenu, "n", "/n", 50);
    // The pointer leads into the menu's own items. The build further down replaces those, so it
    // must not be used after that.
    const LaunchMenuItem* newLinks = launcher::findNewLinksMenu(b.launchMenu);
    ASSERT_NE(newLinks, nullptr);
    EXPECT_EQ(newLinks, &b.launchMenu.go().items.back());
    EXPECT_EQ(newLinks->role, launcher::MenuRole::NewLinks);
    ASSERT_EQ(newLinks->items.size(), 1u);
    EXPECT_EQ(newLinks->items[0].target, "/n");
    EXPECT_EQ(b.launchMenu.go().items[1].items.size(), 1u); // the section kept its own link

    // A score of 60 is enough to bring the real "Best links" submenu into the next build.
    b.best.entries().push_back({"top", "/top", 60, 1});
    b.best.countBest();
    b.run(list);
    ASSERT_NE(launcher::findBestLinksMenu(b.launchMenu), nullptr);
    EXPECT_EQ(launcher::findBestLinksMenu(b.launchMenu)->items[0].target, "/top");
    // Each doubled caption now stands for two things: the real "Best links" comes first and the
    // real "New links" last, with the three sections unchanged between them.
    EXPECT_EQ(captions(b.launchMenu.go().items),
              (std::vector<std::string>{"Best links", "Best links", "New links", "Mark links",
                                        "New links"}));
}

namespace {

// What the menu shows of an entry and its children, without the ids.
std::string shown(const LaunchMenuItem& item) {
    // Writes an entry as caption|hint|checked|kind{children}, calling itself for the children, so
    // two trees compare as plain strings. The braces keep a child apart from a sibling. Icons,
    // roles and the enabled flag are not part of the text.
    std::string out = item.caption + "|" + item.hint + "|" + std::to_string(item.checked) + "|" +
                      std::to_string(model::kindNumber(item.kind)) + "{";
    for (const LaunchMenuItem& child : item.items)
        out += shown(child) + ";";
    return out + "}";
}

// Returns the first match by caption as a reference into the menu, valid until the next build
// replaces the items. A missing caption throws, since a reference cannot stand for nothing, and
// the test fails with the name in the message.
const LaunchMenuItem& submenu(const launcher::LaunchMenu& menu, const std::string& caption) {
    for (const LaunchMenuItem& item : menu.go().items)
        if (item.caption == caption)
            return item;
    throw std::runtime_error("no submenu " + caption);
}

} // namespace

// A build given the last build's submenus makes again only the sections that changed: the
// others keep their submenus and ids, and the menu is the one a build from nothing makes.
TEST(BuildLaunchMenu, AnotherBuildMakesOnlyTheSectionsThatChanged) {
    Build b;
    b.settings.mark = kBullet;
    b.settings.notSorted = true;
    // Must outlive the single builds: it carries the submenus of one build to the next.
    launcher::SectionMenus made;
    model::SectionList list;
    list.sections = {
        section("Tools", SectionType::Files, true, {{kBullet + "Ed", "/bin/ed", true}}),
        section("Web", SectionType::Websites, true, {{"Example", "http://example.com", true}}),
        section("Mail", SectionType::Email, true, {{kBullet + "Me", "me@example.com", true}})};
    // Builds once with the kept submenus and once from nothing with the same settings, then
    // compares the two. A reused submenu that no longer fits its section shows up as a different
    // text.
    const auto build = [&] {
        launcher::buildLaunchMenu(b.launchMenu, list, b.settings, b.best, nullptr, nullptr, &made);
        Build fresh;
        fresh.settings = b.settings;
        fresh.run(list);
        ASSERT_EQ(fresh.launchMenu.go().items.size(), b.launchMenu.go().items.size());
        for (std::size_t i = 0; i < fresh.launchMenu.go().items.size(); ++i)
            EXPECT_EQ(shown(b.launchMenu.go().items[i]), shown(fresh.launchMenu.go().items[i]));
    };
    // Looks the sections up by name in a fixed order, so the result stays comparable when the
    // sections change places in the list.
    const auto ids = [&] {
        std::vector<std::uint64_t> out;
        for (const char* name : {"Tools", "Web", "Mail"})
            out.push_back(submenu(b.launchMenu, name).id);
        return out;
    };
    build();
    const std::vector<std::uint64_t> first = ids();

    list.sections[1].items[0].name = "Renamed";
    build();
    std::vector<std::uint64_t> now = ids();
    // An equal id means the submenu was kept, a new id that it was made again. Only "Web" was
    // renamed inside, so only its id may change.
    EXPECT_EQ(now[0], first[0]);
    EXPECT_NE(now[1], first[1]);
    EXPECT_EQ(now[2], first[2]);
    EXPECT_EQ(submenu(b.launchMenu, "Web").items[0].caption, "Renamed");
    // "Ed" and "Me" come from the two kept submenus, so reusing a section must not lose its marked
    // links.
    EXPECT_EQ(captions(submenu(b.launchMenu, "Mark links").items),
              (std::vector<std::string>{"Ed", "Me"}));

    // Sections that changed places are found where they went.
    std::swap(list.sections[0], list.sections[2]);
    // Read after the swap but before the build, so these are still the ids of the previous menu.
    const std::vector<std::uint64_t> before = ids();
    build();
    EXPECT_EQ(ids(), before);
    EXPECT_EQ(captions(submenu(b.launchMenu, "Mark links").items),
              (std::vector<std::string>{"Me", "Ed"}));

    // Another caption length or mark shapes every submenu: all are made anew.
    b.settings.itemLength = 4;
    build();
    now = ids();
    for (std::size_t i = 0; i < now.size(); ++i)
        EXPECT_NE(now[i], before[i]);
    const std::vector<std::uint64_t> shortened = ids();
    // "Web" has no marked link, yet its submenu is made again too: the mark counts as a setting
    // for the whole menu, not per section.
    b.settings.mark.clear();
    build();
    now = ids();
    for (std::size_t i = 0; i < now.size(); ++i)
        EXPECT_NE(now[i], shortened[i]);
}

// Submenus made ahead are the ones the build puts in place; a section changed in between is
// made again by the build.
TEST(BuildLaunchMenu, SubmenusMadeAheadAreUsedOnlyWhereNothingChanged) {
    Build b;
    b.settings.notSorted = true;
    launcher::SectionMenus made;
    model::SectionList list;
    // The excluded section in the middle shifts the positions: "Web" is third in the list but
    // second in the menu, so the two indexes cannot stand in for each other.
    list.sections = {section("Tools", SectionType::Files, true, {{"Ed", "/bin/ed", true}}),
                     section("Off", SectionType::Files, false, {{"Vi", "/bin/vi", true}}),
                     section("Web", SectionType::Websites, true, {{"Ex", "http://ex.com", true}})};
    launcher::buildLaunchMenu(b.launchMenu, list, b.settings, b.best, nullptr, nullptr, &made);
    const std::uint64_t tools = submenu(b.launchMenu, "Tools").id;
    const std::uint64_t web = submenu(b.launchMenu, "Web").id;

    // Sees the list before the rename, so the submenu prepared for "Web" is out of date when the
    // build comes.
    launcher::prepareSectionMenus(made, list, b.settings);
    list.sections[2].items[0].name = "Changed";
    launcher::buildLaunchMenu(b.launchMenu, list, b.settings, b.best, nullptr, nullptr, &made);
    // Preparing does not hand out new ids for an unchanged section; "Tools" keeps the one from the
    // first build.
    EXPECT_EQ(submenu(b.launchMenu, "Tools").id, tools);
    EXPECT_EQ(captions(submenu(b.launchMenu, "Tools").items), std::vector<std::string>{"Ed"});
    EXPECT_NE(submenu(b.launchMenu, "Web").id, web);
    EXPECT_EQ(captions(submenu(b.launchMenu, "Web").items), std::vector<std::string>{"Changed"});
    Build fresh;
    fresh.settings = b.settings;
    fresh.run(list);
    ASSERT_EQ(b.launchMenu.go().items.size(), fresh.launchMenu.go().items.size());
    for (std::size_t i = 0; i < fresh.launchMenu.go().items.size(); ++i)
        EXPECT_EQ(shown(b.launchMenu.go().items[i]), shown(fresh.launchMenu.go().items[i]));
    // Taken once: the next build copies them from what was made.
    launcher::buildLaunchMenu(b.launchMenu, list, b.settings, b.best, nullptr, nullptr, &made);
    EXPECT_EQ(captions(submenu(b.launchMenu, "Tools").items), std::vector<std::string>{"Ed"});
}

// The tree a build takes down is handed over whole, for freeing elsewhere, and the new one is
// complete without it.
TEST(BuildLaunchMenu, TheOldTreeIsHandedOverWhole) {
    Build b;
    b.settings.notSorted = true;
    launcher::SectionMenus made;
    model::SectionList list;
    list.sections = {section("Tools", SectionType::Files, true, {{"Ed", "/bin/ed", true}}),
                     section("Web", SectionType::Websites, true, {{"Ex", "http://ex.com", true}})};
    launcher::buildLaunchMenu(b.launchMenu, list, b.settings, b.best, nullptr, nullptr, &made);
    // A copy, not a reference, because the next build takes these items away from the menu.
    const std::vector<launcher::LaunchMenuItem> before = b.launchMenu.go().items;
    list.sections[1].items[0].name = "Changed";
    launcher::buildLaunchMenu(b.launchMenu, list, b.settings, b.best, nullptr, nullptr, &made);
    // Compares the full entries, including the submenu of "Tools", which the new menu shows as
    // well. Reusing a section must therefore not take it out of the old tree.
    EXPECT_EQ(made.retired, before);
    EXPECT_EQ(captions(submenu(b.launchMenu, "Tools").items), std::vector<std::string>{"Ed"});
    EXPECT_EQ(captions(submenu(b.launchMenu, "Web").items), std::vector<std::string>{"Changed"});
    // Destroys the old tree. The new menu has to own its items, or the check after this would read
    // freed ones.
    made.retired.clear();
    EXPECT_EQ(captions(submenu(b.launchMenu, "Tools").items), std::vector<std::string>{"Ed"});
}

} // namespace launch_menu_builder_test
} // namespace
