/*
 * Checks the search over the launch menu, from scoring a single name up to running what was found.
 * The ranking tests build a MenuSearchIndex from bare names and compare the names of the hits in
 * order; some checks call fuzzyScore directly. The later tests fill a real launch menu, flatten it
 * with collectMenuSearchEntries and look at names, targets and paths. A hit refers to its entry by
 * position in the index, and an entry's path is a position in the menu, so hits, index and menu
 * must belong together when a result is run.
 */
#include "core/launcher/executed_actions.h"
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/launcher/menu_search.h"
#include "core/launcher/new_links.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"

#include <gtest/gtest.h>

namespace {
namespace menu_search_test {

using namespace varnimo;
using launcher::Launcher;
using launcher::MenuSearchEntry;
using launcher::MenuSearchIndex;
using Names = std::vector<std::string>;

namespace {

// Entries named `names`, with targets that no query of these tests matches.
std::vector<MenuSearchEntry> named(const Names& names) {
    std::vector<MenuSearchEntry> entries;
    for (std::size_t i = 0; i < names.size(); ++i) {
        MenuSearchEntry e;
        e.name = names[i];
        // The position keeps the targets distinct, and "#0" or "#1" holds no letters that a word
        // could match.
        e.target = "#" + std::to_string(i);
        entries.push_back(e);
    }
    return entries;
}

// Turns each hit back into its name through its position in entries(), keeping the result order,
// so tests can compare plain lists of names.
Names found(const MenuSearchIndex& index, const std::string& query) {
    Names out;
    for (const auto& hit : index.search(query))
        out.push_back(index.entries()[hit.entry].name);
    return out;
}

// One query against a small set of names; `why` states the rule being tested and is printed with
// the query when the case fails.
struct RankCase {
    const char* why;
    std::string query;
    Names candidates;
    Names expected; // in result order; candidates left out do not match
};

void expectRanking(const std::vector<RankCase>& cases) {
    for (const RankCase& c : cases) {
        SCOPED_TRACE(std::string(c.why) + ": " + c.query);
        // Compares the whole list, so a wrong order, a missing name and an unwanted match all
        // fail. Names that match equally well come out in candidate order, as with "docs" and
        // "DOCS" for the query "DOC".
        EXPECT_EQ(found(MenuSearchIndex(named(c.candidates)), c.query), c.expected);
    }
}

} // namespace

// Most cases list the weaker candidate first. Equal matches keep the candidate order, so the
// expected reversal can come only from the score.
TEST(MenuSearch, MatchesSkipCharactersAndRankEarlyWordStartsAndRunsFirst) {
    expectRanking({
        {"letters may be skipped", "dcs", {"Notes", "Documents"}, {"Documents"}},
        {"order counts", "cod", {"Documents"}, {}},
        {"a word start beats the middle of a word",
         "doc",
         {"Endocrine notes", "My docs"},
         {"My docs", "Endocrine notes"}},
        {"a case change starts a word",
         "doc",
         {"Adocument", "MyDocument"},
         {"MyDocument", "Adocument"}},
        {"a digit after letters starts a word", "2", {"a12", "file2"}, {"file2", "a12"}},
        {"an earlier start beats a later one",
         "rep",
         {"Annual report", "Report 2023"},
         {"Report 2023", "Annual report"}},
        {"a run beats the same letters scattered",
         "doc",
         {"Dark orange cat", "Doctor"},
         {"Doctor", "Dark orange cat"}},
        {"small gaps beat large ones", "abc", {"axxxxbxxxxc", "axbxc"}, {"axbxc", "axxxxbxxxxc"}},
        {"a long gap before the last letter costs",
         "abcde",
         {"abcd" + std::string(30, 'x') + "e", "abxcxdxe"},
         {"abxcxdxe", "abcd" + std::string(30, 'x') + "e"}},
        {"the best of several places counts, not the first",
         "map",
         {"mxaxp", "mxxaxxp map"},
         {"mxxaxxp map", "mxaxp"}},
        {"letter case is ignored", "DOC", {"docs", "DOCS"}, {"docs", "DOCS"}},
        {"no match at all", "xyz", {"Documents", "Notes"}, {}},
    });
}

TEST(MenuSearch, EachWordSeparatorStartsAWord) {
    for (const std::string separator : {" ", "/", "\\", ".", "-", "_", ":"}) {
        SCOPED_TRACE("separator '" + separator + "'");
        // The name without a separator comes first, so it would win a tie. The other name is ahead
        // only if the separator makes its "r" a word start, which must outweigh the match
        // beginning one character later.
        const MenuSearchIndex index(named({"xxreport", "xx" + separator + "report"}));
        EXPECT_EQ(found(index, "rep"), (Names{"xx" + separator + "report", "xxreport"}));
    }
}

// Folding is applied to both sides, so a query with or without accents finds the same names. "Ł"
// needs a mapping of its own, since Unicode does not decompose it into L and an accent. "ß" is not
// turned into "ss", so "strasse" does not find "Straße".
TEST(MenuSearch, CyrillicAndAccentedNames) {
    expectRanking({
        {"a lower-case Cyrillic query",
         "док",
         {"Отчёт", "Мои документы", "Документы"},
         {"Документы", "Мои документы"}},
        {"an upper-case Cyrillic query",
         "ДОК",
         {"Отчёт", "Мои документы", "Документы"},
         {"Документы", "Мои документы"}},
        {"Ё folds as well, and is found by Е",
         "ОТЧЁТ",
         {"отчёт за май", "отчет", "очерк"},
         {"отчёт за май", "отчет"}},
        {"Е finds Ё", "отчет", {"Отчёт за май", "отсчёт"}, {"Отчёт за май", "отсчёт"}},
        {"a Cyrillic capital starts a word",
         "док",
         {"Сдокумент", "МойДокумент"},
         {"МойДокумент", "Сдокумент"}},
        // Both words at word starts beat one after a dot.
        {"Latin and Cyrillic mixed",
         "pdf от",
         {"Отчёт.pdf", "PDF отчёт", "PDF"},
         {"PDF отчёт", "Отчёт.pdf"}},
        // An accent on a Latin letter is no letter of its own, in the name or in the query.
        {"an accented query",
         "café",
         {"Café de Flore", "cafe", "CAFÉ", "caff"},
         {"Café de Flore", "cafe", "CAFÉ"}},
        {"an accented capital", "CAFÉ", {"Café de Flore", "CAFÉ"}, {"Café de Flore", "CAFÉ"}},
        {"a query without accents", "cafe", {"Café", "Müller"}, {"Café"}},
        {"accents of Latin Extended-A", "lodz zolc", {"Łódź żółć", "Lodz"}, {"Łódź żółć"}},
        // Letters without a plain form stay as they are.
        {"no plain form", "strasse", {"Straße", "Strasse"}, {"Strasse"}},
    });
}

TEST(MenuSearch, AQueryNeverMatchesAPieceOfACharacter) {
    // "•" is E2 80 A2, "д" D0 B4: a truncated or stray byte of a query matches no part of them.
    EXPECT_FALSE(launcher::fuzzyScore("\xE2", "•").has_value());
    // B4 is the second byte of "д". A comparison byte by byte would find it there.
    EXPECT_FALSE(launcher::fuzzyScore("\xB4", "д").has_value());
    // The "a" matches, but the stray A2 must not be found as the last byte of the bullet, so the
    // query as a whole fails.
    EXPECT_FALSE(launcher::fuzzyScore("a\xA2", "a •").has_value());
    EXPECT_TRUE(launcher::fuzzyScore("•", "a • b").has_value());
    // Whole characters of several bytes still match, also when others are skipped between them.
    EXPECT_TRUE(launcher::fuzzyScore("дд", "д д").has_value());
    // A gap counts characters, not bytes: the same gap in Cyrillic and in Latin costs the same.
    const auto gap = launcher::fuzzyScore("ac", "abbbc");
    // Covers the other cost that depends on a distance: how far into the name the match begins.
    // The "c" is at character 3; its Cyrillic counterpart below is also at character 3, but at
    // byte 6.
    const auto lateStart = launcher::fuzzyScore("c", "bbbc");
    // Two empty optionals compare equal, so without this the comparisons below would also pass if
    // nothing matched.
    ASSERT_TRUE(gap.has_value() && lateStart.has_value());
    // These letters are Cyrillic, including the ones that look like Latin a and c. The gap is
    // three characters in both alphabets, but six bytes here.
    EXPECT_EQ(launcher::fuzzyScore("ас", "абббс"), gap);
    EXPECT_EQ(launcher::fuzzyScore("с", "бббс"), lateStart);
}

TEST(MenuSearch, ANameMatchRanksAboveATargetMatchOfTheSameQuality) {
    std::vector<MenuSearchEntry> entries(3);
    // The target match is put before the name match. Menu order alone would keep it first, so only
    // the preference for names can turn the two round. The fields not listed keep their defaults.
    entries[0] = {"Zebra", "report", "", {}, launcher::MenuIcon::notChosen(), false};
    entries[1] = {"report", "Zebra", "", {}, launcher::MenuIcon::notChosen(), false};
    entries[2] = {"Prepaid rent", "#", "", {}, launcher::MenuIcon::notChosen(), false};
    const MenuSearchIndex index(entries);
    const auto hits = index.search("rep");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].entry, 1u);
    EXPECT_TRUE(hits[0].byName);
    EXPECT_EQ(hits[1].entry, 0u);
    EXPECT_FALSE(hits[1].byName);
    // The preference for names is a tie-break of its own and not part of the score, which is why
    // both scores are equal.
    EXPECT_EQ(hits[0].score, hits[1].score);
    // A better target match still beats a weaker name match.
    EXPECT_EQ(hits[2].entry, 2u);
    // In "Prepaid rent" the letters r, e, p form a run, but inside a word, so the match scores
    // below the target "report", where they begin the word.
    EXPECT_GT(hits[1].score, hits[2].score);
}

