// The "Add link... " menu: its entries follow the current section's type, and "Explorers..."
// takes the link of the window behind the settings window.

#include "core/platform/hot_keys.h"
#include "core/storage/options.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace capture_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using fakes::topLevelWindow;
using settings::Command;
using settings::TopMenu;

// Every row runs in a fresh fixture, so a section from an earlier row cannot influence the
// entries. The rule in the table: linking a text file needs just a current section, of whichever
// listed type; Explorers is refused for Files and Email; searching and adding is refused for
// Folder and Email.
TEST(SettingsFrameMenus, AddLinkEntriesFollowTheCurrentSectionsType) {
    using model::SectionType;
    struct Case {
        std::optional<SectionType> type; // none: no current section
        bool linkTextFile, explorers, searchAndAdd;
    };
    const Case cases[] = {
        {std::nullopt, false, false, false},      {SectionType::Files, true, false, true},
        {SectionType::Folder, true, true, false}, {SectionType::Websites, true, true, true},
        {SectionType::Email, true, false, false}, {SectionType::Undetermined, true, true, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.start();
        // The row without a type adds no section at all, which is the state where all three
        // entries are off.
        if (c.type)
            addSection(f, "S", *c.type, {});
        SCOPED_TRACE(c.type ? static_cast<int>(*c.type) : -1);
        // The menu is refreshed inside this call, and the two checks after it read the states that
        // refresh left behind, so it has to stay first.
        EXPECT_EQ(enabledAfterRefresh(f, TopMenu::AddLink, Command::LinkTextFile), c.linkTextFile);
        EXPECT_EQ(f.controller->entryState(Command::Explorers).enabled, c.explorers);
        EXPECT_EQ(f.controller->entryState(Command::SearchAndAdd).enabled, c.searchAndAdd);
    }
}

// --- "Explorers...": the front window's link into the current section ---

namespace {

// The settings window on top, a file manager behind it, a websites section current.
struct Capturing : Fixture {
    // The fixture must be started before a section can be added to its document. Window id 2 ties
    // the second managed window to its scripted address, so a test that changes one has to keep
    // the id in step with the other. The single Docs item makes the starting count 1 and doubles
    // as the link that a repeated capture collides with.
    Capturing() {
        start();
        fake.windows.managed = {topLevelWindow(1, "Varnimo", "Varnimo - links.html"),
                                topLevelWindow(2, "Thunar", "Music - Thunar")};
        fake.windowContents.addresses[{2, platform::ShownAddress::Folder}] = "/home/anna/Music/";
        addSection(*this, "Places", model::SectionType::Folder,
                   {{"Docs", "/home/anna/Docs", true}});
        // With this option off a captured link goes straight into the section; the dialog test
        // turns it back on for itself.
        storage::options::write(launcher.ini(), storage::options::kEditNameUrl, false);
    }
    // Dereferences the current section without a check, which holds because the constructor has
    // just added one.
    model::Section& current() { return *controller->document().sections().current(); }
};

} // namespace

TEST(Explorers, TheFrontWindowsFolderBecomesALinkOfTheSection) {
    Capturing f;
    f.controller->runCommand(Command::Explorers);
    ASSERT_EQ(f.current().items.size(), 2u);
    // The name is the window title up to the dash, and the folder's closing slash is dropped from
    // the address: "/home/anna/Music/" is stored as "/home/anna/Music".
    EXPECT_EQ(f.current().items[1], (model::LinkItem{"Music", "/home/anna/Music", true}));
    // The new item sits at position 1, behind Docs, and the view is pointed at it while the list
    // of selected positions stays empty.
    EXPECT_EQ(f.view.selection, (settings::ItemSelection{{}, 1}));
    EXPECT_EQ(f.controller->countersPanel(), "L= 2 D= 0 MaxL= 50");
}

TEST(Explorers, TheAddLinkDialogOffersTheLinkAndCanCancel) {
    Capturing f;
    storage::options::write(f.launcher.ini(), storage::options::kEditNameUrl, true);
    // The dialog is for the kind of link found: a folder that is there.
    fs::create_directories(f.folder() / "Music");
    const std::string music = (f.folder() / "Music").string();
    f.fake.windowContents.addresses[{2, platform::ShownAddress::Folder}] = music + "/";
    // Three answers are queued for three runs and used up in this order: an edited link, a cancel,
    // and a link with an empty address.
    f.view.linkAnswers.push_back(settings::LinkAnswer{"My music", "/home/anna/Music/Jazz"});
    f.view.linkAnswers.push_back(std::nullopt);
    f.view.linkAnswers.push_back(settings::LinkAnswer{"Nothing", ""});
    f.controller->runCommand(Command::Explorers);
    // The dialog is offered the path without the slash appended above. Searching the log, instead
    // of comparing it whole, leaves room for other calls the view recorded.
    EXPECT_NE(std::find(f.view.calls.begin(), f.view.calls.end(), "askLink:2:Music:" + music),
              f.view.calls.end());
    // What gets stored is the answer from the dialog, not the link that was offered.
    EXPECT_EQ(f.current().items.back(),
              (model::LinkItem{"My music", "/home/anna/Music/Jazz", true}));
    f.controller->runCommand(Command::Explorers);
    EXPECT_EQ(f.current().items.size(), 2u);
    // A link emptied in the dialog is one that was not found.
    f.controller->runCommand(Command::Explorers);
    EXPECT_EQ(f.current().items.size(), 2u);
    EXPECT_EQ(f.controller->messagePanel(), "Link is not determined !");
}

TEST(Explorers, RefusalsComeBeforeAnythingIsAdded) {
    struct Case {
        const char* name;
        std::size_t links;
        std::string address;
        std::string message;
        std::size_t notices;
        bool windowRead;
    } const cases[] = {
        // A full section refuses before any window is read.
        {"full", 50, "/home/anna/Music/", "Links limit ! Max= 50", 0, false},
        // The message names the window and what would make it readable.
        {"nothing found", 0, "",
         "Link is not determined ! \"Music\" (Thunar) shows no folder that can be read: press "
         "Ctrl+L in it to show the folder's path, then capture again.",
         0, true},
        {"there already", 0, "/home/anna/Docs", "", 1, true},
    };
    for (const auto& c : cases) {
        Capturing f;
        // Filling the list directly goes past the limit check: the "full" row ends up with Docs
        // plus 50 links, so 51 items, before the command runs.
        for (std::size_t i = 0; i < c.links; ++i)
            f.current().items.push_back({"L", "/l/" + std::to_string(i), true});
        f.fake.windowContents.addresses[{2, platform::ShownAddress::Folder}] = c.address;
        // Counted after the filling, so the comparison shows only what the command itself did.
        const std::size_t before = f.current().items.size();
        f.controller->runCommand(Command::Explorers);
        EXPECT_EQ(f.current().items.size(), before) << c.name;
        EXPECT_EQ(f.controller->messagePanel(), c.message) << c.name;
        EXPECT_EQ(f.fake.dialogs.texts("ShowNotice").size(), c.notices) << c.name;
        // Each of the three refusals beeps exactly once, whether it is reported on the panel or in
        // a notice.
        EXPECT_EQ(f.fake.beeper.beeps.size(), 1u) << c.name;
        EXPECT_EQ(f.fake.windowContents.asked.empty(), !c.windowRead) << c.name;
    }
    Capturing f;
    // The table only counts notices; this run pins the wording, which quotes both the address and
    // the name of the link already there.
    f.fake.windowContents.addresses[{2, platform::ShownAddress::Folder}] = "/home/anna/Docs";
    f.controller->runCommand(Command::Explorers);
    EXPECT_EQ(f.fake.dialogs.texts("ShowNotice"),
              std::vector<std::string>{"Link exists - \n\r/home/anna/Docs\n\rName - "
                                       "\n\rDocs\n\r\n\rLink will not is added !"});
}

// A browser that told nothing is named on the message panel with what to do; its page from
// the browser's history is taken like any other.
TEST(Explorers, ABrowserBehindIsReadFromItsHistoryOrNamed) {
    Capturing f;
    // Only the window is replaced. The folder address scripted for id 2 is still there, and the
    // unchanged item count shows it is not taken for a browser.
    f.fake.windows.managed[1] = topLevelWindow(2, "firefox-esr", "Plans \u2014 Mozilla Firefox");
    storage::options::write(f.launcher.ini(), storage::options::kReadBrowsers, false);
    f.controller->runCommand(Command::Explorers);
    EXPECT_EQ(f.current().items.size(), 1u);
    EXPECT_EQ(f.controller->messagePanel(),
              "Link is not determined ! The Mozilla Firefox window \"Plans\" did not tell its "
              "address: turn on \"Read addresses from browsers\" in the options and start the "
              "browser again.");

    // The visit's title equals the window title before the dash, which is how the page is found.
    // The option switched off above stays off, so the history is used regardless of it.
    f.fake.browserHistory.visits = {{"https://plans.example/", "Plans", 7}};
    f.controller->runCommand(Command::Explorers);
    ASSERT_EQ(f.current().items.size(), 2u);
    EXPECT_EQ(f.current().items[1], (model::LinkItem{"Plans", "https://plans.example/", true}));
}

TEST(Explorers, WithShiftTheClipboardsPathIsTakenAndFiltered) {
    Capturing f;
    fs::create_directories(f.folder() / "a b");
    const std::string path = (f.folder() / "a b").string();
    f.fake.clipboard.content = path;
    storage::options::write(f.launcher.ini(), storage::options::kFilterTitle, true);
    storage::options::write(f.launcher.ini(), storage::options::kFilterTitleText, "a b");
    f.controller->runCommand(Command::Explorers, platform::Modifiers::Shift);
    // The name is the path with the filter's piece taken out.
    const std::string filtered = f.folder().string() + "/";
    // The filter text "a b" is cut from the name only, leaving the parent folder and its slash;
    // the address keeps the full path.
    EXPECT_EQ(f.current().items.back(), (model::LinkItem{filtered, path, true}));
    // With Shift held the clipboard replaces the window as the source, so no window may be asked
    // for its contents.
    EXPECT_TRUE(f.fake.windowContents.asked.empty());
}

} // namespace capture_commands_test
} // namespace
