// The corner window's capture of the front window's link into "New links".

#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/launcher/new_link_capture.h"
#include "core/launcher/new_links.h"
#include "core/model/link_kind.h"
#include "core/platform/hot_keys.h"
#include "core/storage/ini_file.h"
#include "core/storage/options.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace new_link_capture_test {

using namespace varnimo;
using capture::CapturedLink;
using fakes::topLevelWindow;
namespace answers = platform::answers;
namespace opt = storage::options;

namespace {

struct Corner {
    fakes::FakeServices fake;
    fakes::NullLauncherView view;
    launcher::Launcher launcher{fake.services, view};

    Corner() {
        EXPECT_TRUE(launcher.startUp());
        // The corner window on top, a browser behind it.
        fake.windows.managed = {topLevelWindow(1, "Varnimo", "corner"),
                                topLevelWindow(2, "Chromium", "Local Test Page - Chromium")};
    }
    void showPage(const std::string& address) {
        fake.windowContents.addresses[{2, platform::ShownAddress::WebPage}] = address;
    }
    void editing(bool on) { opt::write(launcher.ini(), opt::kEditNameUrl, on); }
    bool capture(platform::Modifiers held = platform::Modifiers::None) {
        std::optional<bool> added;
        launcher::NewLinkCapture(launcher).run(held, [&added](bool a) { added = a; });
        EXPECT_TRUE(added.has_value()) << "the capture never ended";
        return added.value_or(false);
    }

    // The defaulted comparison lets whole lists be checked with one EXPECT_EQ, order included.
    struct Link {
        std::string name, target;
        bool operator==(const Link&) const = default;
    };
    // Reads the uncut fullCaption, since caption may be shortened for display. A missing submenu
    // and an empty one both give an empty list.
    std::vector<Link> newLinks() {
        std::vector<Link> out;
        if (const launcher::LaunchMenuItem* menu =
                launcher::findNewLinksMenu(launcher.launchMenu()))
            for (const auto& child : menu->items)
                out.push_back({child.fullCaption, child.target});
        return out;
    }
    // Opens Setting.ini afresh, so the count comes from what reached the disk and not from the
    // launcher's own ini object.
    std::size_t storedLines() {
        const storage::IniFile ini(fake.folder.path() / "Setting.ini");
        return ini.readSectionValues("new_links").size();
    }
};

} // namespace

TEST(NewLinkCapture, TheFrontBrowsersPageBecomesASavedNewLink) {
    Corner c;
    c.editing(false);
    // The stored target loses the file scheme and has %20 turned back into a space, while the name
    // is the window title without its " - Chromium" ending.
    c.showPage("file:///tmp/x/page%20one.html");
    EXPECT_TRUE(c.capture());
    // A local page is stored as its path.
    EXPECT_EQ(c.newLinks(),
              (std::vector<Corner::Link>{{"Local Test Page", "/tmp/x/page one.html"}}));
    EXPECT_EQ(c.storedLines(), 1u);
    EXPECT_TRUE(c.fake.dialogs.shown.empty());
}

TEST(NewLinkCapture, TheAddLinkDialogShowsTheLinkAndTakesWhatTheUserLeaves) {
    Corner c;
    c.showPage("https://example.org/news");
    c.view.editedTo = CapturedLink{"Morning news", "https://example.org/news?today"};
    EXPECT_TRUE(c.capture());
    ASSERT_EQ(c.view.edits.size(), 1u);
    EXPECT_EQ(c.view.edits[0].kind, model::LinkKind::Website);
    EXPECT_EQ(c.view.edits[0].offered,
              (CapturedLink{"Local Test Page", "https://example.org/news"}));
    EXPECT_EQ(c.newLinks(),
              (std::vector<Corner::Link>{{"Morning news", "https://example.org/news?today"}}));

    // Closing the dialog adds nothing.
    c.view.editAccepts = false;
    c.showPage("https://example.org/sport");
    EXPECT_FALSE(c.capture());
    EXPECT_EQ(c.newLinks().size(), 1u);
}