// Name and query are the same for all rows, so the match scores are equal and only the tie-breaks
// decide.
TEST(MenuSearch, EqualMatchesGoByBestLinksScoreThenRecentUseThenMenuOrder) {
    struct Row {
        int best;
        std::size_t recent;
    };
    const Row rows[] = {
        {launcher::kNoBestScore, launcher::kNotRecent}, // 0
        {10, 3},                                        // 1
        {10, 1},                                        // 2
        {20, launcher::kNotRecent},                     // 3
        {launcher::kNoBestScore, 0},                    // 4
        {launcher::kNoBestScore, launcher::kNotRecent}, // 5
        {-5, launcher::kNotRecent},                     // 6: a score still beats none
    };
    std::vector<MenuSearchEntry> entries;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        MenuSearchEntry e;
        e.name = "Notes";
        // The targets differ only in their number and do not match "note", so they have no
        // influence on the order.
        e.target = "#" + std::to_string(i);
        e.bestScore = rows[i].best;
        e.recentRank = rows[i].recent;
        entries.push_back(e);
    }
    const MenuSearchIndex index(entries);
    std::vector<std::size_t> order;
    for (const auto& hit : index.search("note"))
        order.push_back(hit.entry);
    // Row 3 leads with 20. Rows 2 and 1 share 10 and go by recent rank, 1 before 3. Row 6 follows
    // with -5. Of the rows without a best score, 4 was used recently; 0 and 5 are equal in
    // everything and keep their menu order.
    EXPECT_EQ(order, (std::vector<std::size_t>{3, 2, 1, 6, 4, 0, 5}));
}

