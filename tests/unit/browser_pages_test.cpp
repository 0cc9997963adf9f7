// A browser window's page from the browser's history and its accessibility tree.

#include "core/capture/browser_pages.h"
#include "core/capture/window_capture.h"
#include "support/fake_browser_history.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace browser_pages_test {

using namespace varnimo;
using capture::CapturedLink;
using fakes::topLevelWindow;
using platform::BrowserFamily;
using platform::HistoryVisit;
using platform::ShownAddress;

namespace {

// Alternatives are separated by '|'; a title may end in either name.
constexpr std::string_view kFirefoxNames = "Mozilla Firefox|Mozilla Firefox Private Browsing";

// Bundles the fakes that a capture talks to. A test first fills the history's visits and the
// addresses the browser would tell, then captures, then looks at which of the two sources was used
// through the recorded queries and the list of windows asked.
struct Desktop {
    fakes::FakeWindowSystem windows;
    fakes::FakeWindowContents contents;
    fakes::MemoryClipboard clipboard;
    fakes::FakeBrowserHistory history;
    fakes::InlineJobs jobs;

    // A browser window behind the corner window.
    CapturedLink capture(const std::string& className, const std::string& title) {
        // The number 2 is the window's id, and tests use it as the key when they set the address
        // this window tells.
        platform::TopLevelWindow browser = topLevelWindow(2, className, title);
        // An arbitrary number that has to reappear in the history query.
        browser.processId = 777;
        // The program's own corner window is in the list too, so the capture has to pass over it
        // and pick window 2.
        windows.managed = {topLevelWindow(1, "Varnimo", "corner"), browser};
        std::optional<CapturedLink> link;
        // The callback writes to a local variable by reference, so it has to run before this
        // method returns; the inline jobs are there for that.
        capture::captureFrontWindow({windows, contents, clipboard, history}, jobs,
                                    [&link](CapturedLink captured) { link = std::move(captured); });
        // A missing result is recorded as a failure, and the empty link returned below lets the
        // test go on instead of reading an empty optional.
        EXPECT_TRUE(link.has_value()) << "the capture never ended";
        return link.value_or(CapturedLink{});
    }
};

} // namespace

