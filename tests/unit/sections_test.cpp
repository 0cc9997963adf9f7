/*
 * Pins down the rules of the section model: the limits on links and sections, lookup by name and
 * by link, type names and image numbers, name checks, and the exact wording of messages. Tests
 * build their own lists in memory, partly through two small builders, so they share no state and
 * can run in any order. Where a rule has many cases, a table of inputs and expected results is
 * walked in a loop, and the failing row is named through a trace or a streamed message.
 */
#include "core/model/sections.h"

#include <gtest/gtest.h>

namespace {
namespace sections_test {

using namespace varnimo::model;

namespace {
// Links come first, then dividers, and the running number keeps names and paths distinct: two
// links give n0 with /l0 and n1 with /l1. Passing 0, 0 yields an empty section that a test can
// fill itself.
Section sectionWith(std::size_t links, std::size_t dividers) {
    Section s{"S", SectionType::Files, true, {}};
    for (std::size_t i = 0; i < links; ++i)
        s.items.push_back({"n" + std::to_string(i), "/l" + std::to_string(i), true});
    for (std::size_t i = 0; i < dividers; ++i)
        s.items.push_back(makeDivider());
    return s;
}

// A section's index equals its place in the argument list, which the lookup and name tests rely on
// for their expected positions.
SectionList listOf(std::initializer_list<const char*> names) {
    SectionList l;
    for (const char* n : names)
        l.sections.push_back({n, SectionType::Files, true, {}});
    return l;
}
} // namespace

TEST(Sections, LinkLimitCountsRealLinksOnly) {
    Section full = sectionWith(50, 10);
    EXPECT_EQ(realLinkCount(full), 50);
    EXPECT_EQ(dividerCount(full), 10u);
    EXPECT_FALSE(canAddLink(full));
    // Here 49 links and 30 dividers make 79 items, yet one more link fits. A limit based on the
    // item count would fail this check.
    EXPECT_TRUE(canAddLink(sectionWith(49, 30)));
    EXPECT_EQ(texts::linkCounter(full), "L= 50 D= 10 MaxL= 50");
    // An item named "-" with a real link is a link, not a divider.
    Section s = sectionWith(0, 0);
    s.items.push_back({"-", "/x", true});
    EXPECT_EQ(realLinkCount(s), 1);
}

TEST(Sections, SectionLimitAndCounter) {
    SectionList l;
    // Stops one short of the limit, so the 45th section is still allowed and the check turns false
    // only once it has been added.
    for (int i = 0; i < 44; ++i)
        l.sections.push_back({"s" + std::to_string(i), SectionType::Files, true, {}});
    EXPECT_TRUE(canAddSection(l));
    l.sections.push_back({"last", SectionType::Files, true, {}});
    EXPECT_FALSE(canAddSection(l));
    EXPECT_EQ(texts::sectionCounter(l.sections.size()), "S=45  Max S=45");
}

TEST(Sections, FindSectionIgnoresCase) {
    SectionList l = listOf({"Work", "Музыка"});
    // Indexes are zero-based, so a hit at 0 must stay distinct from the empty result expected for
    // "Play".
    EXPECT_EQ(findSection(l, "WORK"), 0u);
    // Needs case folding beyond ASCII; lowering only A to Z would miss this name.
    EXPECT_EQ(findSection(l, "МУЗЫКА"), 1u);
    EXPECT_FALSE(findSection(l, "Play"));
}

// A link is the same only where the world ignores letter case: a web address's scheme and host
// and an e-mail domain. Paths and queries are another file or page in another case.
TEST(Sections, FindLinkIgnoresCaseOnlyInSchemesHostsAndDomains) {
    struct Case {
        const char* held;
        const char* asked;
        bool same;
    } const cases[] = {
        {"https://www.youtube.com/watch?v=AbCdEf", "https://www.youtube.com/watch?v=AbCdEf", true},
        {"https://www.youtube.com/watch?v=AbCdEf", "https://www.youtube.com/watch?v=abcdef", false},
        {"https://www.youtube.com/watch?v=AbCdEf", "HTTPS://WWW.YouTube.COM/watch?v=AbCdEf", true},
        {"http://Example.org:8080/Path", "http://example.org:8080/Path", true},
        {"http://example.org/Path", "http://example.org/path", false},
        {"www.Example.org/Docs", "WWW.example.ORG/Docs", true},
        {"www.example.org/Docs", "www.example.org/docs", false},
        {"anna@Example.ORG", "anna@example.org", true},
        {"anna@example.org", "Anna@example.org", false},
        {"MAILTO:anna@Example.org?subject=Hi", "mailto:anna@example.org?subject=Hi", true},
        {"mailto:anna@example.org?subject=Hi", "mailto:anna@example.org?subject=hi", false},
        {"/Home/A.txt", "/home/a.txt", false},
        {"/home/a.txt", "/home/a.txt", true},
        {"/Музыка/a.mp3", "/музыка/a.mp3", false},
        {"file:///Home/A.txt", "file:///home/a.txt", false},
    };
    for (const Case& c : cases) {
        Section s = sectionWith(0, 0);
        // The divider in front means the search has to step over a non-link item before it reaches
        // the candidate.
        s.items = {makeDivider(), {"a", c.held, true}};
        EXPECT_EQ(findLink(s, c.asked).has_value(), c.same) << c.held << " / " << c.asked;
        // The direct comparison must agree with the search for the same pair, so a change to one
        // rule has to reach both.
        EXPECT_EQ(sameLink(c.asked, c.held), c.same) << c.held << " / " << c.asked;
    }
    Section s = sectionWith(0, 0);
    s.items = {makeDivider(), {"a", "/home/a.txt", true}, {"b", "/home/a.txt", true}};
    // Items 1 and 2 hold the same link. Passing 1 makes the search pass over the item at that
    // index and report the duplicate at 2.
    EXPECT_EQ(findLink(s, "/home/a.txt", 1), 2u);
    EXPECT_FALSE(findLink(s, "-")); // dividers are never found
}

TEST(Sections, TypesLiteralsCaptionsAndImages) {
    struct Row {
        SectionType type;
        const char* literal;
        const char* caption;
        int included, excluded;
    };
    // The image number for an excluded section is the included one plus 4, as with Files at 3 and
    // 7. Undetermined has an empty literal and caption but still has images.
    const Row rows[] = {{SectionType::Undetermined, "", "", 2, 6},
                        {SectionType::Files, "files", "Files", 3, 7},
                        {SectionType::Folder, "folder", "Folder", 4, 8},
                        {SectionType::Websites, "websites", "Websites", 5, 9},
                        {SectionType::Email, "e-mail", "E-Mail", 6, 10}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.literal);
        EXPECT_EQ(typeLiteral(r.type), r.literal);
        EXPECT_EQ(typeCaption(r.type), r.caption);
        EXPECT_EQ(sectionImageIndex(r.type, true), r.included);
        EXPECT_EQ(sectionImageIndex(r.type, false), r.excluded);
    }
    EXPECT_EQ(typeFromLiteral("WebSites"), SectionType::Websites);
    EXPECT_EQ(typeFromLiteral("E-MAIL"), SectionType::Email);
    // An unknown word falls back to Undetermined.
    EXPECT_EQ(typeFromLiteral("links"), SectionType::Undetermined);
}

TEST(Sections, PresentTypesIgnoresUndetermined) {
    SectionList l;
    l.sections = {{"a", SectionType::Undetermined, true, {}},
                  {"b", SectionType::Websites, false, {}},
                  {"c", SectionType::Websites, true, {}}};
    // Two Websites sections fill a single slot, and a type that is absent leaves its slot as an
    // empty string.
    EXPECT_EQ(presentTypes(l), (SectionTypeCaptions{"", "", "Websites", ""}));
    // E-Mail is added before Files, yet Files lands in the first slot: the type decides the place,
    // not the order in the list.
    l.sections.push_back({"d", SectionType::Email, true, {}});
    l.sections.push_back({"e", SectionType::Files, true, {}});
    EXPECT_EQ(presentTypes(l), (SectionTypeCaptions{"Files", "", "Websites", "E-Mail"}));
}

TEST(Sections, LongReadNamesAreCut) {
    // The dots come on top of the 30 kept characters, so a cut name is 33 long.
    EXPECT_EQ(cutSectionName(std::string(31, 'x')), std::string(30, 'x') + "...");
    EXPECT_EQ(cutSectionName(std::string(30, 'x')), std::string(30, 'x'));
    // Characters, not bytes: 31 Cyrillic letters are cut to 30 whole letters.
    std::string cyr;
    for (int i = 0; i < 31; ++i)
        cyr += "ж";
    // Each of these letters takes two bytes in UTF-8, so 60 bytes are 30 letters. Cutting at 30
    // bytes would keep only 15.
    EXPECT_EQ(cutSectionName(cyr), cyr.substr(0, 60) + "...");
}

TEST(Sections, CheckSectionNameTable) {
    SectionList l = listOf({"Work", "Play"});
    // The renaming field holds the zero-based index of the section being renamed and is empty when
    // adding. The expected position counts from 1, with 0 meaning no clash, so "PLAY" at index 1
    // reports 2.
    struct Row {
        const char* entered;
        std::optional<std::size_t> renaming;
        NameProblem problem;
        const char* name;
        std::size_t position;
    };
    // Outer spaces are trimmed before the name is judged, but a lone line break counts as blank
    // and comes back unchanged. Thirty characters pass; 31 are refused and returned whole, not
    // shortened as names that are read in are.
    const Row rows[] = {
        {"  News  ", {}, NameProblem::None, "News", 0},
        {"   ", {}, NameProblem::Blank, "", 0},
        {"\r\n", {}, NameProblem::Blank, "\r\n", 0},
        {"work", {}, NameProblem::Exists, "work", 1},
        {"PLAY", {}, NameProblem::Exists, "PLAY", 2},
        {"WORK", 0, NameProblem::None, "WORK", 0}, // renaming a section to itself in other case
        {"123456789012345678901234567890",
         {},
         NameProblem::None,
         "123456789012345678901234567890",
         0},
        {"1234567890123456789012345678901",
         {},
         NameProblem::TooLong,
         "1234567890123456789012345678901",
         0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entered);
        NameCheck c = checkSectionName(l, r.entered, r.renaming);
        EXPECT_EQ(c.problem, r.problem);
        EXPECT_EQ(c.name, r.name);
        EXPECT_EQ(c.existingPosition, r.position);
    }
}

TEST(Sections, FailureTexts) {
    EXPECT_EQ(texts::limitSections(), "Limit !");
    // The position is printed as passed, so callers supply the one-based number that the name
    // check reports.
    EXPECT_EQ(texts::sectionExistsOnAdd("Work", 3), "Section Work exists! # 3");
    EXPECT_EQ(texts::linksLimit(), "Links limit ! Max= 50");
    EXPECT_EQ(texts::emptyLinkCounter(), "L= 0 D= 0 MaxL= 50");
    EXPECT_EQ(texts::sectionExistsOnRename("Work"), "Section [Work] exists! Rename.");
    EXPECT_EQ(texts::sectionNameTooLong("abc"), "Length [abc]  >  30 chars.  Rename.");
    EXPECT_EQ(texts::sectionNameNotPossible(), "Not possible name! Rename.");
}

} // namespace sections_test
} // namespace