// Each word is looked for in the whole text independently of the others, so the order does not
// matter and two words may even use the same letters, as "an an" does in "Anna".
TEST(MenuSearch, TheWordsOfAQueryMatchInAnyOrderAndEachIsNeeded) {
    expectRanking({
        {"another order",
         "2023 budget",
         {"Budget 2023 draft", "Budget 2022", "2023 taxes"},
         {"Budget 2023 draft"}},
        {"blanks around and between",
         "  notes   meeting ",
         {"Meeting notes", "Meetings"},
         {"Meeting notes"}},
        {"one word missing", "budget 2024", {"Budget 2023 draft"}, {}},
        {"two words may match one place", "an an", {"Anna"}, {"Anna"}},
    });
    // A word may match the target and another the name; the name alone then does not count
    // as the match.
    MenuSearchEntry e;
    e.name = "Budget";
    e.target = "/srv/2023/budget.ods";
    const MenuSearchIndex index({e});
    const auto hits = index.search("budget 2023");
    ASSERT_EQ(hits.size(), 1u);
    // "budget" is in the name, but "2023" is only in the target, so the hit does not count as a
    // name match. With "budget" alone the name is enough.
    EXPECT_FALSE(hits[0].byName);
    EXPECT_TRUE(index.search("budget")[0].byName);
    // fuzzyScore splits the query into words as the index does: any order is accepted, one missing
    // word refuses the text, and a query of blanks has no words and gives no score.
    EXPECT_TRUE(launcher::fuzzyScore("2023 budget", "Budget 2023 draft").has_value());
    EXPECT_FALSE(launcher::fuzzyScore("budget 2024", "Budget 2023 draft").has_value());
    EXPECT_FALSE(launcher::fuzzyScore("   ", "Budget").has_value());
}