// The result is a list because a window may show no page at all, which gives an empty one. Only
// the last separator followed by a program name is cut, so "A - B - Chromium" keeps "A - B".
// Blanks around the title are dropped, and "chromium" in lower case still counts as the program.
TEST(BrowserPages, WindowTitlesStandForThePageTitleWithoutTheProgram) {
    struct Case {
        std::string title;
        std::string_view programs;
        std::vector<std::string> pages;
    } const cases[] = {
        {"Local Test Page - Chromium", "Chromium", {"Local Test Page"}},
        {"Local Test Page \u2014 Mozilla Firefox", kFirefoxNames, {"Local Test Page"}},
        {"Secret \u2014 Mozilla Firefox Private Browsing", kFirefoxNames, {"Secret"}},
        // A page titled with dashes keeps all but the program's.
        {"A - B - Chromium", "Chromium", {"A - B"}},
        {"  Blank around - Chromium ", "Chromium", {"Blank around"}},
        // Some versions show the page title alone.
        {"Only the page", kFirefoxNames, {"Only the page"}},
        // Only the program: no page is shown.
        {"Mozilla Firefox", kFirefoxNames, {}},
        {"chromium", "Chromium", {}},
        {"", "Chromium", {}},
        {"   ", "Chromium", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capture::pageTitlesOf(c.title, c.programs), c.pages) << c.title;
}

// Upper and lower case make no difference, and suffixes such as "-beta" or "-esr" do not hide the
// browser. A class outside the two families gives nullopt, whether it belongs to a browser or to
// another program.
TEST(BrowserPages, BrowserClassesNameTheirHistory) {
    struct Case {
        std::string className;
        std::optional<BrowserFamily> family;
    } const cases[] = {
        {"Chromium", BrowserFamily::Chromium},
        {"chromium-browser", BrowserFamily::Chromium},
        {"Google-chrome-beta", BrowserFamily::Chromium},
        {"Brave-browser", BrowserFamily::Chromium},
        {"Vivaldi-stable", BrowserFamily::Chromium},
        {"Microsoft-edge", BrowserFamily::Chromium},
        {"firefox", BrowserFamily::Firefox},
        {"Firefox-esr", BrowserFamily::Firefox},
        {"librewolf", BrowserFamily::Firefox},
        {"Epiphany", std::nullopt},
        {"Thunar", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capture::historyFamilyOf(c.className), c.family) << c.className;
}

// The number in each visit is its time, and the larger one is newer. Visits with another title, or
// with an address that cannot be opened again, are left out before the newest is chosen.
TEST(BrowserPages, TheNewestReopenableVisitOfTheTitleGivesTheAddress) {
    const std::vector<std::string> titles{"News"};
    struct Case {
        const char* name;
        std::vector<HistoryVisit> visits;
        std::string address;
        bool agree;
    } const cases[] = {
        {"one page", {{"https://a.example/", "News", 5}}, "https://a.example/", true},
        {"the same page twice",
         {{"https://a.example/", "News", 5}, {"https://a.example/", "News", 9}},
         "https://a.example/",
         true},
        {"the newest of two pages",
         {{"https://old.example/", "News", 5}, {"https://new.example/", "News", 9}},
         "https://new.example/",
         false},
        {"other titles do not count",
         {{"https://a.example/", "News", 5}, {"https://b.example/", "Sport", 9}},
         "https://a.example/",
         true},
        {"the browser's own pages and scripts are no links",
         {{"https://a.example/", "News", 1},
          {"chrome://history/", "News", 8},
          {"javascript:alert(1)", "News", 9},
          {"about:blank", "News", 10}},
         "https://a.example/",
         true},
        {"a local file",
         {{"file:///home/a/news.html", "News", 3}},
         "file:///home/a/news.html",
         true},
        {"nothing of the title", {{"https://b.example/", "Sport", 9}}, "", false},
        {"no history", {}, "", false},
    };
    for (const auto& c : cases) {
        // In the case with the browser's own pages, the visits at 8, 9 and 10 are passed over and
        // the one at 1 gives the address.
        EXPECT_EQ(capture::newestVisitAddress(c.visits, titles), c.address) << c.name;
        // Agreement means that at least one visit counts and that those which count share one
        // address. Repeated visits to one page agree, two pages do not, and no visit at all is not
        // agreement.
        EXPECT_EQ(capture::visitsAgree(c.visits, titles), c.agree) << c.name;
    }
}

TEST(BrowserPages, AnUnambiguousHistoryAnswersWithoutAskingTheBrowser) {
    Desktop d;
    // Differs from the address in the history on purpose, so the result shows which source
    // answered.
    d.contents.addresses[{2, ShownAddress::WebPage}] = "https://told.example/";
    d.history.visits = {{"https://history.example/", "Local Test Page", 10}};
    EXPECT_EQ(d.capture("Firefox-esr", "Local Test Page \u2014 Mozilla Firefox"),
              (CapturedLink{"Local Test Page", "https://history.example/"}));
    // One address for the title settles it, and the browser is left alone.
    EXPECT_TRUE(d.contents.asked.empty());
    // The query is read by index below, so exactly one must have been made.
    ASSERT_EQ(d.history.queries.size(), 1u);
    const platform::HistoryQuery& query = d.history.queries[0];
    EXPECT_EQ(query.family, BrowserFamily::Firefox);
    EXPECT_EQ(query.className, "Firefox-esr");
    EXPECT_EQ(query.processId, 777u);
    // The history is searched for the page title with the program name already removed.
    EXPECT_EQ(query.titles, std::vector<std::string>{"Local Test Page"});
    // A bounded wait, not an endless one.
    const auto now = std::chrono::steady_clock::now();
    // The time is taken after the capture has ended, so this holds only if the deadline still lies
    // ahead; the next check keeps it less than two seconds away.
    EXPECT_GT(query.deadline, now);
    EXPECT_LT(query.deadline, now + std::chrono::seconds(2));
}

// Both visits carry the same title but different addresses, so the history alone cannot decide and
// the browser is asked.
TEST(BrowserPages, TwoPagesOfOneTitleAreToldApartByTheBrowserWhereItCan) {
    const std::vector<HistoryVisit> visits{{"https://a.example/login", "Login", 5},
                                           {"https://b.example/login", "Login", 9}};
    {
        Desktop d;
        d.history.visits = visits;
        // The older of the two visits: getting it back proves that the browser's answer goes
        // before the newest visit.
        d.contents.addresses[{2, ShownAddress::WebPage}] = "https://a.example/login";
        EXPECT_EQ(d.capture("Chromium", "Login - Chromium").url, "https://a.example/login");
        EXPECT_EQ(d.contents.asked, std::vector<platform::WindowId>{2});
    }
    {
        // The browser tells nothing: the newest visit is the best guess.
        Desktop d;
        d.history.visits = visits;
        EXPECT_EQ(d.capture("Chromium", "Login - Chromium").url, "https://b.example/login");
    }
}

// The title is the program name alone, so there is no page title to search for. The visit titled
// "Chromium" would match if the window title were used as it is.
TEST(BrowserPages, AWindowShowingNoPageIsNotLookedUp) {
    Desktop d;
    d.history.visits = {{"https://a.example/", "Chromium", 5}};
    const CapturedLink link = d.capture("Chromium", "Chromium");
    EXPECT_TRUE(d.history.queries.empty());
    EXPECT_EQ(link.url, "");
    // With no page title to quote, the description is just the program and the word "window".
    EXPECT_EQ(link.unreadBrowser, "Chromium window");
}

TEST(BrowserPages, AnUnreadBrowserIsNamedAndTheAdviceFitsTheOption) {
    Desktop d;
    // Neither the history nor the browser has an address here, so the link comes back without one
    // and names the window instead.
    const CapturedLink link = d.capture("firefox", "Plans \u2014 Mozilla Firefox");
    EXPECT_EQ(link.url, "");
    EXPECT_EQ(link.unreadBrowser, "Mozilla Firefox window \"Plans\"");
    struct Case {
        // While the option is off, the advice is to turn it on, whatever the second flag says.
        // Only with the option on does that flag decide between starting the browser again and
        // installing the bus.
        bool option, on;
        const char* advice;
    } const cases[] = {
        {false, false, "turn on \"Read addresses from browsers\" in the options"},
        {false, true, "turn on \"Read addresses from browsers\" in the options"},
        {true, true, "start the browser again"},
        // Nothing to turn on: the desktop lacks the bus itself.
        {true, false, "install the desktop's accessibility bus"},
    };
    for (const auto& c : cases) {
        const std::string advice = capture::browserAdvice(link.unreadBrowser, c.option, c.on);
        EXPECT_TRUE(
            advice.starts_with("The Mozilla Firefox window \"Plans\" did not tell its address: "))
            << advice;
        EXPECT_NE(advice.find(c.advice), std::string::npos) << advice;
        // An empty description means there is nothing to explain, so no advice appears for any of
        // the four combinations.
        EXPECT_EQ(capture::browserAdvice("", c.option, c.on), "");
    }
    // A page read gives no advice.
    Desktop read;
    // The history is empty in this case, so the address told by the browser is enough to count the
    // page as read.
    read.contents.addresses[{2, ShownAddress::WebPage}] = "https://plans.example/";
    EXPECT_EQ(read.capture("firefox", "Plans \u2014 Mozilla Firefox").unreadBrowser, "");
}

} // namespace browser_pages_test
} // namespace
