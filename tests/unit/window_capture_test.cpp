// Which window the capture reads and what it reads from it.

#include "core/capture/window_capture.h"
#include "core/text/web_text.h"
#include "support/fake_platform.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace window_capture_test {

using namespace varnimo;
using capture::CapturedLink;
using capture::WindowReading;
using fakes::topLevelWindow;
using platform::ShownAddress;
using platform::TopLevelWindow;

namespace {

// The desktop as the capture sees it; the first window is the top one.
struct Desktop {
    // The members are open so that a test can set addresses, clipboard text or list files before a
    // capture and look afterwards at what was asked. They keep their state between captures on the
    // same Desktop.
    fakes::FakeWindowSystem windows;
    fakes::FakeWindowContents contents;
    fakes::MemoryClipboard clipboard;
    fakes::FakeBrowserHistory history;

    // The result is looked at as soon as captureFrontWindow returns, so the jobs must have
    // finished by then.
    fakes::InlineJobs jobs;

    // Runs one complete capture over the given stack and returns the link it reported. The stack
    // is taken by value, so a test can pass the same one again.
    CapturedLink capture(std::vector<TopLevelWindow> stack) {
        windows.managed = std::move(stack);
        // The optional tells a capture that never reported from one that reported an empty link;
        // both would look alike in a plain CapturedLink.
        std::optional<CapturedLink> link;
        capture::captureFrontWindow({windows, contents, clipboard, history}, jobs,
                                    [&link](CapturedLink captured) { link = std::move(captured); });
        EXPECT_TRUE(link.has_value()) << "the capture never ended";
        // After a failed expectation this still returns a value, where reading the empty optional
        // would be undefined.
        return link.value_or(CapturedLink{});
    }
};

} // namespace