// 2,250 names of the kinds a datafile holds: documents, folders, websites and addresses, in
// English and Russian, many of them alike.
Names realisticNames() {
    const std::vector<std::string> subjects = {
        "Budget", "Invoice", "Report", "Contract", "Minutes", "Schedule", "Presentation",
        "Agenda", "Summary", "Letter", "Receipt",  "Manual",  "Notes",    "Plan",
        "Отчёт",  "Договор", "Счёт",   "Смета",    "План",    "Протокол", "Заявление"};
    const std::vector<std::string> topics = {
        "marketing", "sales",    "team",   "office", "project Atlas", "client Nordwind", "квартал",
        "отдел",     "ремонт",   "проект", "taxes",  "travel",        "hardware",        "payroll",
        "support",   "training", "Q3",     "annual"};
    const std::vector<std::string> kinds = {".pdf", ".docx", ".xlsx", ".odt", ""};
    const std::vector<std::string> sites = {
        "https://github.com/", "https://ru.wikipedia.org/wiki/", "https://news.example.com/",
        "https://docs.python.org/3/library/", "https://www.youtube.com/watch?v="};
    Names names;
    // Each pass adds exactly one name, so i runs from 0 to 2249. There is no randomness: a name
    // follows from i alone, and each run searches the same set.
    for (std::size_t i = 0; names.size() < 2250; ++i) {
        const std::string& subject = subjects[i % subjects.size()];
        // The subject changes with each step, the topic after every 21 subjects. For i = 25 this
        // gives subject 4, topic 1 and the year 2020: "Minutes sales 2020.pdf".
        const std::string& topic = topics[(i / subjects.size()) % topics.size()];
        const std::string year = std::to_string(2015 + i % 10);
        switch (i % 5) {
        case 0:
        case 1:
            names.push_back(subject + " " + topic + " " + year + kinds[i % kinds.size()]);
            break;
        case 2:
            // The number i keeps names apart that would otherwise repeat, here and in the two
            // cases below.
            names.push_back("/home/anna/" + topic + "/" + subject + " " + std::to_string(i));
            break;
        case 3:
            names.push_back(sites[i % sites.size()] + topic + "_" + std::to_string(i));
            break;
        default:
            names.push_back(topic + "." + std::to_string(i) + "@example.org");
            break;
        }
    }
    return names;
}

