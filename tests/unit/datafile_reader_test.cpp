#include "core/format/datafile_reader.h"

#include "core/format/datafile_writer.h"
#include "core/model/marks.h"
#include "core/text/text_encoding.h"
#include "datafile_fixtures.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

namespace {
namespace datafile_reader_test {

using namespace varnimo;
using format::ReadReport;
using model::LinkItem;
using model::Section;
using model::SectionType;

namespace {

// A section as the writer lays it out, with the header and type marker given.
std::string sectionText(const std::string& header, const std::string& type,
                        const std::string& body) {
    return "<a_section>\r\n" + header + "\r\n<!--(" + type + ")-->\r\n" + body;
}

std::string entry(const std::string& link, const std::string& name) {
    return "<br>\r\n<a href=\"" + link + "\">" + name + "</a>\r\n";
}

class DatafileReader : public ::testing::Test {
protected:
    ReadReport read(std::string_view bytes) {
        format::ReadEvents events;
        events.status = [this](const std::string& s) { m_statuses.push_back(s); };
        events.progress = [this](int done, int total) { m_progress.emplace_back(done, total); };
        return format::readDatafileText(bytes, m_list, events);
    }

    // The only section read from a page holding just the given section text.
    const Section& onlySection(const std::string& text) {
        EXPECT_TRUE(read("<HTML>\r\n" + text).overLimit.empty());
        EXPECT_EQ(m_list.sections.size(), 1u);
        if (m_list.sections.empty())
            m_list.sections.emplace_back();
        return m_list.sections[0];
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& s : m_fake.dialogs.shown) {
            EXPECT_EQ(s.kind, "ShowErrorAt");
            out.push_back(s.text);
        }
        return out;
    }