// An expected nullopt stands for a null result, a window of no known kind. That differs from
// Nothing and StopsSearch, which are kinds of their own. The same Chromium window is known when
// open and unknown when minimised, so the state counts as well as the class. "Chromium-extra"
// shows that a known name at the start of a class is not enough in general.
TEST(WindowCapture, KnownKindsFollowTheClassTable) {
    struct Case {
        std::string className, title;
        bool minimised;
        std::optional<WindowReading> reading;
    } const cases[] = {
        {"Chromium", "Page - Chromium", false, WindowReading::Browser},
        // WM_CLASS spellings change between versions of one program.
        {"firefox", "Page — Mozilla Firefox", false, WindowReading::Browser},
        {"Firefox-esr", "Page — Mozilla Firefox", false, WindowReading::Browser},
        {"Google-chrome-beta", "Page - Google Chrome", false, WindowReading::Browser},
        {"Thunar", "docs - Thunar", false, WindowReading::FileManager},
        {"Pcmanfm", "docs", false, WindowReading::FileManager},
        {"libreoffice-writer", "a.odt - LibreOffice Writer", false, WindowReading::Document},
        {"okular", "a.pdf — Okular", false, WindowReading::Document},
        {"Chromium", "Page - Chromium", true, std::nullopt},
        {"XTerm", "bash", false, std::nullopt},
        {"Chromium-extra", "Page", false, std::nullopt},
        // The classes of Windows programs compare exactly; one of them also by its start.
        {"IEFrame", "Start", false, WindowReading::TitleOnly},
        {"ieframe", "Start", false, std::nullopt},
        {"Afx:400000:8:10011:0:1234", "Old browser", false, WindowReading::TitleOnly},
        {"afx:400000:8:", "Old browser", false, std::nullopt},
        {"WABBrowseView", "Addresses", false, WindowReading::StopsSearch},
        {"OpusApp", "Document1 - Word", false, WindowReading::Nothing},
        // Opera's old window counts only with a title.
        {"OpWindow", "News", false, WindowReading::ClipboardAddress},
        {"OpWindow", "   ", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const capture::KnownWindowClass* kind =
            capture::knownKindOf(topLevelWindow(1, c.className, c.title, c.minimised));
        // Checks both directions, a missing kind and an unexpected one, and ends the test before a
        // null pointer could be read.
        ASSERT_EQ(kind != nullptr, c.reading.has_value()) << c.className;
        if (kind != nullptr) {
            EXPECT_EQ(kind->reading, *c.reading) << c.className;
        }
    }
}

// The names are alternatives separated by '|', compared with the end of the title ignoring case.
// "News — Mozilla Firefox Private Browsing" does not end in the first name, so the second has to
// match. Only the last part goes: "a – b – Vivaldi" keeps "a – b". If nothing would be left, as
// with " - Chromium", the title stays whole.
TEST(WindowCapture, TitlesLoseTheProgramsName) {
    struct Case {
        std::string title, names, result;
    } const cases[] = {
        {"Local Test Page - Chromium", "Chromium", "Local Test Page"},
        {"News — Mozilla Firefox", "Mozilla Firefox|Mozilla Firefox Private Browsing", "News"},
        {"News — Mozilla Firefox Private Browsing",
         "Mozilla Firefox|Mozilla Firefox Private Browsing", "News"},
        {"plan.odt - LibreOffice Writer", "LibreOffice Writer|LibreOffice", "plan.odt"},
        {"a – b – Vivaldi", "Vivaldi", "a – b"},
        {"docs - thunar", "Thunar", "docs"},
        // Only the end, after a separator, is the program's.
        {"Chromium - the browser", "Chromium", "Chromium - the browser"},
        {"MyChromium", "Chromium", "MyChromium"},
        {" - Chromium", "Chromium", " - Chromium"},
        {"Page", "", "Page"},
        {"", "Chromium", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capture::titleWithoutProgram(c.title, c.names), c.result) << c.title;
}

TEST(WindowCapture, FileUrlsBecomePaths) {
    struct Case {
        std::string text, result;
    } const cases[] = {
        {"file:///tmp/x/doc%20one.pdf", "/tmp/x/doc one.pdf"},
        {"file:///tmp/%D0%B4%d0%b0", "/tmp/да"},
        {"file:///", "/"},
        // A file name may hold a plus sign and a percent sign of its own.
        {"file:///tmp/c++/100%.txt", "/tmp/c++/100%.txt"},
        {"file:///tmp/a%4", "/tmp/a%4"},
        {"file:///tmp/%zz", "/tmp/%zz"},
        // An address from a datafile written on Windows.
        {"file:///C:/A%20B/c.txt", "C:\\A B\\c.txt"},
        // An escaped colon is a Linux path's own.
        {"file:///C%3A/x", "/C:/x"},
        // Anything else as it is.
        {"File:///C:/x", "File:///C:/x"},
        {"file://", "file://"},
        {"https://example.org/a%20b", "https://example.org/a%20b"},
        {"/tmp/plain", "/tmp/plain"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::fileUrlToPath(c.text), c.result) << c.text;
}

TEST(WindowCapture, TitleFilterRemovesEachPieceIgnoringCase) {
    // The second argument is a list of pieces separated by commas; spaces in a piece belong to it.
    EXPECT_EQ(capture::filterTitle("News - Browser", " - Browser"), "News");
    // An empty first piece removes nothing; every x or X goes.
    EXPECT_EQ(capture::filterTitle("Xerox box", ",x"), "ero bo");
    // The title has a capital Б and the piece a small one. These are different bytes in UTF-8, so
    // ignoring case has to reach beyond ASCII.
    EXPECT_EQ(capture::filterTitle("Новости - Браузер", " - браузер"), "Новости");
}

TEST(WindowCapture, ClipboardTextsPassOnlyTheirTests) {
    fakes::TempFolder folder;
    const std::string file = (folder.path() / "notes.txt").string();
    // The file has to be on disk before the rows run, since a path counts only when it exists.
    fakes::writeTestFile(file, "x");
    struct Case {
        std::string clipboard;
        bool web, link;
    } const cases[] = {
        {"https://example.org/a", true, true},
        {"see www.example.org", true, true},
        {file, false, true},
        {folder.path().string(), false, true},
        {"ann@example.org", false, true},
        {file + ".missing", false, false},
        {"plain words", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        fakes::MemoryClipboard clipboard;
        clipboard.content = c.clipboard;
        EXPECT_EQ(capture::clipboardWebText(clipboard), c.web ? c.clipboard : "") << c.clipboard;
        EXPECT_EQ(capture::clipboardLinkText(clipboard), c.link ? c.clipboard : "") << c.clipboard;
    }
}

// Windows 1 and 2 both have the class of a known browser, so only their place on top and the
// ownWindow flag can rule them out.
TEST(WindowCapture, TheTopWindowAndOwnWindowsAreNeverRead) {
    Desktop d;
    // Addresses are keyed by window and by the kind of address. Giving the top window one as well
    // means that reading it by mistake would change the result.
    d.contents.addresses[{1, ShownAddress::WebPage}] = "https://top.example/";
    d.contents.addresses[{3, ShownAddress::WebPage}] = "https://behind.example/";
    TopLevelWindow own = topLevelWindow(2, "Chromium", "Mine - Chromium");
    own.ownWindow = true;
    const CapturedLink link = d.capture({topLevelWindow(1, "Chromium", "Top - Chromium"), own,
                                         topLevelWindow(3, "Chromium", "Behind - Chromium")});
    EXPECT_EQ(link, (CapturedLink{"Behind", "https://behind.example/"}));
    // The list of windows asked holds 3 alone: the other two were not even queried and then
    // discarded.
    EXPECT_EQ(d.contents.asked, std::vector<platform::WindowId>{3});
}

// Window 1 is the top one, 2 is minimised, 3 has an unknown class and 4 is an old Opera window
// without a title, so all four are passed over. Window 5 answers, and the browser behind it does
// not show up in the result.
TEST(WindowCapture, TheSearchGoesOnPastMinimisedAndUnknownWindows) {
    Desktop d;
    // The minimised window has an address of its own, so choosing it would be noticed.
    d.contents.addresses[{2, ShownAddress::WebPage}] = "https://hidden.example/";
    d.contents.addresses[{5, ShownAddress::Folder}] = "/home/anna/Music/";
    const CapturedLink link =
        d.capture({topLevelWindow(1, "Varnimo", "corner"),
                   topLevelWindow(2, "Chromium", "Hidden - Chromium", true),
                   topLevelWindow(3, "XTerm", "bash"), topLevelWindow(4, "OpWindow", ""),
                   topLevelWindow(5, "Thunar", "Music - Thunar"),
                   topLevelWindow(6, "Chromium", "Last - Chromium")});
    // Thunar shows folders with a slash at the end.
    EXPECT_EQ(link, (CapturedLink{"Music", "/home/anna/Music"}));
}

// Two ways of ending early are told apart. A class that stops the search gives an empty link,
// while one read for its title only gives the title with no address.
TEST(WindowCapture, AKnownWindowThatGivesNothingEndsTheSearch) {
    Desktop d;
    // The browser in the back could answer in both captures, so an empty address proves that the
    // search did not go on to it.
    d.contents.addresses[{3, ShownAddress::WebPage}] = "https://behind.example/";
    EXPECT_EQ(d.capture({topLevelWindow(1, "Varnimo", "corner"),
                         topLevelWindow(2, "WABBrowseView", "Book"),
                         topLevelWindow(3, "Chromium", "Behind - Chromium")}),
              CapturedLink{});
    EXPECT_EQ(d.capture({topLevelWindow(1, "Varnimo", "corner"),
                         topLevelWindow(2, "IEFrame", "Start page"),
                         topLevelWindow(3, "Chromium", "Behind - Chromium")}),
              (CapturedLink{"Start page", ""}));
}

// A browser's page may have been copied by hand; a folder or a document never comes from the
// clipboard, whatever address was left there.
TEST(WindowCapture, UnreadableBrowserPagesComeFromTheClipboardWhenItHoldsAWebAddress) {
    struct Case {
        std::string className, title, clipboard;
        CapturedLink result;
    } const cases[] = {
        {"Chromium",
         "Page - Chromium",
         "https://copied.example/",
         {"Page", "https://copied.example/"}},
        {"Chromium", "Page - Chromium", "/etc/hostname", {"Page", "", "Chromium window \"Page\""}},
        {"Thunar", "docs - Thunar", "www.example.org", {"docs", ""}},
        {"Evince", "plan.pdf - Document Viewer", "https://old.example/", {"plan.pdf", ""}},
        {"OpWindow", "News", "http://news.example/", {"News", "http://news.example/"}},
        {"MozillaUIWindowClass", "Suite", "ftp.example.org", {"Suite", "ftp.example.org"}},
    };
    // No row sets an address in the window contents, so the clipboard is the only possible source.
    // "/etc/hostname" is no web address and is refused for the browser, whose link then stays
    // empty and whose third field describes the window instead. The rows for Thunar and Evince
    // have a web address on the clipboard and still get none.
    for (const auto& c : cases) {
        // A new Desktop for each row keeps one row's clipboard from reaching the next.
        Desktop d;
        d.clipboard.content = c.clipboard;
        EXPECT_EQ(d.capture({topLevelWindow(1, "Varnimo", "corner"),
                             topLevelWindow(2, c.className, c.title)}),
                  c.result)
            << c.className << " " << c.clipboard;
    }
}

// Window 2 lies in front of window 3, yet the title comes from 3, the window with the browser's
// class. "Mail" must not appear in the result. The address is the clipboard's, as no window
// contents are set.
TEST(WindowCapture, TheOldMozillaSuiteTakesTheTitleOfItsBrowserWindow) {
    Desktop d;
    d.clipboard.content = "http://mozilla.example/";
    const CapturedLink link = d.capture(
        {topLevelWindow(1, "Varnimo", "corner"), topLevelWindow(2, "MozillaWindowClass", "Mail"),
         topLevelWindow(3, "MozillaUIWindowClass", "Browser page")});
    EXPECT_EQ(link, (CapturedLink{"Browser page", "http://mozilla.example/"}));
}

TEST(WindowCapture, AFileManagerShowingTheWholePathInItsTitleGivesIt) {
    fakes::TempFolder folder;
    Desktop d;
    // The temporary folder really exists, which the first capture depends on: with the program's
    // name cut off, the title is the path of a folder on disk and serves as title and address. In
    // the second capture the same path with "/missing" added remains a title only.
    const std::string path = folder.path().string();
    EXPECT_EQ(d.capture({topLevelWindow(1, "Varnimo", "corner"),
                         topLevelWindow(2, "dolphin", path + " — Dolphin")}),
              (CapturedLink{path, path}));
    // A title that only looks like a path is no address.
    EXPECT_EQ(d.capture({topLevelWindow(1, "Varnimo", "corner"),
                         topLevelWindow(2, "dolphin", path + "/missing — Dolphin")}),
              (CapturedLink{path + "/missing", ""}));
}

TEST(WindowCapture, DocumentsAreFoundInTheRecentlyUsedList) {
    fakes::TempFolder folder;
    // The names are chosen to need two layers of decoding: '&' is written as &amp; in the XML, and
    // the space as %20 in the URL. Both files are called "plan 1.odt", so the name alone cannot
    // decide between them.
    std::filesystem::create_directories(folder.path() / "old" / "a&b");
    std::filesystem::create_directories(folder.path() / "new");
    // Named after its folder: in the list below this file has the later visit and is the one
    // expected.
    const std::filesystem::path older = folder.path() / "old" / "a&b" / "plan 1.odt";
    const std::filesystem::path newer = folder.path() / "new" / "plan 1.odt";
    fakes::writeTestFile(older, "x");
    fakes::writeTestFile(newer, "x");
    const std::string base = "file://" + folder.path().string();
    // Four entries end in the wanted name. The two with the latest visits drop out, one because
    // its file is not on disk and one because it is a web address. Of the two that remain, the
    // second was visited later and wins although it is listed after the other, so time decides and
    // not position. It also uses single quotes and a self-closing tag, which have to be read just
    // like the first entry's form.
    const std::string xbel =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\">\n"
        "  <bookmark href=\"" +
        base +
        "/new/plan%201.odt\" added=\"2026-12-01T10:00:00Z\" "
        "modified=\"2026-12-01T10:00:00Z\" visited=\"2026-12-01T10:00:00Z\">\n"
        "    <info><metadata><bookmark:applications><bookmark:application name=\"soffice\" "
        "modified=\"2026-12-01T10:00:00Z\" "
        "count=\"1\"/></bookmark:applications></metadata></info>\n"
        "  </bookmark>\n"
        "  <bookmark href='" +
        base +
        "/old/a&amp;b/plan%201.odt' modified='2026-12-14T09:00:00Z' "
        "visited='2026-12-15T09:00:00Z'/>\n"
        "  <bookmark href=\"" +
        base +
        "/gone/plan%201.odt\" visited=\"2026-12-16T09:00:00Z\"/>\n"
        "  <bookmark href=\"https://example.org/plan%201.odt\" visited=\"2026-12-16T09:00:00Z\"/>\n"
        "</xbel>\n";
    // The newest of the files that are still there.
    EXPECT_EQ(capture::newestRecentFile(xbel, "plan 1.odt"), older.string());
    // Names are compared whole, so "plan.odt" does not find "plan 1.odt".
    EXPECT_EQ(capture::newestRecentFile(xbel, "plan.odt"), "");
    // An empty name finds nothing, although the list holds files that exist.
    EXPECT_EQ(capture::newestRecentFile(xbel, ""), "");
    // A list cut off in the middle of an attribute value gives an empty result.
    EXPECT_EQ(capture::newestRecentFile("<bookmark href=\"" + base + "/new/plan", "plan 1.odt"),
              "");

    Desktop d;
    const std::filesystem::path list = folder.path() / "recently-used.xbel";
    // From here on the same list is read from disk through the whole capture: the window's title
    // loses the program's name, and what is left is looked up in the list.
    fakes::writeTestFile(list, xbel);
    d.contents.recentFiles = list.string();
    EXPECT_EQ(
        d.capture({topLevelWindow(1, "Varnimo", "corner"),
                   topLevelWindow(2, "libreoffice-writer", "plan 1.odt - LibreOffice Writer")}),
        (CapturedLink{"plan 1.odt", older.string()}));
    // Without the list, or for a document it does not hold, the link is not determined: an
    // address on the clipboard is no document's.
    d.contents.recentFiles = (folder.path() / "none.xbel").string();
    d.clipboard.content = "https://example.org/doc";
    EXPECT_EQ(d.capture({topLevelWindow(1, "Varnimo", "corner"),
                         topLevelWindow(2, "Evince", "plan 1.odt")}),
              (CapturedLink{"plan 1.odt", ""}));
}

// Unclosed <bookmark tags by the thousand are no bookmarks, and the well-formed ones around them
// are still read; a tag another one starts inside is no bookmark either.
TEST(WindowCapture, UnclosedTagsInTheRecentlyUsedListAreSkipped) {
    fakes::TempFolder folder;
    const std::filesystem::path file = folder.path() / "a.txt";
    fakes::writeTestFile(file, "x");
    // This entry has a modified time but no visited time, and that is enough for it to be found.
    const std::string good = "<bookmark href=\"file://" + file.string() + "\" modified=\"2026\">";
    // Each of these pieces names a file that exists, so a single one taken for a bookmark would
    // show in the row that expects nothing.
    std::string unclosed;
    for (int i = 0; i < 20000; ++i)
        unclosed += "<bookmark href=\"file://" + file.string() + "\" ";
    // The good entry is placed once behind and once in front of the 20,000 open tags, so neither
    // giving up at the first bad tag nor reading on from a good one may lose it. In the last row
    // the href is complete, but "<info>" begins before the tag has been closed.
    const struct {
        std::string xbel;
        std::string found;
    } cases[] = {
        {unclosed + good, file.string()},
        {good + unclosed, file.string()},
        {unclosed + "<x>", ""},
        {"<bookmark href=\"file://" + file.string() + "\" <info>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capture::newestRecentFile(c.xbel, "a.txt"), c.found);
}

// LibreOffice keeps its own list of recent documents; a dialog in front of a document window
// ("Tip of the Day") stands for that window.
TEST(WindowCapture, OfficeDocumentsAreReadBehindTheirDialogs) {
    fakes::TempFolder folder;
    const std::filesystem::path letter = folder.path() / "letter 1.txt";
    const std::filesystem::path report = folder.path() / "q3.odt";
    fakes::writeTestFile(letter, "x");
    fakes::writeTestFile(report, "x");
    const std::string list = "<item oor:path=\"/org.openoffice.Office.Histories/Histories/"
                             "org.openoffice.Office.Histories:HistoryInfo['PickList']/ItemList\">";
    // Builds one history item as the settings file stores it: the file's URL is the node's name
    // and the document title its value. The space in "letter 1.txt" is therefore escaped and has
    // to be decoded on the way back.
    const auto entry = [&list](const std::filesystem::path& file, const std::string& title) {
        return list + "<node oor:name=\"" + text::fileUrlFromPath(file.string()) +
               "\"><prop oor:name=\"Title\"><value>" + title + "</value></prop></node></item>\n";
    };
    const std::filesystem::path settings = folder.path() / "registrymodifications.xcu";
    // The two titles cover both ways of matching. "letter 1" is the file name without its
    // extension, while "Quarterly report" has nothing in common with "q3.odt" and can be found
    // only by the stored title.
    fakes::writeTestFile(settings, entry(letter, "letter 1") + entry(report, "Quarterly report"));
    Desktop d;
    d.contents.officeSettings = settings.string();
    TopLevelWindow dialog = topLevelWindow(2, "libreoffice-writer", "Tip of the Day: 1/225");
    // Points at the document window below, whose title then replaces "Tip of the Day: 1/225" both
    // in the lookup and in the result.
    dialog.owner = 3;
    const TopLevelWindow document =
        topLevelWindow(3, "libreoffice-writer", "letter 1.txt - LibreOffice Writer");
    EXPECT_EQ(d.capture({topLevelWindow(1, "Varnimo", "corner"), dialog, document}),
              (CapturedLink{"letter 1.txt", letter.string()}));
    // A document with a title of its own shows that title.
    EXPECT_EQ(d.capture({topLevelWindow(1, "Varnimo", "corner"),
                         topLevelWindow(2, "libreoffice-writer",
                                        "Quarterly report - LibreOffice Writer")}),
              (CapturedLink{"Quarterly report", report.string()}));
    // A dialog whose owner is gone, or that owns itself, is read as it is.
    dialog.owner = 2;
    // The dialog's owner is now its own number, so going from owner to owner has to stop here
    // instead of running in a circle. Its own title is used, and as no document has that title the
    // address stays empty.
    EXPECT_EQ(d.capture({topLevelWindow(1, "Varnimo", "corner"), dialog}),
              (CapturedLink{"Tip of the Day: 1/225", ""}));
}

// Both files have the same name in different folders, so the path in the result shows which source
// was used.
TEST(WindowCapture, ADocumentTheViewerTellsComesBeforeTheRecentlyUsedList) {
    fakes::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "other");
    const std::filesystem::path told = folder.path() / "report.pdf";
    const std::filesystem::path listed = folder.path() / "other" / "report.pdf";
    fakes::writeTestFile(told, "x");
    fakes::writeTestFile(listed, "x");
    const std::filesystem::path list = folder.path() / "recently-used.xbel";
    fakes::writeTestFile(list, "<xbel><bookmark href=\"" + text::fileUrlFromPath(listed.string()) +
                                   "\" visited=\"2026-12-01T10:00:00Z\"/></xbel>");
    Desktop d;
    d.contents.recentFiles = list.string();
    // The part behind the dash is not the viewer's name, so it stays in the reported title. The
    // file is still found, because the lookup takes the name at the start.
    const std::string title = "report.pdf \u2014 Quarterly Figures Overview";
    const std::vector<TopLevelWindow> stack{topLevelWindow(1, "Varnimo", "corner"),
                                            topLevelWindow(2, "Evince", title)};
    // Only the title: the list's file of the name the title starts with.
    EXPECT_EQ(d.capture(stack), (CapturedLink{title, listed.string()}));
    // Nothing else changes between the two captures, and the list is still in place, so the new
    // path shows that the viewer's own answer has priority.
    d.contents.addresses[{2, ShownAddress::Document}] = told.string();
    EXPECT_EQ(d.capture(stack), (CapturedLink{title, told.string()}));
}

} // namespace window_capture_test
} // namespace