// Only the first result of each query is checked. The other names are there to compete with it, so
// a change of the score weights that looks harmless in the small ranking cases can show up here.
TEST(MenuSearch, TwentyQueriesFindWhatTheUserMeantFirst) {
    struct Case {
        const char* query;
        const char* first; // the name a user typing the query wants
    };
    const Case cases[] = {
        {"mn", "Meeting notes"},            // initials
        {"mtng nts", "Meeting notes"},      // letters left out
        {"notes meeting", "Meeting notes"}, // another word order
        {"2023 budget draft", "Budget 2023 draft.xlsx"},
        {"bdgt drft", "Budget 2023 draft.xlsx"}, // letters left out
        {"отчет май", "Отчёт за май 2024.docx"}, // е for ё, another order
        {"ОТЧЁТ МАЙ", "Отчёт за май 2024.docx"}, // capitals
        {"знм", "Заявление на материалы"},       // Cyrillic initials
        {"cafe", "Café de Flore"},               // no accent typed
        {"flore", "Café de Flore"},              // a later word
        {"gh varnimo", "https://github.com/anna/varnimo"},
        {"wiki ленин", "https://ru.wikipedia.org/wiki/Ленинград"},
        {"ленинград", "https://ru.wikipedia.org/wiki/Ленинград"},
        {"anna@", "anna.karenina@example.org"},
        {"karenina", "anna.karenina@example.org"},
        {"tax 2019", "Tax return 2019.pdf"},
        {"taxret", "Tax return 2019.pdf"}, // two word starts run together
        {"pyth doc", "Python docs"},
        {"dl", "Downloads"}, // a folder by its initials
        {"downloads", "Downloads"},
    };
    Names names = realisticNames();
    // The wanted names replace some of the set's, spread over it.
    const Names wanted = {"Meeting notes",
                          "Budget 2023 draft.xlsx",
                          "Отчёт за май 2024.docx",
                          "Заявление на материалы",
                          "Café de Flore",
                          "https://github.com/anna/varnimo",
                          "https://ru.wikipedia.org/wiki/Ленинград",
                          "anna.karenina@example.org",
                          "Tax return 2019.pdf",
                          "Python docs",
                          "Downloads"};
    // The 11 names go to positions 100, 297 and so on up to 100 + 10 * 197 = 2070, inside the
    // 2,250. They replace names and do not lengthen the list, which the next check confirms. A
    // longer list of wanted names needs a smaller step once the last position would reach 2250.
    for (std::size_t i = 0; i < wanted.size(); ++i)
        names[100 + i * 197] = wanted[i];
    ASSERT_EQ(names.size(), 2250u);
    const MenuSearchIndex index(named(names));
    for (const Case& c : cases) {
        const Names got = found(index, c.query);
        // front() on an empty vector is undefined, so a query without results has to stop the test
        // here.
        ASSERT_FALSE(got.empty()) << c.query;
        EXPECT_EQ(got.front(), c.first) << c.query << " found first " << got.front();
    }
}

TEST(MenuSearch, AtMostFiftyResultsAndTheyAreTheBestFifty) {
    // 120 matches of many qualities: a varying start, gaps and best-links scores.
    std::vector<MenuSearchEntry> entries;
    for (int i = 0; i < 120; ++i) {
        MenuSearchEntry e;
        // The remainders 7 and 3 vary the start and the gap independently. For i = 5 the name is
        // "xxxxxreyyport 5": five characters before the match and two inside it.
        e.name = std::string(static_cast<std::size_t>(i % 7), 'x') + "re" +
                 std::string(static_cast<std::size_t>(i % 3), 'y') + "port " + std::to_string(i);
        e.target = "#" + std::to_string(i);
        // Every fifth entry has a best-links score, so ties between equal matches are also decided
        // in more than one way.
        e.bestScore = i % 5 == 0 ? i : launcher::kNoBestScore;
        entries.push_back(e);
    }
    const MenuSearchIndex index(entries);
    // A limit above the number of entries returns all matches in order, as the reference for the
    // shorter lists.
    const auto all = index.search("report", 1000);
    ASSERT_EQ(all.size(), 120u);
    const auto top = index.search("report");
    ASSERT_EQ(top.size(), launcher::kMaxSearchResults);
    // Cutting to the limit must give the same hits in the same order as sorting everything and
    // taking the front. The 50 is written out here, so a change of kMaxSearchResults has to be
    // followed in this line.
    EXPECT_EQ(top, decltype(top)(all.begin(), all.begin() + 50));
    // Scores may be equal next to each other but must not rise further down the list.
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_GE(all[i - 1].score, all[i].score);
    EXPECT_EQ(index.search("report", 3).size(), 3u);
    // The count of all matches comes with the best ones, for the rest to be offered.
    const auto counted = index.searchCounted("report");
    EXPECT_EQ(counted.hits, top);
    EXPECT_EQ(counted.matched, 120u);
    // Below 120 a 7 occurs in 7, 17, 27, 37, 47, 57 and 67, in the ten numbers 70 to 79, and in
    // 87, 97, 107 and 117: 7 + 10 + 4 = 21. The count is that of the matches, not of the hits
    // returned.
    EXPECT_EQ(index.searchCounted("report 7").matched, 21u); // the numbers with a 7
    EXPECT_EQ(index.searchCounted("nothing").matched, 0u);
}