// A file manager or a viewer that gives nothing: the message names the window and the one
// thing that makes it readable, also after the add-link dialog was left empty.
TEST(NewLinkCapture, NothingReadFromAFileManagerOrViewerSaysWhatToDo) {
    struct Case {
        const char* className;
        const char* title;
        bool editing;
        std::string text;
    } const cases[] = {
        {"Nemo", "Music", false,
         "Link is not determined.\n\n\"Music\" (Nemo) shows no folder that can be read: press "
         "Ctrl+L in it to show the folder's path, then capture again."},
        {"Evince", "a.pdf \u2014 Figures", true,
         "Link is not determined.\n\n\"a.pdf \u2014 Figures\" (Evince) names no file that can "
         "be found: open the document once with the program's own Open command, then capture "
         "again."},
    };
    for (const auto& c : cases) {
        Corner corner;
        corner.editing(c.editing);
        corner.view.editedTo = CapturedLink{c.title, ""};
        corner.fake.windows.managed = {topLevelWindow(1, "Varnimo", "corner"),
                                       topLevelWindow(2, c.className, c.title)};
        EXPECT_FALSE(corner.capture());
        ASSERT_EQ(corner.fake.dialogs.shown.size(), 1u) << c.className;
        EXPECT_EQ(corner.fake.dialogs.shown[0].text, c.text);
    }
}

TEST(NewLinkCapture, NothingFoundIsReportedAndAddsNothing) {
    const std::string browserSaid =
        "Link is not determined.\n\nThe Chromium window \"Local Test Page\" did not tell its "
        "address: start the browser again: it reads the desktop's accessibility setting, which "
        "is on now, only when it starts.";
    struct Case {
        const char* name;
        bool editing;
        std::optional<CapturedLink> editedTo;
        bool browserBehind;
        std::string text;
    } const cases[] = {
        {"the browser tells nothing", false, std::nullopt, true, browserSaid},
        {"the link is emptied in the dialog", true, CapturedLink{"Name", ""}, true, browserSaid},
        {"no known window", false, std::nullopt, false, "Link is not determined."},
    };
    for (const auto& c : cases) {
        Corner corner;
        corner.editing(c.editing);
        corner.view.editedTo = c.editedTo;
        if (!c.browserBehind)
            corner.fake.windows.managed[1] = topLevelWindow(2, "XTerm", "bash");
        EXPECT_FALSE(corner.capture()) << c.name;
        ASSERT_EQ(corner.fake.dialogs.shown.size(), 1u) << c.name;
        const auto& shown = corner.fake.dialogs.shown[0];
        EXPECT_EQ(shown.caption, "Information");
        EXPECT_EQ(shown.text, c.text) << c.name;
        EXPECT_EQ(shown.buttonSet, platform::buttons::kCancel);
        EXPECT_EQ(shown.picture, platform::kNoLinkPicture);
        EXPECT_TRUE(corner.newLinks().empty()) << c.name;
        EXPECT_EQ(corner.storedLines(), 0u) << c.name;
    }
}

