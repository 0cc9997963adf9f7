/*
 * Checks the section model in memory: the limits of 50 links and 45 sections, lookups that ignore
 * case, the mapping of types to literals, captions and image indexes, and the checking and cutting
 * of names. Two helpers build the sections and lists that the tests start from, and the tests
 * share no state. Limits are tried on both sides, such as 49 and 50 links or names of 30 and 31
 * characters. Expected texts are exact, down to their double spaces.
 */
#include "core/model/sections.h"

#include <gtest/gtest.h>

using namespace varnimo::model;

namespace {
// Links come first, named n0, n1 and so on, and the dividers follow. Both go into the same items
// list, so its size is the sum of the two counts.
Section sectionWith(std::size_t links, std::size_t dividers) {
    Section s{"S", SectionType::Files, true, {}};
    for (std::size_t i = 0; i < links; ++i)
        s.items.push_back({"n" + std::to_string(i), "/l" + std::to_string(i), true});
    for (std::size_t i = 0; i < dividers; ++i)
        s.items.push_back(makeDivider());
    return s;
}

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
    // This section holds 79 items but just 49 links, so one more link fits: dividers take nothing
    // from the 50.
    EXPECT_TRUE(canAddLink(sectionWith(49, 30)));
    EXPECT_EQ(texts::linkCounter(full), "L= 50 D= 10 MaxL= 50");
    // An item named "-" with a real link is a link, not a divider.
    Section s = sectionWith(0, 0);
    s.items.push_back({"-", "/x", true});
    EXPECT_EQ(realLinkCount(s), 1);
}

TEST(Sections, SectionLimitAndCounter) {
    SectionList l;
    for (int i = 0; i < 44; ++i)
        l.sections.push_back({"s" + std::to_string(i), SectionType::Files, true, {}});
    // With 44 sections a 45th may still be added. Once it is in, the same question must be
    // answered with no.
    EXPECT_TRUE(canAddSection(l));
    l.sections.push_back({"last", SectionType::Files, true, {}});
    EXPECT_FALSE(canAddSection(l));
    EXPECT_EQ(texts::sectionCounter(l.sections.size()), "S=45  Max S=45");
}

TEST(Sections, FindSectionAndFindLinkIgnoreCase) {
    SectionList l = listOf({"Work", "Музыка"});
    // Index 0 is a real hit, so callers must tell it apart from a miss, which tests false as with
    // "Play" below.
    EXPECT_EQ(findSection(l, "WORK"), 0u);
    // Folding ASCII letters alone would miss this name.
    EXPECT_EQ(findSection(l, "МУЗЫКА"), 1u);
    EXPECT_FALSE(findSection(l, "Play"));

    Section s = sectionWith(0, 0);
    s.items = {makeDivider(), {"a", "/Home/A.txt", true}, {"b", "/home/a.TXT", true}};
    EXPECT_EQ(findLink(s, "/HOME/a.txt"), 1u);
    // The search goes on after the given index: item 1 matches as well, yet the result is 2.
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
    // In each row the excluded index is the included one plus 4, for example 4 and 8 for Folder.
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
    // An unknown literal gives Undetermined instead of an error.
    EXPECT_EQ(typeFromLiteral("links"), SectionType::Undetermined);
}

TEST(Sections, PresentTypesIgnoresUndetermined) {
    SectionList l;
    l.sections = {{"a", SectionType::Undetermined, true, {}},
                  {"b", SectionType::Websites, false, {}},
                  {"c", SectionType::Websites, true, {}}};
    // The slots stand in the order Files, Folder, Websites, E-Mail, and a type without a section
    // leaves its slot empty. Two Websites sections fill one slot.
    EXPECT_EQ(presentTypes(l), (SectionTypeCaptions{"", "", "Websites", ""}));
    l.sections.push_back({"d", SectionType::Email, true, {}});
    l.sections.push_back({"e", SectionType::Files, true, {}});
    // Email was added before Files, yet the slot order stays the same.
    EXPECT_EQ(presentTypes(l), (SectionTypeCaptions{"Files", "", "Websites", "E-Mail"}));
}

TEST(Sections, LongReadNamesAreCut) {
    EXPECT_EQ(cutSectionName(std::string(31, 'x')), std::string(30, 'x') + "...");
    EXPECT_EQ(cutSectionName(std::string(30, 'x')), std::string(30, 'x'));
    // Characters, not bytes: 31 Cyrillic letters are cut to 30 whole letters.
    std::string cyr;
    for (int i = 0; i < 31; ++i)
        cyr += "ж";
    // This letter takes two bytes in UTF-8, so 30 letters are the first 60 bytes.
    EXPECT_EQ(cutSectionName(cyr), cyr.substr(0, 60) + "...");
}

TEST(Sections, CheckSectionNameTable) {
    SectionList l = listOf({"Work", "Play"});
    // The field renaming is the zero-based index of the section being renamed, empty when adding.
    // The field position counts from one, and 0 means that no other section has the name.
    struct Row {
        const char* entered;
        std::optional<std::size_t> renaming;
        NameProblem problem;
        const char* name;
        std::size_t position;
    };
    // Surrounding spaces are gone from the returned name. A lone line break is blank too but comes
    // back unchanged, and a name that is too long comes back whole.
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
        // Names the failing row, since the rows share the same three checks.
        SCOPED_TRACE(r.entered);
        NameCheck c = checkSectionName(l, r.entered, r.renaming);
        EXPECT_EQ(c.problem, r.problem);
        EXPECT_EQ(c.name, r.name);
        EXPECT_EQ(c.existingPosition, r.position);
    }
}

TEST(Sections, FailureTexts) {
    EXPECT_EQ(texts::limitSections(), "Limit !");
    // The number is printed as given, which suits the one-based existingPosition from
    // checkSectionName.
    EXPECT_EQ(texts::sectionExistsOnAdd("Work", 3), "Section Work exists! # 3");
    EXPECT_EQ(texts::linksLimit(), "Links limit ! Max= 50");
    EXPECT_EQ(texts::emptyLinkCounter(), "L= 0 D= 0 MaxL= 50");
    EXPECT_EQ(texts::sectionExistsOnRename("Work"), "Section [Work] exists! Rename.");
    EXPECT_EQ(texts::sectionNameTooLong("abc"), "Length [abc]  >  30 chars.  Rename.");
    EXPECT_EQ(texts::sectionNameNotPossible(), "Not possible name! Rename.");
}