TEST(MenuSearch, AnEmptyQueryOrAnEmptyIndexFindsNothing) {
    // The second entry has an empty name, which the search must cope with as well.
    const MenuSearchIndex index(named({"Documents", ""}));
    EXPECT_TRUE(index.search("").empty());
    // "docs" does match "Documents"; the limit of 0 is what leaves the result empty.
    EXPECT_TRUE(index.search("docs", 0).empty());
    EXPECT_TRUE(MenuSearchIndex().search("d").empty());
    EXPECT_FALSE(launcher::fuzzyScore("", "Documents").has_value());
    EXPECT_FALSE(launcher::fuzzyScore("d", "").has_value());
}

namespace {

// Serves as the mark in the menu settings too. A link whose name begins with it is collected
// without the mark and with `checked` set, as "Docs" is in the tests below.
const std::string kBullet = "\xE2\x80\xA2";

// A started launcher whose launch menu holds sections, executed actions, best links, marked
// links and a new link; some targets are in several places, some links are excluded.
struct MenuFixture {
    // The launcher is constructed from the services and the view. Members are initialised in the
    // order of their declaration, so both must stand before it.
    fakes::FakeServices fake;
    fakes::NullLauncherView view;
    Launcher launcher{fake.services, view};

    // The index as the menu's opening makes it.
    MenuSearchIndex index() {
        return MenuSearchIndex(
            launcher::collectMenuSearchEntries(launcher.launchMenu(), launcher.bestLinks()));
    }

    // Must return void, because a failed ASSERT_TRUE leaves the function with a plain return. Call
    // it once on a new fixture, before index(). `notSorted` selects page order instead of grouping
    // by type.
    void build(bool notSorted) {
        ASSERT_TRUE(launcher.startUp());
        launcher::LaunchMenu& menu = launcher.launchMenu();
        launcher::addNewLink(menu, "Captured page", "https://new.example.org/", 50);
        // GitHub is added last and so is the most recent action, with rank 0, and Forum has rank
        // 1. GitHub's target is also in the section "Sites" under another name, which shows whose
        // name an entry takes.
        for (const auto& [name, target] : {std::pair{"Forum", "https://forum.example.org/"},
                                           std::pair{"GitHub (old name)", "https://github.com/"}}) {
            launcher::LaunchMenuItem item;
            item.fullCaption = name;
            item.target = target;
            item.kind = model::LinkKind::Website;
            item.click = launcher::ClickKind::RunMenuItem;
            launcher::addExecutedAction(menu, item, 5, 30);
        }
        // Bob's entry is below the threshold and spelt otherwise: scores are looked up as the
        // table matches, ignoring letter case and outer blanks.
        launcher.bestLinks().entries() = {
            {"GitHub", "https://github.com/", 70, 1},
            {"Wiki", "https://wiki.example.org/", 60, 1},
            {"Bob", " bob@example.ORG ", 30, 1},
            {"Bob", "bob@example.org", 20, 1},
        };
        // Comes after the rows are assigned by hand and before buildLaunchMenu is given the table,
        // so the menu is built with the counted rows.
        launcher.bestLinks().countBest();
        model::SectionList list;
        list.sections = {
            {"Empty", model::SectionType::Folder, true, {}},
            {"Sites",
             model::SectionType::Websites,
             true,
             {{"GitHub", "https://github.com/", true},
              {"-", "-", true},
              {kBullet + "Docs", "https://docs.example.org/", true},
              {"Old", "https://old.example.org/", false}}},
            {"Hidden", model::SectionType::Websites, false, {{"Secret", "https://s.org/", true}}},
            {"Mail", model::SectionType::Email, true, {{"Bob", "Bob@Example.org", true}}},
        };
        launcher::LaunchMenuSettings settings;
        settings.notSorted = notSorted;
        settings.mark = kBullet;
        // Built last, from the sections, the settings and the best links, into the menu that
        // already holds the new link and the executed actions.
        launcher::buildLaunchMenu(menu, list, settings, launcher.bestLinks());
    }
};

} // namespace