    fakes::FakeServices m_fake;
    model::SectionList m_list;
    std::vector<std::string> m_statuses;
    std::vector<std::pair<int, int>> m_progress;
};

} // namespace

TEST_F(DatafileReader, ReadsTheExamplePage) {
    const std::string page = datafile_fixtures::testData("links.html");
    ASSERT_FALSE(page.empty());
    ASSERT_TRUE(format::isDatafileText(page));
    m_list.sections.push_back({"stale", SectionType::Files, true, {}});

    EXPECT_TRUE(read(page).overLimit.empty());
    EXPECT_EQ(m_list, datafile_fixtures::linksExampleModel());
    EXPECT_TRUE(m_fake.dialogs.shown.empty());
    EXPECT_EQ(m_statuses, (std::vector<std::string>{"Preparing the file to reading...",
                                                    "Create sections...", "Add links ..."}));
    // after preparing and after the section pass
    EXPECT_EQ(m_progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
}

TEST_F(DatafileReader, MarkersInCapitalsReadLikeTheOriginal) {
    std::string page = datafile_fixtures::testData("links.html");
    for (auto [from, to] : {std::pair{"<a_section>", "<A_Section>"},
                            std::pair{"<a href=\"", "<A HREF=\""}, std::pair{"</a>", "</A>"},
                            std::pair{"(files)", "(FILES)"}, std::pair{"(folder)", "(Folder)"}})
        for (auto at = page.find(from); at != std::string::npos; at = page.find(from, at))
            page.replace(at, std::string_view(from).size(), to);
    EXPECT_TRUE(read(page).overLimit.empty());
    EXPECT_EQ(m_list, datafile_fixtures::linksExampleModel());

    const Section& mail = onlySection(
        sectionText("Mail", "E-MAIL",
                    entry("MailTo:ann@example.org", "Ann") + entry("bob@example.org", "Bob")));
    EXPECT_EQ(mail.type, SectionType::Email);
    EXPECT_EQ(mail.items, (std::vector<LinkItem>{{"Ann", "ann@example.org", true},
                                                 {"Bob", "bob@example.org", true}}));
}

TEST_F(DatafileReader, TypeMarkers) {
    struct Case {
        std::string text;
        SectionType type;
        std::string name;
    };
    const std::vector<Case> cases = {
        {sectionText("A", "websites", ""), SectionType::Websites, "A"},
        {sectionText("A", "Folder", ""), SectionType::Folder, "A"},
        {sectionText("A", " files", ""), SectionType::Undetermined, "A"},
        {sectionText("A", "", ""), SectionType::Undetermined, "A"},
        // A blank after "<!--" hides the marker: no header, no type.
        {"<a_section>\r\nA\r\n<!-- (files)-->\r\n<br><br>\r\n", SectionType::Undetermined, ""},
        // The marker is looked for from the second character after the tag on.
        {"<a_section><!--(files)-->\r\n", SectionType::Undetermined, ""},
        // Without ")-->" the type runs to the last character but one of the page.
        {"<a_section>\r\nA\r\n<!--(files", SectionType::Files, "A"},
        {"<a_section>\r\nA\r\n<!--(files\r\n<br>", SectionType::Undetermined, "A"},
        // ")-->" before the marker gives an empty type.
        {"<a_section>\r\n)-->A\r\n<!--(files)-->", SectionType::Undetermined, ")-->A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Section& s = onlySection(c.text);
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(s.name, c.name);
    }
}

TEST_F(DatafileReader, SectionNamesFromHeaders) {
    struct Case {
        std::string header;
        std::string name;
        bool included;
    };
    const std::vector<Case> cases = {
        {"  <B><Font Size=\"4\">Tools</Font> </B> \r\n<br><br>", "Tools", true},
        {"\t\x01 My\r\n links \x02", "My links", true},
        {"<!--\r\n<B>Archive</B>\r\n-->\r\n<!--<br><br>-->", "Archive", false},
        // Without "-->" the excluded header ends before its last character.
        {"<!--Archive", "Archiv", false},
        {"<!--Архив", "Архи", false},
        {"<!--Archive\r\n", "Archive", false},
        {"--> x <!-- y", "", false},
        // A '>' without a '<' before it stays; a '<' without a later '>' ends the name.
        {"A > B", "A > B", true},
        {"Tools <i unclosed", "Tools", true},
        {"<<b>>b", ">b", true},
        {"a\"b=c", "a\"b=c", true},
        {"Ab\xE2\x80\x94\xD0\xAF", "Ab\xE2\x80\x94\xD0\xAF", true},
        {std::string(40, 'n'), std::string(30, 'n') + "...", true},
        {std::string(30, 'n'), std::string(30, 'n'), true},
        // 31 Cyrillic letters are 31 characters, cut after the 30th.
        {[] {
             std::string s;
             for (int i = 0; i < 31; ++i)
                 s += "\xD0\xAF";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 30; ++i)
                 s += "\xD0\xAF";
             return s + "...";
         }(),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // The header runs up to the type marker.
        const Section& s = onlySection("<a_section>\r\n" + c.header + "<!--(files)-->\r\n");
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.included, c.included);
    }
}

TEST_F(DatafileReader, LinkEntries) {
    struct Case {
        std::string body;
        std::vector<LinkItem> items;
    };
    const std::vector<Case> cases = {
        {entry("C:\\My Files\\a.txt", "A file"), {{"A file", "C:\\My Files\\a.txt", true}}},
        // Wrapped by an editor: the line break and the indentation go.
        {"<a href=\"C:\\Program\r\n        Files\\app.exe\">App\r\n name</a>",
         {{"App name", "C:\\ProgramFiles\\app.exe", true}}},
        {"<a href=\"/x\nline\">N</a>", {{"N", "/xline", true}}},
        // Without "\">" the text is kept as the link and, without a '>', as the name.
        {"<a href=\"x</a><a href=\"</a>", {{"x", "x", true}}},
        {"<a href=\"xy</a> <a href=\"abc</a>", {{"xy", "xy", true}, {"abc", "abc", true}}},
        {"<a href=\"Яab</a>", {{"Яab", "Яab", true}}},
        {"<a href=\"x\">\">y</a>", {{"\">y", "x", true}}},
        // Anchors of other forms are no entries; a "</a>" before "<a href=" is passed over.
        {"<a href  =\"#z1\">Index</a><a name=\"#z1\">T</a></a><a href=\"l\">n</a>",
         {{"n", "l", true}}},
        {"<a href=\"/a\">open", {{"open", "/a", true}}},
        // mailto: stays in a section that is not of type e-mail.
        {entry("mailto:a@b.c", "Mail"), {{"Mail", "mailto:a@b.c", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(onlySection(sectionText("S", "files", c.body)).items, c.items);
    }
}

// Links as people write them by hand, read as a browser would follow them.
TEST_F(DatafileReader, HandWrittenLinks) {
    struct Case {
        std::string body;
        std::vector<LinkItem> items;
    };
    const LinkItem site{"Site", "https://a.org/x", true};
    const std::vector<Case> cases = {
        {"<A HREF=\"https://a.org/x\">Site</A>", {site}},
        {"<a class=\"ext\" href=\"https://a.org/x\">Site</a>", {site}},
        {"<a href = \"https://a.org/x\">Site</a>", {site}},
        {"<a  href=\"https://a.org/x\">Site</a>", {site}},
        {"<a href='https://a.org/x'>Site</a>", {site}},
        {"<a href=https://a.org/x>Site</a>", {site}},
        {"<a href=\"https://a.org/x\" target=\"_blank\">Site</a>", {site}},
        {"<A TARGET=_blank\r\n   HREF=\"https://a.org/x\" rel=noopener>Site</A>", {site}},
        {"<a href=\"https://a.org/?a=1&amp;b=2\">R &amp; D &#8226; &eacute;&#x41;</a>",
         {{"R & D \xE2\x80\xA2 \xC3\xA9"
           "A",
           "https://a.org/?a=1&b=2", true}}},
        // A web address keeps its escapes; a file URL becomes the path it names.
        {"<a href=\"https://a.org/My%20Page\">P</a>", {{"P", "https://a.org/My%20Page", true}}},
        {"<a href=\"file:///home/ann/My%20Docs/plan.txt\">Plan</a>",
         {{"Plan", "/home/ann/My Docs/plan.txt", true}}},
        {"<a href=\"https://a.org/x\"><b>Si</b>te<img src=\"i.png\"></a>", {site}},
        {"<a href=\"https://a.org/x\">\r\n    Site\r\n  </a>", {site}},
        // A name that only looks like markup keeps it; an unknown reference stays.
        {"<a href=\"/a\">a < b &copy=2 &bogus;</a>", {{"a < b &copy=2 &bogus;", "/a", true}}},
        // A quote in the page's own form that no tag explains stays part of the link.
        {"<a href=\"/tmp/a\"b\">N</a>", {{"N", "/tmp/a\"b", true}}},
        {"<a href='/say \"hi\"'>N</a>", {{"N", "/say %22hi%22", true}}},
        // Links within the page, anchors without a link and links in a comment are no links.
        {"<a href = \"#top\">Top</a><a name=x>Mark</a><a href=/b>B</a>", {{"B", "/b", true}}},
        {"<!-- old: <a href=\"/old\">Old</a> --><a href=\"/new\">New</a>", {{"New", "/new", true}}},
        {"<!-- <A HREF='/old'>Old</A> -->\r\n<a href=/new>New</a>", {{"New", "/new", true}}},
        // An unclosed comment hides nothing.
        {"<!-- note <a href=\"/kept\">Kept</a>", {{"Kept", "/kept", true}}},
        // The page's own comment form around a hand-written anchor still excludes it.
        {"<!--<a target=_blank href=\"/x\">X</a>-->", {{"X", "/x", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(onlySection(sectionText("S", "websites", c.body)).items, c.items);
    }
    // In an e-mail section a hand-written mailto: in capitals is dropped like the own form.
    EXPECT_EQ(
        onlySection(sectionText("M", "e-mail", "<a class=m href='MAILTO:ann@x.org'>Ann</a>")).items,
        (std::vector<LinkItem>{{"Ann", "ann@x.org", true}}));
}

// A page edited by hand with a fault: every link is kept whole, and the finding names its line.
TEST_F(DatafileReader, FaultsAreReportedWithTheirLines) {
    struct Case {
        std::string body; // from the page's fifth line
        std::vector<LinkItem> items;
        std::vector<std::string> findings;
    };
    const std::vector<Case> cases = {
        {entry("/1", "One") + "<br>\r\n<a href=\"/2\">Two\r\n" + entry("/3", "Three"),
         {{"One", "/1", true}, {"Two", "/2", true}, {"Three", "/3", true}},
         {"Line 8: the link \"Two\" has no </a>: it was read up to the next link"}},
        {"<br>\r\n<a href=\"/1\">One\r\n<br>\r\n<a class=x href=\"/2\">Two</a>\r\n",
         {{"One", "/1", true}, {"Two", "/2", true}},
         {"Line 6: the link \"One\" has no </a>: it was read up to the next link"}},
        {"<a href=\"/x/y.txt>Name</a>\r\n<a href=\"/z</a>\r\n",
         {{"Name", "/x/y.txt", true}, {"/z", "/z", true}},
         {"Line 5: the link \"Name\" has no \">: its text was kept as its link",
          "Line 6: the link \"/z\" has no \">: its text was kept as its link"}},
        {"\r\n<a href=\"</a>" + entry("/k", "k"),
         {{"k", "/k", true}},
         {"Line 6: an empty link was left out"}},
        // The last link of a section runs to the section's end.
        {entry("/1", "One") + "<!--<a href=\"/2\">Two\r\n",
         {{"One", "/1", true}, {"Two", "/2", false}},
         {"Line 7: the link \"Two\" has no </a>: it was read up to the next link"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const ReadReport report = read("<HTML>\r\n" + sectionText("S", "files", c.body) +
                                       sectionText("T", "files", entry("/t", "t")));
        ASSERT_EQ(m_list.sections.size(), 2u);
        EXPECT_EQ(m_list.sections[0].items, c.items);
        EXPECT_EQ(m_list.sections[1].items, (std::vector<LinkItem>{{"t", "/t", true}}));
        std::vector<std::string> texts;
        for (const format::ReadFinding& f : report.findings)
            texts.push_back(format::findingText(f));
        EXPECT_EQ(texts, c.findings);
        EXPECT_EQ(report.findingCount, c.findings.size());
    }
    // A misspelt type; the program's own "()" is none.
    const ReadReport typo = read("<HTML>\r\n" + sectionText("Docs", "flies", entry("/d", "d")) +
                                 sectionText("Odd", "", entry("/o", "o")));
    ASSERT_EQ(m_list.sections.size(), 2u);
    EXPECT_EQ(m_list.sections[0].type, SectionType::Undetermined);
    ASSERT_EQ(typo.findings.size(), 1u);
    EXPECT_EQ(format::findingText(typo.findings[0]),
              "Line 2: the section \"Docs\" has the unknown type \"flies\": it was read as a "
              "section of no type");
    // Many faults are counted, the first few kept.
    std::string body;
    for (int i = 0; i < 1000; ++i)
        body += "<a href=\"</a>\r\n";
    const ReadReport many = read(sectionText("S", "files", body));
    EXPECT_EQ(many.findingCount, 1000u);
    EXPECT_EQ(many.findings.size(), format::kMaxFindings);
    EXPECT_EQ(many.findings.back().line, format::kMaxFindings + 3);
}

TEST_F(DatafileReader, EmailEntriesLoseTheirPrefix) {
    const Section& s = onlySection(
        sectionText("Mail", "e-mail",
                    entry("mailto:ann@example.org", "Ann") + entry("bob@example.org", "Bob") +
                        "<!--<a href=\"mailto:old@example.org\">Old</a>-->\r\n" +
                        // Seven characters go wherever "mailto:" is.
                        entry("x mailto:", "X") + entry("Яя mailto:", "Y")));
    EXPECT_EQ(s.items, (std::vector<LinkItem>{{"Ann", "ann@example.org", true},
                                              {"Bob", "bob@example.org", true},
                                              {"Old", "old@example.org", false},
                                              {"X", "o:", true},
                                              {"Y", "to:", true}}));
}

TEST_F(DatafileReader, IncludeFlagsOfEntries) {
    struct Case {
        bool sectionIncluded;
        std::string body;
        std::vector<bool> flags;
    };
    const std::vector<Case> cases = {
        {true, "<!--<a href=\"a\">A</a>-->", {false}},
        {true, "<!--<a href=\"a\">A</a>", {true}},
        {true, "<a href=\"a\">A</a>-->", {true}},
        {true, "<!--0<a href=\"a\">A</a>-->", {true}},
        {false, "<!--0<a href=\"a\">A</a>-->", {false}},
        {false, "<!--1<a href=\"a\">A</a>-->", {true}},
        {false, "<!--<a href=\"a\">A</a>-->", {true}},
        {false, "<a href=\"a\">A</a>", {true}},
        // Only what remains after the previous "</a>" and one more character is looked at,
        // unless that character begins the next tag.
        {true, "<a href=\"a\">A</a>x<!--<a href=\"b\">B</a>-->", {true, false}},
        {true, "<a href=\"a\">A</a><!--<a href=\"b\">B</a>-->", {true, false}},
        {true, "<a href=\"a\">A</a><a href=\"b\">B</a>", {true, true}},
        // An "a>-->" earlier in the remaining text than the pattern's end.
        {true, "<br>a>-->\r\n<!--<a href=\"b\">B</a>-->", {true}},
        // The pattern's first occurrence comes after the entry.
        {true, "<br>-<a href=\"b\">B</a>--> <!--<a href=\"c\">C</a>-->", {true, false}},
        // The character before "<a href=" lies outside the remaining text, so it never matches.
        {false, "<a href=\"a\">A</a>0<a href=\"b\"><!--0<a</a>-->", {true, true}},
        {false, "<a href=\"a\">A</a>-0<a href=\"b\"><!--0<a</a>-->", {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string header = c.sectionIncluded ? "S" : "<!--S-->";
        const Section& s = onlySection(sectionText(header, "files", c.body));
        ASSERT_EQ(s.included, c.sectionIncluded);
        std::vector<bool> flags;
        for (const LinkItem& item : s.items)
            flags.push_back(item.included);
        EXPECT_EQ(flags, c.flags);
    }
}

TEST_F(DatafileReader, WindowsCodePagePageReadsAsUtf8) {
    // Written on Windows in Windows-1251: Cyrillic names and paths, a bullet mark (byte 95) and
    // letters from the code page's upper half (A8 "Ё", B9 "№").
    const std::string page =
        "<HTML>\r\n<META content=\"text/html; charset=windows-1251\" http-equiv=Content-Type>\r\n"
        "<META NAME=\"Data\" CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n" +
        sectionText("\xD1\xF1\xFB\xEB\xEA\xE8", "files",
                    entry("C:\\\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xFB\\\xEF\xEB\xE0\xED.txt",
                          "\xC1\xEB\xEE\xEA\xED\xEE\xF2") +
                        entry("/mail", "\x95\xCF\xEE\xF7\xF2\xE0")) +
        sectionText("<!--\xC0\xF0\xF5\xE8\xE2 \xB9 2-->", "folder",
                    "<!--0<a href=\"/\xA8\">\xA8\xEB\xEA\xE0</a>-->\r\n");
    EXPECT_TRUE(format::isDatafileText(page));

    EXPECT_TRUE(read(page).overLimit.empty());
    const model::SectionList expected{
        {{"Ссылки",
          SectionType::Files,
          true,
          {{"Блокнот", "C:\\Документы\\план.txt", true}, {"•Почта", "/mail", true}}},
         {"Архив № 2", SectionType::Folder, false, {{"Ёлка", "/Ё", false}}}},
        0};
    EXPECT_EQ(m_list, expected);
    const model::MarkCheck mark =
        model::hasMark(m_list.sections[0].items[1].name, "•", model::MarkInsert::Frontal);
    EXPECT_TRUE(mark.marked);
    EXPECT_EQ(mark.name, "Почта");

    // Written back, the page is UTF-8 throughout, says so, and reads back the same.
    const std::string written = format::buildDatafilePage(m_list, "links.html", "links.files", {});
    EXPECT_TRUE(text::isValidUtf8(written));
    EXPECT_NE(written.find("charset=utf-8\""), std::string::npos);
    model::SectionList again;
    ASSERT_TRUE(format::readDatafileText(written, again).overLimit.empty());
    EXPECT_EQ(again, m_list);
}

TEST_F(DatafileReader, SectionTextEndsAtAnyFormOfTheTag) {
    // "<a_sectionX" ends the first section's links but starts no section.
    read(sectionText("A", "files", entry("/x", "x") + "<a_sectionX>\r\n" + entry("/z", "z")));
    ASSERT_EQ(m_list.sections.size(), 1u);
    EXPECT_EQ(m_list.sections[0].items, (std::vector<LinkItem>{{"x", "/x", true}}));

    // The open form is recognised only in lower case.
    read(sectionText("A", "files", entry("/x", "x") + "<A_SECTIONX>\r\n" + entry("/z", "z")));
    ASSERT_EQ(m_list.sections.size(), 1u);
    EXPECT_EQ(m_list.sections[0].items.size(), 2u);

    // Text before the first tag is no part of any section.
    EXPECT_TRUE(read(entry("/before", "b") + sectionText("B", "folder", entry("/y", "y")))
                    .overLimit.empty());
    ASSERT_EQ(m_list.sections.size(), 1u);
    EXPECT_EQ(m_list.sections[0].items, (std::vector<LinkItem>{{"y", "/y", true}}));
}

TEST_F(DatafileReader, PagesWithoutSections) {
    const std::string binary("\0\xFF\r\n<a href=\"x\">y</a>", 21);
    for (std::string_view page :
         {std::string_view(), std::string_view("<a_sectio><a href"), std::string_view(binary)}) {
        m_list.sections.push_back({"old", SectionType::Files, true, {}});
        m_list.currentIndex = 0;
        EXPECT_TRUE(read(page).overLimit.empty());
        EXPECT_TRUE(m_list.sections.empty());
        EXPECT_FALSE(m_list.currentIndex);
    }
    EXPECT_TRUE(m_fake.dialogs.shown.empty());
}

TEST_F(DatafileReader, SectionLimit) {
    std::string page;
    for (int i = 1; i <= 45; ++i)
        page += sectionText("S" + std::to_string(i), "files", entry("/l", "l"));
    EXPECT_TRUE(read(page).overLimit.empty());
    EXPECT_EQ(m_list.sections.size(), 45u);
    EXPECT_EQ(m_list.sections[44].name, "S45");
    EXPECT_TRUE(m_fake.dialogs.shown.empty());

    // The sections after the 45th are left out; their links are kept aside, with their names.
    page += sectionText("S46", "files", entry("/a", "a") + entry("-", "-") + entry("/b", "b"));
    page += sectionText("S47", "folder", "");
    const ReadReport report = read(page);
    ASSERT_EQ(m_list.sections.size(), 45u);
    EXPECT_EQ(m_list.sections[44].name, "S45");
    EXPECT_EQ(m_list.currentIndex, 0u);
    ASSERT_EQ(report.overLimit.size(), 2u);
    EXPECT_EQ(report.overLimit[0].sectionName, "S46");
    EXPECT_TRUE(report.overLimit[0].sectionOverLimit);
    EXPECT_EQ(report.overLimit[0].items,
              (std::vector<LinkItem>{{"a", "/a", true}, model::makeDivider(), {"b", "/b", true}}));
    EXPECT_EQ(report.overLimit[1].sectionName, "S47");
    EXPECT_TRUE(report.overLimit[1].items.empty());
    // The reader shows nothing itself: the caller says where the links went.
    EXPECT_TRUE(m_fake.dialogs.shown.empty());
    EXPECT_EQ(report.findingCount, 0u);
}

TEST_F(DatafileReader, LinkLimitPerSection) {
    struct Case {
        std::string pattern; // 'l' a link, '-' a divider
        std::size_t kept;
        bool message;
    };
    const std::vector<Case> cases = {
        {std::string(30, 'l') + "-" + std::string(25, 'l') + "-", 51, true},
        {std::string(50, 'l'), 50, false},
        {std::string(50, 'l') + "-", 50, true},
        {"--" + std::string(50, 'l') + "---", 52, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        m_fake.dialogs.shown.clear();
        std::string body;
        for (std::size_t i = 0; i < c.pattern.size(); ++i)
            body += c.pattern[i] == '-' ? entry("-", "-")
                                        : entry("/l" + std::to_string(i), "n" + std::to_string(i));
        const ReadReport report = read(sectionText("Full", "files", body) +
                                       sectionText("Next", "files", entry("/n", "n")));
        ASSERT_EQ(m_list.sections.size(), 2u);
        const Section& s = m_list.sections[0];
        ASSERT_EQ(s.items.size(), c.kept);
        EXPECT_EQ(model::realLinkCount(s), 50);
        for (std::size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ(model::isDivider(s.items[i]), c.pattern[i] == '-') << i;
        // What follows the limit is kept aside in order, nothing is shown by the reader.
        EXPECT_TRUE(m_fake.dialogs.shown.empty());
        if (!c.message) {
            EXPECT_TRUE(report.overLimit.empty());
        } else {
            ASSERT_EQ(report.overLimit.size(), 1u);
            EXPECT_EQ(report.overLimit[0].sectionName, "Full");
            EXPECT_FALSE(report.overLimit[0].sectionOverLimit);
            ASSERT_EQ(report.overLimit[0].items.size(), c.pattern.size() - c.kept);
            for (std::size_t i = c.kept; i < c.pattern.size(); ++i)
                EXPECT_EQ(report.overLimit[0].items[i - c.kept].link,
                          c.pattern[i] == '-' ? "-" : "/l" + std::to_string(i));
        }
        EXPECT_EQ(m_list.sections[1].items.size(), 1u);
    }
}

TEST_F(DatafileReader, RestoringTheCurrentSection) {
    m_list.sections = {{"One", SectionType::Files, true, {}},
                       {"Two", SectionType::Files, true, {}},
                       {"two", SectionType::Files, true, {}}};
    format::restoreCurrentSection(m_list, "two", true);
    EXPECT_EQ(m_list.currentIndex, 2u);
    format::restoreCurrentSection(m_list, "Two", false);
    EXPECT_EQ(m_list.currentIndex, 0u);
    format::restoreCurrentSection(m_list, "Three", true);
    EXPECT_EQ(m_list.currentIndex, 0u);
    m_list.sections.clear();
    format::restoreCurrentSection(m_list, "Two", true);
    EXPECT_FALSE(m_list.currentIndex);
}

TEST(DatafileText, IsRecognisedByItsGuid) {
    EXPECT_TRUE(format::isDatafileText("x{2D637CA0-2CBF-11D8-B4B4-8749C81E630A}"));
    EXPECT_FALSE(format::isDatafileText("{2d637ca0-2cbf-11d8-b4b4-8749c81e630a}"));
    EXPECT_FALSE(format::isDatafileText("<HTML><a_section></HTML>"));
}

namespace {

std::string times(std::string_view piece, std::size_t count) {
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

struct PathologicalPage {
    const char* what;
    std::string body;
    std::vector<LinkItem> items;
};

} // namespace

// Shapes that make a scan start again at every unclosed comment or tag read as the short form
// of each does: the links around them survive, and only what a closed comment hides is gone.
TEST_F(DatafileReader, PathologicalShapesReadLikeTheirShortForms) {
    const std::string many = times("<!--", 20000);
    const std::string longName = times("Quarterly report ", 60000);
    const PathologicalPage cases[] = {
        {"unclosed comments before and after links",
         many + entry("/a", "A") + many + entry("/b", "B") + many,
         {{"A", "/a", true}, {"B", "/b", true}}},
        {"a closed comment still hides the link in it, unclosed ones after it do not",
         "<!-- x" + entry("/hidden", "H") + "-->" + many + entry("/b", "B"),
         {{"B", "/b", true}}},
        {"unclosed comments in a name stay text, a closed one goes",
         entry("/a", "A" + many + "-->") + entry("/b", "B" + many),
         {{"A", "/a", true}, {"B" + many, "/b", true}}},
        {"unclosed hand-written anchors are no links",
         times("<a title=\"x\" ", 20000) + entry("/a", "A"),
         {{"A", "/a", true}}},
        {"references without ';' stay as written",
         entry("/a", times("&amp", 20000) + "&amp;"),
         {{times("&amp", 20000) + "&", "/a", true}}},
        {"one line of a megabyte", entry("/a", longName), {{longName, "/a", true}}},
    };
    for (const PathologicalPage& c : cases) {
        SCOPED_TRACE(c.what);
        m_list.clear();
        EXPECT_EQ(onlySection(sectionText("Tools", "files", c.body)).items, c.items);
    }
}

} // namespace datafile_reader_test
} // namespace