// With the option off, the advice is the option itself.
TEST(NewLinkCapture, AnUnreadBrowserPointsToTheOptionWhenItIsOff) {
    Corner c;
    c.editing(false);
    opt::write(c.launcher.ini(), opt::kReadBrowsers, false);
    EXPECT_FALSE(c.capture());
    ASSERT_EQ(c.fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(c.fake.dialogs.shown[0].text,
              "Link is not determined.\n\nThe Chromium window \"Local Test Page\" did not tell "
              "its address: turn on \"Read addresses from browsers\" in the options and start the "
              "browser again.");

    // On, but the desktop has no accessibility bus to turn on.
    Corner noBus;
    noBus.editing(false);
    noBus.fake.accessibility.on = false;
    EXPECT_FALSE(noBus.capture());
    ASSERT_EQ(noBus.fake.dialogs.shown.size(), 1u);
    EXPECT_NE(noBus.fake.dialogs.shown[0].text.find(
                  "install the desktop's accessibility bus (the package at-spi2-core)"),
              std::string::npos);
}

// The browser's history gives the page when the browser itself tells nothing.
TEST(NewLinkCapture, APageOfTheBrowsersHistoryBecomesANewLink) {
    Corner c;
    c.editing(false);
    c.fake.windows.managed[1].processId = 4321;
    c.fake.browserHistory.visits = {{"https://example.org/local", "Local Test Page", 1000}};
    EXPECT_TRUE(c.capture());
    EXPECT_EQ(c.newLinks(),
              (std::vector<Corner::Link>{{"Local Test Page", "https://example.org/local"}}));
    ASSERT_EQ(c.fake.browserHistory.queries.size(), 1u);
    EXPECT_EQ(c.fake.browserHistory.queries[0].processId, 4321u);
    EXPECT_TRUE(c.fake.dialogs.shown.empty());
}

TEST(NewLinkCapture, AFullListBeepsBeforeAnyWindowIsRead) {
    Corner c;
    c.showPage("https://example.org/");
    // Fifty links with different targets fill the list. The 50 passed to addNewLink is a separate
    // number, the length at which captions are cut.
    for (int i = 0; i < 50; ++i)
        launcher::addNewLink(c.launcher.launchMenu(), "n", "/old/" + std::to_string(i), 50);
    EXPECT_FALSE(c.capture());
    EXPECT_EQ(c.fake.beeper.beeps.size(), 1u);
    // An empty record of requests shows that the limit is checked before the windows are asked for
    // their contents.
    EXPECT_TRUE(c.fake.windowContents.asked.empty());
    EXPECT_EQ(c.newLinks().size(), 50u);
}

TEST(NewLinkCapture, WithShiftTheClipboardsLinkIsTaken) {
    fakes::TempFolder files;
    const std::string path = (files.path() / "report.pdf").string();
    std::ofstream(path) << "x";
    struct Case {
        std::string clipboard;
        std::vector<Corner::Link> result;
    } const cases[] = {
        {path, {{path, path}}},
        {" https://example.org/a \n", {{"https://example.org/a", "https://example.org/a"}}},
        // The clipboard's text must name the file as it stands.
        {" " + path, {}},
        {"ann@example.org", {{"ann@example.org", "ann@example.org"}}},
        {"just words", {}},
    };
    for (const auto& c : cases) {
        Corner corner;
        corner.editing(false);
        corner.showPage("https://example.org/not-this");
        corner.fake.clipboard.content = c.clipboard;
        EXPECT_EQ(corner.capture(platform::Modifiers::Shift), !c.result.empty()) << c.clipboard;
        EXPECT_EQ(corner.newLinks(), c.result) << c.clipboard;
        EXPECT_TRUE(corner.fake.windowContents.asked.empty());
    }
}

TEST(NewLinkCapture, TheTitleIsFilteredAndCleaned) {
    Corner c;
    c.editing(false);
    opt::write(c.launcher.ini(), opt::kFilterTitle, true);
    // The filter is a comma-separated list matched without regard to letter case. "local " takes
    // "Local " off the title, "zzz" matches nothing, and the carriage return and line feed become
    // one space each, which leaves "Test  Page" with two spaces.
    opt::write(c.launcher.ini(), opt::kFilterTitleText, "local ,zzz");
    c.fake.windows.managed[1].title = "Local Test\r\nPage - Chromium";
    c.showPage("https://example.org/");
    EXPECT_TRUE(c.capture());
    EXPECT_EQ(c.newLinks(), (std::vector<Corner::Link>{{"Test  Page", "https://example.org/"}}));

    // A title that is filtered away leaves the link as the name.
    opt::write(c.launcher.ini(), opt::kFilterTitleText, "Local Test Page");
    c.fake.windows.managed[1].title = "Local Test Page - Chromium";
    c.showPage("https://example.org/2");
    EXPECT_TRUE(c.capture());
    EXPECT_EQ(c.newLinks().back(),
              (Corner::Link{"https://example.org/2", "https://example.org/2"}));
}

TEST(NewLinkCapture, ALinkThatIsThereAlreadyIsRewrittenOnlyWhenAsked) {
    struct Case {
        int answer;
        bool result;
        Corner::Link after;
    } const cases[] = {
        {answers::kRewrite, true, {"Local Test Page", "HTTPS://EXAMPLE.ORG/"}},
        {answers::kNo, false, {"Old name", "https://example.org/"}},
    };
    for (const auto& c : cases) {
        Corner corner;
        corner.editing(false);
        // This link goes into the menu only and is not saved. That is why the file has no line
        // after the answer No, and one line after a rewrite.
        launcher::addNewLink(corner.launcher.launchMenu(), "Old name", "https://example.org/", 50);
        // Differs from the old target only in letter case, which still counts as the same link. A
        // rewrite takes over the new spelling along with the new name.
        corner.showPage("HTTPS://EXAMPLE.ORG/");
        fakes::ScriptedDialogs::Answer answer;
        answer.button = c.answer;
        // The answer has to be queued before the capture, which asks its question while it runs.
        corner.fake.dialogs.answers.push_back(answer);
        EXPECT_EQ(corner.capture(), c.result);
        EXPECT_EQ(corner.newLinks(), std::vector<Corner::Link>{c.after});
        ASSERT_EQ(corner.fake.dialogs.shown.size(), 1u);
        EXPECT_EQ(corner.fake.dialogs.shown[0].text,
                  "Link exists - \n\rHTTPS://EXAMPLE.ORG/ \n\r\n\rOld name - \n\rOld name\n\r\n\r"
                  "New name - \n\rLocal Test Page\n\r\n\rRewrite ?");
        EXPECT_EQ(corner.fake.dialogs.shown[0].buttonSet,
                  platform::buttons::kRewrite | platform::buttons::kNo);
        EXPECT_EQ(corner.storedLines(), c.result ? 1u : 0u);
    }
}

} // namespace new_link_capture_test
} // namespace