// Runs with both layouts, because the paths differ between them while the entries and their order
// must be the same.
TEST(MenuSearch, CollectsEveryRunnableLinkOnceWithAPathThatRunsIt) {
    for (const bool notSorted : {false, true}) {
        SCOPED_TRACE(notSorted ? "page order" : "grouped by type");
        MenuFixture f;
        f.build(notSorted);
        // The menu has the places the entries come from.
        const auto& go = f.launcher.launchMenu().go().items;
        // Guards the indexing below: the special submenus stand at both ends of go(), with the
        // sections between them.
        ASSERT_GE(go.size(), 3u);
        ASSERT_EQ(go[0].caption, "Best links");
        ASSERT_EQ(go[1].caption, "Mark links");
        ASSERT_EQ(go.back().caption, "New links");
        ASSERT_EQ(f.launcher.launchMenu().executedCount(), 2u);

        const auto entries =
            launcher::collectMenuSearchEntries(f.launcher.launchMenu(), f.launcher.bestLinks());
        struct Expected {
            std::string name, target, place;
            bool checked;
            int best;
            std::size_t recent;
        };
        const std::size_t never = launcher::kNotRecent;
        const int none = launcher::kNoBestScore;
        // The sections first, then "New links", the executed actions and "Best links"; the
        // excluded link and section, the divider and the empty section give nothing.
        const std::vector<Expected> expected = {
            {"GitHub", "https://github.com/", "Sites", false, 70, 0},
            {"Docs", "https://docs.example.org/", "Sites", true, none, never},
            {"Bob", "Bob@Example.org", "Mail", false, 30, never},
            {"Captured page", "https://new.example.org/", "New links", false, none, never},
            {"Forum", "https://forum.example.org/", "", false, none, 1},
            {"Wiki", "https://wiki.example.org/", "Best links", false, 60, never},
        };
        ASSERT_EQ(entries.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const MenuSearchEntry& e = entries[i];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(e.name, expected[i].name);
            EXPECT_EQ(e.target, expected[i].target);
            EXPECT_EQ(e.place, expected[i].place);
            EXPECT_EQ(e.checked, expected[i].checked);
            EXPECT_EQ(e.bestScore, expected[i].best);
            EXPECT_EQ(e.recentRank, expected[i].recent);
            // Follows the path back into the menu. It has to end at an item that can be run and
            // has the same target, otherwise choosing a result would start something else.
            const launcher::LaunchMenuItem* item =
                f.launcher.itemAt(Launcher::MenuRoot::Launch, e.path);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->target, e.target);
            EXPECT_EQ(item->click, launcher::ClickKind::RunMenuItem);
            EXPECT_EQ(item->checked, e.checked);
        }
    }
}

// The special submenus must not be recognised by their captions, since a section may be called the
// same. If they were, links of these sections would be skipped or come in the wrong order.
TEST(MenuSearch, ASectionCaptionedLikeASpecialSubmenuIsSearchedAsASection) {
    launcher::LaunchMenu menu;
    launcher::BestLinksTable best;
    model::SectionList list;
    list.sections = {
        {"New links", model::SectionType::Files, true, {{"Own", "/own", true}}},
        {"Mark links", model::SectionType::Files, true, {{"Marked", "/marked", true}}}};
    launcher::LaunchMenuSettings settings;
    // Page order keeps the sections as direct submenus in list order, which the path checked at
    // the end relies on.
    settings.notSorted = true;
    launcher::buildLaunchMenu(menu, list, settings, best);
    launcher::addNewLink(menu, "Captured", "/captured", 50);

    // The real "New links" comes after every section, whatever the sections are called.
    const auto entries = launcher::collectMenuSearchEntries(menu, best);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].target, "/own");
    EXPECT_EQ(entries[0].place, "New links");
    EXPECT_EQ(entries[1].target, "/marked");
    EXPECT_EQ(entries[1].place, "Mark links");
    EXPECT_EQ(entries[2].target, "/captured");
    // From the top of the menu: item 0 holds the submenus, since nothing was executed yet; submenu
    // 2 is the real "New links" after the two sections; link 0 is the captured one.
    EXPECT_EQ(entries[2].path, (std::vector<std::size_t>{0, 2, 0}));
}

