#include "core/storage/datafile_writer.h"

#include "core/model/web_address.h"
#include "core/storage/datafile_reader.h"
#include "core/storage/type_pictures.h"
#include "core/text/text_encoding.h"
#include "datafile_fixtures.h"
#include "support/fake_services.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <jpeglib.h>

using namespace varnimo;
using model::LinkItem;
using model::Section;
using model::SectionList;
using model::SectionType;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHead =
    "<HTML>\r\n\r\n<HEAD>\r\n\r\n<TITLE>Varnimo:(HTML/Data)</TITLE>\r\n\r\n</HEAD>\r\n\r\n"
    "<BODY>\r\n\r\n<META content=\"text/html; charset=windows-1251\" "
    "http-equiv=Content-Type>\r\n\r\n<BODY bgColor=#dddd99  TEXT=\"#000000\"  "
    "LINK=\"#1B1B7A\" VLINK=\"#1B1B7A\" ALINK=\"#1B1B7A\">\r\n\r\n<META NAME=\"Data\" "
    "CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\r\n\r\n";

const std::vector<SectionType> kPictureTypes = {SectionType::Files, SectionType::Folder,
                                                SectionType::Websites, SectionType::Email};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    lines.push_back(text.substr(from));
    return lines;
}

using Answer = fakes::ScriptedDialogs::Answer;

Answer chosen(int itemIndex, std::string edited = "") {
    Answer a;
    a.itemIndex = itemIndex;
    a.value1 = std::move(edited);
    return a;
}

Answer cancelled() {
    Answer a;
    a.confirmed = false;
    return a;
}

Section section(std::string name, SectionType type, bool included, std::vector<LinkItem> items) {
    return {std::move(name), type, included, std::move(items)};
}

class DatafileWriter : public ::testing::Test {
protected:
    std::optional<std::string> write(SectionList& list,
                                     const storage::WriterOptions& options = {}) {
        return storage::writeDatafile(m_target, list, m_fake.services, options);
    }

    std::string written() const { return storage::readWholeFile(m_target).value_or("<none>"); }

    fakes::FakeServices m_fake;
    fs::path m_target = m_fake.folder.path() / "links.html";
    fs::path m_pictures = m_fake.folder.path() / "links.files";
};

} // namespace

TEST(DatafilePage, ExamplePageByteForByte) {
    const std::string expected = datafile_fixtures::testData("links.html");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(storage::buildDatafilePage(datafile_fixtures::linksExampleModel(),
                                         "/home/ann/links.html", "links.files", std::nullopt),
              expected);
}

TEST(DatafilePage, EmptyListAndFixedPages) {
    EXPECT_EQ(storage::buildDatafilePage({}, "/x/links.html", "links.files", std::nullopt),
              std::string(kHead) + "</BODY>\n\r</HTML>\r\n");
    const std::string pieces = "<HTML>\n\r<HEAD>\n\r<TITLE>Varnimo:(HTML/Data)</TITLE>\n\r"
                               "</HEAD>\n\r<BODY>\n\r<META content=\"text/html; "
                               "charset=windows-1251\" http-equiv=Content-Type>\n\r<BODY "
                               "bgColor=#dddd99  TEXT=\"#000000\"  LINK=\"#1B1B7A\" "
                               "VLINK=\"#1B1B7A\" ALINK=\"#1B1B7A\">\n\r<META NAME=\"Data\" "
                               "CONTENT={2D637CA0-2CBF-11D8-B4B4-8749C81E630A}>\n\r";
    EXPECT_EQ(storage::newEmptyDatafilePage(), pieces + "\n\r</BODY>\n\r</HTML>\r\n");
    EXPECT_EQ(storage::missingDatafilePage(),
              pieces + "<CENTER>\n\r\n\r\n\r</CENTER></BODY>\n\r</HTML>");
}