TEST(MenuSearch, RunningAResultDoesWhatChoosingItInItsSectionDoes) {
    MenuFixture f;
    f.build(false);
    const MenuSearchIndex index = f.index();
    // "git" finds the link once, although the menu holds it in three places.
    const auto hits = index.search("git");
    ASSERT_EQ(hits.size(), 1u);
    const MenuSearchEntry& github = index.entries()[hits[0].entry];
    // The path leads to the link inside its section, not to its copy among the executed actions,
    // which is why the section then appears in the last menu.
    f.launcher.runMenuItem(Launcher::MenuRoot::Launch, github.path);
    ASSERT_EQ(f.fake.shell.calls.size(), 1u);
    EXPECT_EQ(f.fake.shell.calls[0].target, "https://github.com/");
    ASSERT_EQ(f.launcher.lastMenu().items().size(), 1u);
    EXPECT_EQ(f.launcher.lastMenu().items()[0].caption, "Sites");
    // The link is at the top of the executed actions under its section name; the older "GitHub
    // (old name)" no longer stands there.
    EXPECT_EQ(f.launcher.launchMenu().items()[0].fullCaption, "GitHub");

    // A link found only among the executed actions runs from the top of the menu. The menu
    // changed, so its next opening searches afresh.
    const MenuSearchIndex reopened = f.index();
    const auto forum = reopened.search("forum");
    ASSERT_EQ(forum.size(), 1u);
    // Takes the path from the new index. Paths are positions, and the first run changed the items
    // at the top of the menu.
    f.launcher.runMenuItem(Launcher::MenuRoot::Launch, reopened.entries()[forum[0].entry].path);
    ASSERT_EQ(f.fake.shell.calls.size(), 2u);
    EXPECT_EQ(f.fake.shell.calls[1].target, "https://forum.example.org/");
    // Still one entry: Forum belongs to no section, so running it adds none to the last menu.
    EXPECT_EQ(f.launcher.lastMenu().items().size(), 1u);
}

TEST(MenuSearch, TargetsAreSearched) {
    MenuFixture f;
    f.build(false);
    const MenuSearchIndex index = f.index();
    // Only Bob's target holds "bob@".
    const auto hits = index.search("bob@");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(index.entries()[hits[0].entry].name, "Bob");
    EXPECT_FALSE(hits[0].byName);
}

// Merging by target is stricter than the lookup of best-links scores, which ignores letter case.
// "Upper" and "Lower" differ in one capital and both stay; "Again" repeats the target of "Lower"
// exactly and is dropped, so the first name wins.
TEST(MenuSearch, OneEntryPerTargetSpeltExactlyAlike) {
    // File names differ in letter case on this desktop: those are two files.
    model::SectionList list;
    list.sections = {{"Data",
                      model::SectionType::Files,
                      true,
                      {{"Upper", "/data/Doc.txt", true},
                       {"Lower", "/data/doc.txt", true},
                       {"Again", "/data/doc.txt", true}}}};
    launcher::LaunchMenu menu;
    launcher::BestLinksTable best;
    launcher::buildLaunchMenu(menu, list, {}, best);
    Names names;
    for (const auto& e : launcher::collectMenuSearchEntries(menu, best))
        names.push_back(e.name);
    EXPECT_EQ(names, (Names{"Upper", "Lower"}));
}

TEST(MenuSearch, LinksOfASubmenuThatDoesNotOpenAreNotOffered) {
    model::SectionList list;
    list.sections = {{"Data", model::SectionType::Files, true, {{"A", "/data/a.txt", true}}}};
    launcher::LaunchMenu menu;
    launcher::BestLinksTable best;
    launcher::buildLaunchMenu(menu, list, {}, best);
    // Shows that the link is offered while the submenu opens, so the empty result below can come
    // only from disabling it.
    ASSERT_EQ(launcher::collectMenuSearchEntries(menu, best).size(), 1u);
    // Only the submenu is disabled and the link inside is left as it was. It must still disappear
    // from the entries, because it could not be reached in the menu either.
    menu.go().items[0].items[0].enabled = false;
    EXPECT_TRUE(launcher::collectMenuSearchEntries(menu, best).empty());
}

} // namespace menu_search_test
} // namespace