TEST(DatafilePage, CharsetChangesOnlyItsLine) {
    const SectionList list = datafile_fixtures::linksExampleModel();
    const auto plain =
        splitLines(storage::buildDatafilePage(list, "links.html", "F", std::nullopt));
    const auto other = splitLines(storage::buildDatafilePage(list, "links.html", "F", "koi8-r"));
    ASSERT_EQ(plain.size(), other.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i != 10) {
            EXPECT_EQ(plain[i], other[i]) << i;
        }
    }
    EXPECT_EQ(other[10], "<META content=\"text/html; charset=koi8-r\" http-equiv=Content-Type>");
}

TEST(DatafilePage, DeclaresUtf8WhenAnyByteIsNotAscii) {
    struct Case {
        const char* where;
        std::string sectionName, linkName, link, target, pictureFolder;
    };
    const std::vector<Case> cases = {
        {"section name", "Раздел", "n", "/l", "links.html", "links.files"},
        {"link name", "S", "•n", "/l", "links.html", "links.files"},
        {"link", "S", "n", "/home/ann/план.txt", "links.html", "links.files"},
        {"title", "S", "n", "/l", "/home/ann/ссылки.html", "links.files"},
        {"picture folder", "S", "n", "/l", "links.html", "ссылки.files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SectionList list;
        list.sections = {
            section(c.sectionName, SectionType::Files, true, {{c.linkName, c.link, true}})};
        const auto lines =
            splitLines(storage::buildDatafilePage(list, c.target, c.pictureFolder, std::nullopt));
        ASSERT_GT(lines.size(), 10u);
        EXPECT_EQ(lines[10], "<META content=\"text/html; charset=utf-8\" http-equiv=Content-Type>");
        // A charset given by the user is declared whatever the page holds.
        EXPECT_EQ(
            splitLines(storage::buildDatafilePage(list, c.target, c.pictureFolder, "koi8-r"))[10],
            "<META content=\"text/html; charset=koi8-r\" http-equiv=Content-Type>");
    }
}

TEST(DatafilePage, TitleNamesAndLineBreaks) {
    SectionList list;
    list.sections = {section("a<b \"c\"\nd", SectionType::Files, true, {{"n", "/l", true}})};
    const std::string page = storage::buildDatafilePage(list, "/x/my.links.html", "", std::nullopt);
    EXPECT_NE(page.find("Size=\"7\">my.links</Font>"), std::string::npos);
    // Every '<' of a section name is a reference; inside lines a break becomes CR LF, in the
    // tail line it stays.
    EXPECT_NE(page.find("<a href  =\"#z1\">a&lt;b \"c\"\r\nd</a>&nbsp;&nbsp;|&nbsp;\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("<a name=\"#z1\">a&lt;b \"c\"\r\nd</Font>"), std::string::npos);
    EXPECT_NE(page.find("<a href  =\"#z1\">a&lt;b \"c\"\nd</a>&nbsp;&nbsp;|&nbsp;\n\r</Center>"),
              std::string::npos);
    // Without a picture folder the pictures are referred to from the root.
    EXPECT_NE(page.find("<image src=\"\\files.jpg\""), std::string::npos);
}

// Texts that look like markup are written so that the page shows them and reads them back.
TEST(DatafilePage, MarkupInTextsIsWrittenAsText) {
    struct Case {
        std::string sectionName, itemName, link;
        bool included;
        std::string written; // a piece of the page
    };
    const std::vector<Case> cases = {
        {"S", "Notes <!-- draft", "/n", true, "<a href=\"/n\">Notes &lt;!-- draft</a>"},
        {"S", "Chapter <a_section> two", "/c", true, ">Chapter &lt;a_section> two</a>"},
        {"A<a_section>B", "n", "/l", true, "<a name=\"#z1\">A&lt;a_section>B</Font>"},
        {"Tips <!-- x", "n", "/l", true, "<a name=\"#z1\">Tips &lt;!-- x</Font>"},
        {"c --> d", "n", "/l", true, "<a name=\"#z1\">c --&gt; d</Font>"},
        {"S", "x --> y", "/l", false, "<!--<a href=\"/l\">x --&gt; y</a>-->"},
        {" Pad\t", "n", "/l", true, "<a name=\"#z1\">&#32;Pad&#9;</Font>"},
        {"S", "MailTo: me", "/l", true, ">MailTo&#58; me</a>"},
        {"S", "n", "https://a.org/?q=\"x\"&amp;", true,
         "<a href=\"https://a.org/?q=&quot;x&quot;&amp;amp;\">"},
        {"S", "a < b > c", "/l", true, ">a < b > c</a>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        SectionList list;
        list.sections = {
            section(c.sectionName, SectionType::Websites, true, {{c.itemName, c.link, c.included}}),
            section("Next", SectionType::Files, true, {{"k", "/k", true}})};
        const std::string page = storage::buildDatafilePage(list, "/x/links.html", "F", {});
        EXPECT_NE(page.find(c.written), std::string::npos) << page;
        fakes::FakeServices fake;
        SectionList read;
        EXPECT_EQ(storage::readDatafileText(page, read, fake.services).findingCount, 0u);
        EXPECT_EQ(read.sections, list.sections);
    }
}

// A path a browser would read as something else is written as a file URL; the reader gives
// back the same bytes.
TEST(DatafilePage, PathsAreWrittenAsABrowserOpensThem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/ann/my file #1 100%.txt", "file:///home/ann/my%20file%20%231%20100%25.txt"},
        {"/tmp/q?x=1.txt", "file:///tmp/q%3Fx%3D1.txt"},
        {"/tmp/a&b<c>'q\".txt", "file:///tmp/a%26b%3Cc%3E%27q%22.txt"},
        {"/tmp/two\nlines\tand\xFF", "file:///tmp/two%0Alines%09and%FF"},
        {"/tmp/back\\slash", "file:///tmp/back%5Cslash"},
        // A colon is no drive unless a letter comes before it, and then it is written escaped.
        {"/\xFE:", "file:///%FE%3A"},
        {"/C:/x#1", "file:///C%3A/x%231"},
        // Paths a browser opens as they are stay as they are.
        {"/home/ann/My Notes.txt", "/home/ann/My Notes.txt"},
        {"/tmp/R&D (old)/a+b.txt", "/tmp/R&D (old)/a+b.txt"},
    };
    for (const auto& [path, href] : cases) {
        SCOPED_TRACE(path);
        SectionList list;
        list.sections = {
            section("F", SectionType::Files, true, {{"n", path, true}}),
            section("M", SectionType::Email, true, {{"m", "a#b@c.d", true}, {"p", path, true}})};
        const std::string page = storage::buildDatafilePage(list, "/x/links.html", "F", {});
        EXPECT_NE(page.find("<a href=\"" + href + "\">n</a>"), std::string::npos);
        // An e-mail address is no path; a path among them is one.
        EXPECT_NE(page.find("<a href=\"mailto:a#b@c.d\">m</a>"), std::string::npos);
        EXPECT_NE(page.find("<a href=\"mailto:" + href + "\">p</a>"), std::string::npos);
        fakes::FakeServices fake;
        SectionList read;
        storage::readDatafileText(page, read, fake.services);
        EXPECT_EQ(read.sections, list.sections);
    }
}

// A name that is not UTF-8 (a file name in another encoding taken as the name) keeps the page
// UTF-8: it alone is written as Windows-1251 text, and every other name reads back as it is.
// The datafile's own name is such a name too.
TEST(DatafilePage, ANameThatIsNotUtf8LeavesTheOthersWhole) {
    SectionList list;
    list.sections = {section(
        "\xCF\xE0\xEF\xEA\xE0", SectionType::Files, true,
        {{"\xC0\xE1 old", "/old/\xC0\xE1", true}, {"\xD0\xAF\xD0\xBD\xD0\xB0", "/new", true}})};
    // A datafile named so too: its picture folder is an escaped address.
    const std::string page =
        storage::buildDatafilePage(list, "/x/\xF1 100%.html", "\xF1 100%.files", {});
    EXPECT_TRUE(text::isValidUtf8(page));
    EXPECT_NE(page.find("<image src=\"%F1 100%25.files\\files.jpg\""), std::string::npos);
    EXPECT_NE(page.find("Size=\"7\">\xD1\x81 100%</Font>"), std::string::npos); // "с 100%"
    fakes::FakeServices fake;
    SectionList read;
    storage::readDatafileText(page, read, fake.services);
    ASSERT_EQ(read.sections.size(), 1u);
    EXPECT_EQ(read.sections[0].name, "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"); // "Папка"
    EXPECT_EQ(read.sections[0].items,
              (std::vector<LinkItem>{{"\xD0\x90\xD0\xB1 old", "/old/\xC0\xE1", true},
                                     {"\xD0\xAF\xD0\xBD\xD0\xB0", "/new", true}}));
}

TEST(DatafilePage, UndeterminedSectionKeepsItsLinks) {
    SectionList list;
    list.sections = {section("Odd", SectionType::Undetermined, true,
                             {{"Site", "https://example.org", true}, {"a", "b@c.d", false}})};
    const std::string page = storage::buildDatafilePage(list, "links.html", "links.files", {});
    EXPECT_NE(page.find("<image src=\"links.files\\.jpg\""), std::string::npos);
    EXPECT_NE(page.find("<!--()-->\r\n<br>\r\n<a href=\"https://example.org\">Site</a>\r\n"
                        "<!--<a href=\"b@c.d\">a</a>-->\r\n"),
              std::string::npos);
}

TEST(DatafilePage, RoundTrips) {
    const std::string cyrillic = "\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0";
    std::vector<SectionList> models(6);
    models[1].sections = {section("Empty", SectionType::Files, true, {})};
    models[2].sections = {
        section("Files", SectionType::Files, true,
                {{"Notes", "/home/ann/My Notes.txt", true},
                 model::makeDivider(),
                 {"Old", "/old", false},
                 {"a<b> \"q\" x=y", "/p?a=1&b=\"2\"", true},
                 // Texts the reader would take for references or markup.
                 {"R&amp;D <!-- x --> &#8226; </b>", "/r?a=1&amp;b=2&lt;", true}}),
        section("Folders", SectionType::Folder, false,
                {{"Proj", "/proj", true}, model::makeDivider(), {"Bak", "/bak", false}}),
        section("Web \"x\" = y > z", SectionType::Websites, true,
                {{"Site", "https://example.org/?q=<b>", true}, {"Gone", "http://a.b", false}}),
        section("Mail", SectionType::Email, true,
                {{"Ann", "ann@example.org", true}, {"Bob", "bob@example.org", false}}),
        section("Old mail", SectionType::Email, false,
                {{"Cid", "cid@example.org", true}, {"Dan", "dan@example.org", false}}),
        section("Odd", SectionType::Undetermined, false,
                {{"x", "mailto:x@y.z", true}, {"y", "/y", false}}),
        section(cyrillic + " \xC3\x80\xC3\xBF", SectionType::Files, true,
                {{cyrillic, "/" + cyrillic, true}, {"\xC3\xA9t\xC3\xA9", "/\xC3\xA9", false}}),
    };
    models[3].sections = {section("Only excluded", SectionType::Folder, false, {})};
    for (int i = 0; i < 45; ++i) {
        Section s = section("Section " + std::to_string(i), SectionType::Files, i % 3 != 0, {});
        for (int j = 0; j < 50; ++j)
            s.items.push_back({"Link " + std::to_string(j),
                               "/data/" + std::to_string(i) + "/" + std::to_string(j), j % 4 != 0});
        s.items.insert(s.items.begin() + 10, model::makeDivider());
        models[4].sections.push_back(std::move(s));
    }
    models[5].sections = {
        section("Last", SectionType::Websites, true,
                {{"Index", "#z1", true},
                 {"Tail", "a>-->", true},
                 {"Quoted \" target", "https://a.org/\" target=\"_blank", true}})};

    for (const SectionList& model : models) {
        SCOPED_TRACE(::testing::PrintToString(model.sections));
        const std::string page = storage::buildDatafilePage(model, "links.html", "links.files", {});
        fakes::FakeServices fake;
        SectionList read;
        ASSERT_EQ(storage::readDatafileText(page, read, fake.services).findingCount, 0u);
        EXPECT_EQ(read.sections, model.sections);
        EXPECT_TRUE(fake.dialogs.shown.empty());
        // The page written from what was read is the same page.
        EXPECT_EQ(storage::buildDatafilePage(read, "links.html", "links.files", {}), page);
    }
}

TEST_F(DatafileWriter, WritesPageAndPictures) {
    SectionList list = datafile_fixtures::linksExampleModel();
    list.currentIndex = 1;
    EXPECT_FALSE(write(list));
    EXPECT_EQ(written(), datafile_fixtures::testData("links.html"));
    EXPECT_EQ(list.currentIndex, 1u);
    EXPECT_EQ(list.sections, datafile_fixtures::linksExampleModel().sections);
    for (SectionType type : kPictureTypes)
        EXPECT_EQ(storage::readWholeFile(m_pictures / storage::typePictureFileName(type)),
                  storage::typePictureJpeg(type));
    EXPECT_EQ(m_fake.pump.count, 2); // once per section
    EXPECT_TRUE(m_fake.dialogs.shown.empty());
}

TEST_F(DatafileWriter, EmptyListMakesNoPictureFolder) {
    SectionList list;
    EXPECT_FALSE(write(list));
    EXPECT_EQ(written(), std::string(kHead) + "</BODY>\n\r</HTML>\r\n");
    EXPECT_FALSE(fs::exists(m_pictures));
    EXPECT_FALSE(list.currentIndex);
}

TEST_F(DatafileWriter, CharsetOption) {
    SectionList list = datafile_fixtures::linksExampleModel();
    EXPECT_FALSE(write(list, {true, "utf-8"}));
    EXPECT_EQ(splitLines(written())[10],
              "<META content=\"text/html; charset=utf-8\" http-equiv=Content-Type>");
    EXPECT_FALSE(write(list, {false, "utf-8"}));
    EXPECT_EQ(written(), datafile_fixtures::testData("links.html"));

    // With Cyrillic names the page says utf-8, unless the option names another charset.
    list.sections[0].items[0].name = "Блокнот";
    EXPECT_FALSE(write(list, {false, "windows-1251"}));
    EXPECT_EQ(splitLines(written())[10],
              "<META content=\"text/html; charset=utf-8\" http-equiv=Content-Type>");
    EXPECT_FALSE(write(list, {true, "windows-1251"}));
    EXPECT_EQ(splitLines(written())[10],
              "<META content=\"text/html; charset=windows-1251\" http-equiv=Content-Type>");
}

TEST_F(DatafileWriter, PicturesAreCreatedOnlyWhenMissing) {
    SectionList list;
    list.sections = {section("Only", SectionType::Email, true, {})};
    fs::create_directory(m_pictures);
    ASSERT_FALSE(storage::writeFileAtomically(m_pictures / "files.jpg", "mine"));
    EXPECT_FALSE(write(list));
    EXPECT_EQ(storage::readWholeFile(m_pictures / "files.jpg"), "mine");
    for (const char* name : {"folder.jpg", "websites.jpg", "e-mail.jpg"})
        EXPECT_TRUE(fs::is_regular_file(m_pictures / name)) << name;

    fs::remove(m_pictures / "websites.jpg");
    const auto before = fs::last_write_time(m_pictures / "folder.jpg");
    EXPECT_FALSE(write(list));
    EXPECT_EQ(storage::readWholeFile(m_pictures / "websites.jpg"),
              storage::typePictureJpeg(SectionType::Websites));
    EXPECT_EQ(fs::last_write_time(m_pictures / "folder.jpg"), before);
    EXPECT_EQ(storage::readWholeFile(m_pictures / "files.jpg"), "mine");
}

TEST_F(DatafileWriter, PictureFolderThatCannotBeCreated) {
    ASSERT_FALSE(storage::writeFileAtomically(m_pictures, "a file in the way"));
    SectionList list = datafile_fixtures::linksExampleModel();
    EXPECT_FALSE(write(list));
    const std::string page = written();
    EXPECT_NE(page.find("<image src=\"\\files.jpg\""), std::string::npos);
    EXPECT_NE(page.find("<image src=\"\\folder.jpg\""), std::string::npos);
    EXPECT_EQ(page.find("links.files"), std::string::npos);
    EXPECT_EQ(storage::readWholeFile(m_pictures), "a file in the way");
    EXPECT_FALSE(fs::exists(m_fake.folder.path() / "files.jpg"));
}

TEST_F(DatafileWriter, FailedWriteKeepsThePreviousFile) {
    // The picture folder a failed save made is removed; one that was there before stays.
    for (const bool folderWasThere : {false, true}) {
        SCOPED_TRACE(folderWasThere ? "picture folder there before" : "picture folder made");
        fs::remove_all(m_pictures);
        if (folderWasThere)
            fs::create_directory(m_pictures);
        ASSERT_FALSE(storage::writeFileAtomically(m_target, "previous datafile\r\n"));
        SectionList list = datafile_fixtures::linksExampleModel();
        list.currentIndex = 1;
        // A file size limit makes the write fail, even for root.
        std::optional<std::string> error;
        {
            fakes::FileSizeLimit limit(64);
            error = write(list);
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, "File too large");
        EXPECT_EQ(written(), "previous datafile\r\n");
        EXPECT_EQ(fs::exists(m_pictures), folderWasThere);
        if (folderWasThere) {
            EXPECT_TRUE(fs::is_empty(m_pictures));
        }
        EXPECT_EQ(list.currentIndex, 1u);
    }
}

TEST_F(DatafileWriter, WebsiteLinksAreCompletedOnSave) {
    SectionList list;
    list.sections = {
        section("Web", SectionType::Websites, true,
                {{"A", "www.example.org", true},
                 {"B", "WWW.Other.org", false},
                 {"C", "http://www.full.org", true},
                 model::makeDivider()}),
        section("Files", SectionType::Files, true, {{"D", "www.not-a-site", true}}),
    };
    m_fake.dialogs.answers.push_back(chosen(1));
    m_fake.dialogs.answers.push_back(cancelled());
    EXPECT_FALSE(write(list));
    ASSERT_EQ(m_fake.dialogs.shown.size(), 2u);
    EXPECT_EQ(m_fake.dialogs.shown[0].caption, "Make full url - www.example.org");
    EXPECT_EQ(m_fake.dialogs.shown[0].text, "Select full url");
    EXPECT_EQ(m_fake.dialogs.shown[1].caption, "Make full url - WWW.Other.org");
    EXPECT_EQ(list.sections[0].items[0].link, "https://www.example.org");
    EXPECT_EQ(list.sections[0].items[1].link, "WWW.Other.org");
    EXPECT_EQ(list.sections[1].items[0].link, "www.not-a-site");
    const std::string page = written();
    EXPECT_NE(page.find("<a href=\"https://www.example.org\">A</a>"), std::string::npos);
    EXPECT_NE(page.find("<!--<a href=\"WWW.Other.org\">B</a>-->"), std::string::npos);

    // The cancelled one is asked again next time.
    m_fake.dialogs.shown.clear();
    m_fake.dialogs.answers.push_back(cancelled());
    EXPECT_FALSE(write(list));
    ASSERT_EQ(m_fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(m_fake.dialogs.shown[0].caption, "Make full url - WWW.Other.org");
}

namespace {

// Records what ChooseFromList was offered.
class OfferRecorder : public fakes::ScriptedDialogs {
public:
    std::optional<platform::ListAnswer>
    chooseFromList(const platform::ListRequest& request) override {
        offered = request;
        return ScriptedDialogs::chooseFromList(request);
    }
    platform::ListRequest offered{.style = platform::ComboStyle::SimpleList};
};

} // namespace

TEST(WebAddress, OffersBothSchemesForWwwAddresses) {
    OfferRecorder dialogs;
    std::string text = "Www.Example.org/a b";
    dialogs.answers.push_back(chosen(0));
    EXPECT_TRUE(model::completeWebAddress(dialogs, text));
    EXPECT_EQ(text, "http://Www.Example.org/a b");
    EXPECT_EQ(dialogs.offered.items, (std::vector<std::string>{"http://Www.Example.org/a b",
                                                               "https://Www.Example.org/a b"}));
    ASSERT_EQ(dialogs.offered.selected, std::optional<std::size_t>(0));
    EXPECT_EQ(dialogs.offered.items[*dialogs.offered.selected], "http://Www.Example.org/a b");
    EXPECT_EQ(dialogs.offered.style, platform::ComboStyle::EditableDropDown);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Make full url - Www.Example.org/a b");
    EXPECT_EQ(dialogs.shown[0].text, "Select full url");

    // An edited text is taken as it is.
    text = "www.x.org";
    dialogs.answers.push_back(chosen(-1, "ftp://www.x.org"));
    EXPECT_TRUE(model::completeWebAddress(dialogs, text));
    EXPECT_EQ(text, "ftp://www.x.org");
}

TEST(WebAddress, CancelAndOtherTextsLeaveTheText) {
    OfferRecorder dialogs;
    std::string text = "www.x.org";
    dialogs.answers.push_back(cancelled());
    EXPECT_FALSE(model::completeWebAddress(dialogs, text));
    EXPECT_EQ(text, "www.x.org");
    for (std::string other : {"", "www", "wwwx.org", "http://www.x.org", " www.x.org", "ww.x"}) {
        dialogs.shown.clear();
        EXPECT_FALSE(model::completeWebAddress(dialogs, other));
        EXPECT_TRUE(dialogs.shown.empty()) << other;
    }
}

namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = true;
    std::vector<unsigned char> rgb;

    const unsigned char* at(int x, int y) const { return &rgb[(y * width + x) * 3]; }
};

Decoded decodeJpeg(const std::string& bytes) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    Decoded d;
    d.width = static_cast<int>(info.output_width);
    d.height = static_cast<int>(info.output_height);
    d.components = info.num_components;
    d.progressive = info.progressive_mode;
    d.rgb.resize(static_cast<std::size_t>(d.width) * d.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &d.rgb[info.output_scanline * info.output_width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return d;
}

} // namespace

TEST(TypePicture, GreenSquareWithWhiteFrame) {
    std::vector<std::vector<unsigned char>> images;
    for (SectionType type : kPictureTypes) {
        SCOPED_TRACE(static_cast<int>(type));
        const std::string jpeg = storage::typePictureJpeg(type);
        ASSERT_GT(jpeg.size(), 100u);
        ASSERT_EQ(jpeg.substr(0, 3), "\xFF\xD8\xFF");
        const Decoded d = decodeJpeg(jpeg);
        ASSERT_EQ(d.width, 32);
        ASSERT_EQ(d.height, 32);
        EXPECT_EQ(d.components, 3);
        EXPECT_FALSE(d.progressive);
        for (int i = 0; i < 32; ++i)
            for (auto [x, y] : {std::pair{i, 0}, std::pair{i, 31}, std::pair{0, i}, {31, i}})
                for (int c = 0; c < 3; ++c)
                    EXPECT_GE(d.at(x, y)[c], 190) << x << "," << y;
        for (auto [x, y] : {std::pair{3, 3},
                            std::pair{28, 3},
                            std::pair{3, 28},
                            {28, 28},
                            std::pair{16, 2},
                            std::pair{2, 16},
                            {29, 16},
                            {16, 29}}) {
            const unsigned char* p = d.at(x, y);
            EXPECT_LT(p[0], 50) << x << "," << y;
            EXPECT_GT(p[1], 100) << x << "," << y;
            EXPECT_LT(p[1], 160) << x << "," << y;
            EXPECT_LT(p[2], 50) << x << "," << y;
        }
        // The icon covers the middle.
        const unsigned char* middle = d.at(16, 16);
        EXPECT_FALSE(middle[0] < 50 && middle[2] < 50);
        images.push_back(d.rgb);
    }
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]);
    EXPECT_EQ(storage::typePictureFileName(SectionType::Email), "e-mail.jpg");
    EXPECT_EQ(storage::typePictureFileName(SectionType::Websites), "websites.jpg");
}
