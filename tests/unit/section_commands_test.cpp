/*
 * Runs the commands on the section list of the settings window, from adding and renaming to
 * jumping between tabs, against scripted windows and dialogs. A typical test fills the list
 * directly with give(), queues the user's answers, runs one command and then checks the list, the
 * panels and the log. The log is a single vector that belongs to the view and that the dialogs and
 * the launcher window write to as well, so it shows the order of calls between them. It keeps
 * growing until a test clears it. The menu rules and the delete button at the end use the shared
 * fixture instead.
 */
#include "core/launcher/launcher.h"
#include "core/model/sections.h"
#include "core/platform/dialogs.h"
#include "core/settings/settings_controller.h"
#include "settings_fixture.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
namespace section_commands_test {

using namespace varnimo;
using model::Section;
using model::SectionType;
using platform::BeepKind;
using settings::NewSectionAnswer;
using settings::SettingsController;
using settings::ViewMode;

namespace {

// The shared window fake, which also counts refreshes, can fail the icon refresh and lets a
// test look at the controller while the add-section dialog is open.
class SectionsView : public varnimo::testing::FakeSettingsView {
public:
    // Counted here because the tests need to know whether a command repainted at all.
    void refresh() override {
        ++refreshes;
        FakeSettingsView::refresh();
    }
    // The base class goes first, so the call is in the log even when the refresh then fails.
    void refreshItemIcons(std::size_t section) override {
        FakeSettingsView::refreshItemIcons(section);
        if (failIcons)
            throw std::runtime_error("no image list");
    }
    // The hook runs before the scripted answer is taken. It therefore sees the controller as it is
    // while the dialog is open, and it runs again for each repeated dialog.
    std::optional<NewSectionAnswer> askNewSection(const std::string& proposed) override {
        if (whileAsking)
            whileAsking();
        return FakeSettingsView::askNewSection(proposed);
    }
    int refreshes = 0;
    bool failIcons = false;
    // Empty unless a test sets it. Calling an empty std::function throws, hence the test before
    // the call.
    std::function<void()> whileAsking;
};

// The scripted dialogs, also logging what the rename box and the type list were handed.
class SectionDialogs : public fakes::ScriptedDialogs {
public:
    // Keeps a reference to the log, so the vector has to outlive this object.
    explicit SectionDialogs(std::vector<std::string>& log) : m_log(log) {}
    // Logs the text the box starts with, not the answer. The rename tests use it to see what a
    // second box offers after a refusal.
    std::optional<std::string> inputBox(const platform::TextRequest& request) override {
        m_log.push_back("input:" + request.value);
        return ScriptedDialogs::inputBox(request);
    }
    // Writes the whole request as one entry, for example "choose:files,folder,websites,e-mail at 2
    // style 2", so a single comparison covers the entries, the preselection and the style.
    std::optional<platform::ListAnswer>
    chooseFromList(const platform::ListRequest& request) override {
        std::string items;
        for (const std::string& item : request.items)
            items += (items.empty() ? "" : ",") + item;
        // A signed type, so that -1 can stand for no preselection.
        const long selected = request.selected ? static_cast<long>(*request.selected) : -1;
        m_log.push_back("choose:" + items + " at " + std::to_string(selected) + " style " +
                        std::to_string(static_cast<int>(request.style)));
        return ScriptedDialogs::chooseFromList(request);
    }

private:
    std::vector<std::string>& m_log;
};

// A corner window whose the keep-on-top timer interval is logged as it changes.
class TimerView : public fakes::NullLauncherView {
public:
    explicit TimerView(std::vector<std::string>& log) : m_log(log) {}
    // Returns the interval that was in force, and the caller hands it back to restoreKeepOnTop()
    // later. Because it is not a fixed value, a dialog inside another one puts back the slow
    // interval of the outer one.
    int slowDownKeepOnTop() override {
        const int old = interval;
        interval = 60000;
        m_log.push_back("timer:60000");
        return old;
    }
    void restoreKeepOnTop(int value) override {
        interval = value;
        m_log.push_back("timer:" + std::to_string(value));
    }
    // The ordinary interval of the fake, which shows up in the log as "timer:1000" after a dialog.
    int interval = 1000;

private:
    std::vector<std::string>& m_log;
};

// One log for the window, the dialogs and the timer, so their order shows.
class SectionCommands : public ::testing::Test {
protected:
    // Brings the launcher up first and then the controller that works on it. The tests rely on
    // beginning with no sections at all and with a log that is free of start-up calls.
    void SetUp() override {
        ASSERT_TRUE(m_launcher.startUp());
        m_controller = std::make_unique<SettingsController>(m_launcher, m_view);
        m_controller->startUp();
        m_controller->loadOnShow();
        ASSERT_TRUE(m_controller->document().sections().sections.empty());
        m_view.calls.clear();
        m_view.refreshes = 0;
    }

    // The live list of the document, not a copy. Writing to it goes past the commands, so nothing
    // is logged or repainted.
    model::SectionList& list() { return m_controller->document().sections(); }
    // Replaces the sections and the current index and nothing else; icons already marked as loaded
    // are not reset. An empty list gets no current section, whatever was passed. The index is not
    // checked against the length, so the caller has to keep it in range.
    void give(std::vector<Section> sections, std::optional<std::size_t> current = 0) {
        list().sections = std::move(sections);
        // Asks the list and not the parameter, which has just been moved from.
        list().currentIndex = list().sections.empty() ? std::nullopt : current;
    }
    // Makes included files sections with one item each: "A" holds "A item", which links to "/A".
    // The items let a test see whether the content stayed with its section.
    static std::vector<Section> named(const std::vector<std::string>& names) {
        std::vector<Section> out;
        for (const std::string& n : names)
            out.push_back({n, SectionType::Files, true, {{n + " item", "/" + n, true}}});
        return out;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const Section& s : list().sections)
            out.push_back(s.name);
        return out;
    }
    // rfind with position 0 can match only at the start, so this is a test for the prefix. The log
    // keeps timer and dialog entries too, and they are left out here.
    std::vector<std::string> iconCalls() const {
        std::vector<std::string> out;
        for (const std::string& c : m_view.calls)
            if (c.rfind("icons:", 0) == 0)
                out.push_back(c);
        return out;
    }
    // Answers are used in the order in which they were queued. The text of an input box goes into
    // value1.
    void answerInput(const std::string& value) {
        ScriptedDialogs::Answer a;
        a.value1 = value;
        m_dialogs.answers.push_back(a);
    }
    void answerButton(int button) {
        ScriptedDialogs::Answer a;
        a.button = button;
        m_dialogs.answers.push_back(a);
    }
    // The index counts from 0 in the list that the dialog offers. Values outside the list are
    // allowed, and the tests of the type change use them.
    void answerChoice(int index) {
        ScriptedDialogs::Answer a;
        a.itemIndex = index;
        m_dialogs.answers.push_back(a);
    }
    // Cancels the next dialog of whatever kind. The rename tests need it after a refused name,
    // because the command keeps asking until it gets a valid name or Cancel.
    void cancelNext() {
        ScriptedDialogs::Answer a;
        a.confirmed = false;
        m_dialogs.answers.push_back(a);
    }
    std::size_t shownCount(const std::string& kind) const {
        std::size_t n = 0;
        for (const auto& s : m_dialogs.shown)
            n += s.kind == kind ? 1 : 0;
        return n;
    }
    const std::vector<BeepKind>& beeps() const { return m_fake.beeper.beeps; }

    using ScriptedDialogs = fakes::ScriptedDialogs;
    fakes::FakeServices m_fake;
    SectionsView m_view;
    // Has to be declared after m_view, because it takes a reference to the view's log. Members are
    // built in the order of their declaration.
    SectionDialogs m_dialogs{m_view.calls};
    // The services of m_fake, except that m_dialogs stands in for its dialogs so that requests
    // reach the log. The values are matched by position, so a service in the wrong place would not
    // fit.
    platform::Services m_services{
        m_fake.folder.path(),  m_fake.shell,         m_fake.windows, m_fake.windowContents,
        m_fake.browserHistory, m_fake.accessibility, m_fake.hotKeys, m_fake.beeper,
        m_fake.clipboard,      m_fake.clock,         m_fake.desktop, m_dialogs,
        m_fake.icons,          m_fake.system,        m_fake.jobs};
    // Writes to the same log as the view and the dialogs, which is how a test sees that the timer
    // was slowed down before a dialog opened.
    TimerView m_launcherView{m_view.calls};
    launcher::Launcher m_launcher{m_services, m_launcherView};
    // Made in SetUp, since the launcher has to start first. As the last member it is destroyed
    // first, while the launcher and the view it refers to still exist.
    std::unique_ptr<SettingsController> m_controller;
};

// --- Add section ---

TEST_F(SectionCommands, AddAppendsAnIncludedEmptySectionAndMakesItCurrent) {
    // The first of two sections is current, so the new one at index 2 shows that it goes to the
    // end and not next to the current one.
    give(named({"Music", "Films"}), 0);
    // The blanks around the name are trimmed before it is stored.
    m_view.newSectionAnswers.push_back(NewSectionAnswer{"  News ", SectionType::Websites});
    m_controller->sectionCommands().addSection();

    ASSERT_EQ(list().sections.size(), 3u);
    EXPECT_EQ(list().sections[2], (Section{"News", SectionType::Websites, true, {}}));
    EXPECT_EQ(list().currentIndex, 2u);
    // The timer is quiet exactly while the dialog is open; the new list gets its icons.
    EXPECT_EQ(m_view.calls,
              (std::vector<std::string>{"timer:60000", "askNewSection:", "timer:1000", "icons:2"}));
    // The entry "icons:2" in the log and this flag belong together: a later visit to the tab need
    // not load the icons again.
    EXPECT_TRUE(m_controller->document().iconsLoaded(2));
    EXPECT_EQ(m_controller->countersPanel(), "S=3  Max S=45");
    EXPECT_EQ(m_controller->messagePanel(), "");
    EXPECT_TRUE(m_controller->itemButtonsVisible());
    EXPECT_GT(m_view.refreshes, 0);
    EXPECT_TRUE(beeps().empty());
}

// Tests both sides of the limit: 44 sections and one more make 45, which is allowed, and the next
// is refused.
TEST_F(SectionCommands, TheFortyFifthSectionIsAddedAndTheFortySixthOnlyBeeps) {
    std::vector<std::string> start;
    for (int i = 1; i <= 44; ++i)
        start.push_back("S" + std::to_string(i));
    give(named(start), 0);
    m_view.newSectionAnswers.push_back(NewSectionAnswer{"Last", SectionType::Files});
    m_controller->sectionCommands().addSection();
    ASSERT_EQ(list().sections.size(), 45u);
    EXPECT_EQ(list().sections.back().name, "Last");
    EXPECT_EQ(m_controller->countersPanel(), "S=45  Max S=45");
    EXPECT_TRUE(beeps().empty());

    m_view.calls.clear();
    // This answer is never used. The limit is checked before the dialog opens and before the timer
    // is touched, so the log stays empty.
    m_view.newSectionAnswers.push_back(NewSectionAnswer{"Too many", SectionType::Files});
    m_controller->sectionCommands().addSection();
    EXPECT_EQ(list().sections.size(), 45u);
    EXPECT_EQ(beeps(), (std::vector<BeepKind>{BeepKind::Plain}));
    EXPECT_EQ(m_controller->messagePanel(), "Limit !");
    EXPECT_TRUE(m_view.calls.empty()) << "no dialog, no timer change";
}

// Names are compared without regard to case, so "Music" clashes with "music".
TEST_F(SectionCommands, AnExistingNameAsksAgainWithThatNameAndItsPosition) {
    give(named({"Films", "music"}), 0);
    std::vector<std::string> messagesWhileAsking;
    // The panel is cleared once the name is accepted, so the message can be read only while the
    // second dialog is open.
    m_view.whileAsking = [&] { messagesWhileAsking.push_back(m_controller->messagePanel()); };
    m_view.newSectionAnswers.push_back(NewSectionAnswer{"Music", SectionType::Files});
    m_view.newSectionAnswers.push_back(NewSectionAnswer{"Jazz", SectionType::Folder});
    m_controller->sectionCommands().addSection();

    // The timer is put back after the first dialog and slowed down again for the second, instead
    // of being held over both.
    EXPECT_EQ(m_view.calls, (std::vector<std::string>{"timer:60000", "askNewSection:", "timer:1000",
                                                      "timer:60000", "askNewSection:Music",
                                                      "timer:1000", "icons:2"}));
    ASSERT_EQ(messagesWhileAsking.size(), 2u);
    // The position counts from 1: "music" has index 1 and is reported as # 2.
    EXPECT_EQ(messagesWhileAsking[1], "Section Music exists! # 2");
    EXPECT_EQ(beeps(), (std::vector<BeepKind>{BeepKind::Question}));
    EXPECT_EQ(names(), (std::vector<std::string>{"Films", "music", "Jazz"}));
    EXPECT_EQ(m_controller->messagePanel(), "");
}

// A blank name ends the command in the same way as Cancel. It gives no message and does not ask
// again, unlike the rename box further down.
TEST_F(SectionCommands, CancelOrABlankNameEndsWithTheMessagePanelCleared) {
    const std::vector<std::optional<NewSectionAnswer>> endings{
        std::nullopt, NewSectionAnswer{"    ", SectionType::Files},
        NewSectionAnswer{"", SectionType::Email}};
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending ? "'" + ending->name + "'" : "cancel");
        // Sets the list up again, so each ending starts from the same single section.
        give(named({"Music"}), 0);
        m_view.calls.clear();
        // A clash first, so the message panel has something to clear.
        m_view.newSectionAnswers.push_back(NewSectionAnswer{"music", SectionType::Files});
        m_view.newSectionAnswers.push_back(ending);
        m_controller->sectionCommands().addSection();
        EXPECT_EQ(names(), std::vector<std::string>{"Music"});
        EXPECT_EQ(list().currentIndex, 0u);
        EXPECT_EQ(m_controller->messagePanel(), "");
        // With a section added, an "icons:" entry would follow the timer. That the timer comes
        // last shows the command ended right after the second dialog.
        EXPECT_EQ(m_view.calls.back(), "timer:1000") << "no third dialog, no icon refresh";
    }
}

// The view is checked before anything else, so the queued answer stays unused and there is no
// dialog and no timer change.
TEST_F(SectionCommands, AddOutsideTheSectionsViewOnlyBeeps) {
    m_controller->windowCommands().switchView();
    ASSERT_EQ(m_controller->viewMode(), ViewMode::Options);
    m_view.newSectionAnswers.push_back(NewSectionAnswer{"News", SectionType::Files});
    m_controller->sectionCommands().addSection();
    EXPECT_TRUE(list().sections.empty());
    EXPECT_EQ(beeps(), (std::vector<BeepKind>{BeepKind::Plain}));
    EXPECT_TRUE(m_view.calls.empty());
}

// Goes through the state without sections, where the label is shown, the item buttons are hidden
// and no section is current. Adding one has to undo all three.
TEST_F(SectionCommands, AddingAfterTheLastSectionWasDeletedShowsTheItemButtonsAgain) {
    give(named({"Only"}), 0);
    answerButton(platform::answers::kYes);
    m_controller->sectionCommands().deleteSection();
    // Stops here if the delete did not hide the buttons, since the checks below would then prove
    // nothing.
    ASSERT_FALSE(m_controller->itemButtonsVisible());

    m_view.newSectionAnswers.push_back(NewSectionAnswer{"Again", SectionType::Email});
    m_controller->sectionCommands().addSection();
    EXPECT_FALSE(m_controller->noSectionsLabelVisible());
    EXPECT_TRUE(m_controller->itemButtonsVisible());
    EXPECT_EQ(list().currentIndex, 0u);
    EXPECT_EQ(m_controller->countersPanel(), "S=1  Max S=45");
}

// --- Delete section ---

TEST_F(SectionCommands, DeleteAsksWithTheSectionNameAndYesNo) {
    // The second section is current, so the question has to name Films and not simply the first
    // section.
    give(named({"Music", "Films"}), 1);
    cancelNext();
    m_controller->sectionCommands().deleteSection();
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    const auto& ask = m_dialogs.shown[0];
    EXPECT_EQ(ask.kind, "AskWithButtons");
    EXPECT_EQ(ask.caption, "Warning");
    // The line breaks are written as "\n\r", in this order, and the comparison is exact.
    EXPECT_EQ(ask.text, "Delete section:\n\r\n\rFilms  ?");
    EXPECT_EQ(ask.picture, 2);
    EXPECT_EQ(ask.pictureWidth, 80);
    EXPECT_EQ(ask.pictureHeight, 35);
    EXPECT_EQ(ask.buttonSet, 260);
}

// The new current index is one less than the deleted one but not below 0: deleting 2 gives 1,
// deleting 1 gives 0, and deleting 0 also gives 0, where B now stands.
TEST_F(SectionCommands, DeleteActivatesTheSectionBeforeTheDeletedOne) {
    struct Case {
        std::size_t current;
        std::vector<std::string> left;
        std::size_t newCurrent;
    };
    const std::vector<Case> cases{
        {0, {"B", "C"}, 0}, // the first: the new first
        {1, {"A", "C"}, 0},
        {2, {"A", "B"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        give(named({"A", "B", "C"}), c.current);
        m_view.calls.clear();
        answerButton(platform::answers::kYes);
        m_controller->sectionCommands().deleteSection();
        EXPECT_EQ(names(), c.left);
        EXPECT_EQ(list().currentIndex, c.newCurrent);
        // Exactly one refresh, and for the section that became current. Its index is the one after
        // the delete.
        EXPECT_EQ(iconCalls(), std::vector<std::string>{"icons:" + std::to_string(c.newCurrent)});
        EXPECT_TRUE(m_controller->itemButtonsVisible());
    }
}

// With the list empty there is no valid index, so the current section has to become none and not
// 0. No icons are asked for either.
TEST_F(SectionCommands, DeletingTheOnlySectionShowsTheLabelAndHidesTheItemButtons) {
    give(named({"Only"}), 0);
    answerButton(platform::answers::kYes);
    m_controller->sectionCommands().deleteSection();
    EXPECT_TRUE(list().sections.empty());
    EXPECT_FALSE(list().currentIndex.has_value());
    EXPECT_TRUE(m_controller->noSectionsLabelVisible());
    EXPECT_FALSE(m_controller->itemButtonsVisible());
    EXPECT_TRUE(iconCalls().empty());
}

// No and Cancel are treated alike. The whole list is compared, current index included, and even a
// repaint would count as a change.
TEST_F(SectionCommands, DeleteAnsweredOtherThanYesChangesNothing) {
    for (int answer : {platform::answers::kNo, platform::answers::kCancel}) {
        SCOPED_TRACE(answer);
        give(named({"A", "B"}), 1);
        const model::SectionList before = list();
        m_view.refreshes = 0;
        answerButton(answer);
        m_controller->sectionCommands().deleteSection();
        EXPECT_EQ(list(), before);
        EXPECT_EQ(m_view.refreshes, 0);
    }
}

// SetUp leaves the list empty, so there is nothing to name in a question.
TEST_F(SectionCommands, DeleteWithNoSectionAsksNothing) {
    m_controller->sectionCommands().deleteSection();
    EXPECT_TRUE(m_dialogs.shown.empty());
}

// The loaded flags are kept by position and have to move along when a section before them is
// deleted. C goes from index 2 to index 1.
TEST_F(SectionCommands, LoadedIconsStayWithTheirSectionsAfterADelete) {
    give(named({"A", "B", "C"}), 0);
    m_controller->document().iconRefresh(2);
    answerButton(platform::answers::kYes);
    m_controller->sectionCommands().deleteSection();
    ASSERT_EQ(names(), (std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(m_controller->document().iconsLoaded(1)) << "C keeps its icons";
    // Both the refresh above and the delete logged icon calls, and these must not count below.
    m_view.calls.clear();
    // Switching to a tab and releasing the mouse both look for icons that are not loaded yet. If
    // the flag had stayed behind at index 2, one of them would load C again.
    m_controller->sectionCommands().activateSection(1);
    m_controller->sectionCommands().tabMouseUp();
    EXPECT_TRUE(iconCalls().empty());
}

// --- Rename section ---

TEST_F(SectionCommands, RenameAsksWithTheCurrentNameAndTakesTheNewOne) {
    give(named({"Music", "Films"}), 1);
    answerInput("Cinema");
    m_controller->sectionCommands().renameSection();
    ASSERT_EQ(shownCount("InputBox"), 1u);
    EXPECT_EQ(m_dialogs.shown[0].caption, "Rename");
    EXPECT_EQ(m_dialogs.shown[0].text, "Limit 30 chars");
    EXPECT_EQ(m_view.calls, std::vector<std::string>{"input:Films"});
    EXPECT_EQ(names(), (std::vector<std::string>{"Music", "Cinema"}));
    // Only the name changes. The items are still those made for Films.
    EXPECT_EQ(list().sections[1].items, named({"Films"})[0].items);
    EXPECT_GT(m_view.refreshes, 0);
}

// Each refused value shows one error and comes back in the next box, where Cancel ends the loop.
// Two input entries in the log therefore mean one refusal.
TEST_F(SectionCommands, RenameRefusalsShowTheirMessageAndAskAgainWithTheValue) {
    // 30 letters and three dots make 33 characters, more than the box accepts. The name is also in
    // the list, so it shows which check comes first.
    const std::string longRead = "abcdefghijklmnopqrstuvwxyzabcd..."; // as a datafile cuts it
    struct Case {
        std::string value;
        std::string error;
    };
    // The rules run in a fixed order. Names made only of blanks or line breaks are "not possible"
    // even at 31 characters, and a name that exists is reported as such before its length is
    // looked at. The value with the digits is 26 letters and 5 digits, one more than allowed.
    const std::vector<Case> cases{
        {"music", "Section [music] exists! Rename."}, // the section itself, in other case
        {"FILMS", "Section [FILMS] exists! Rename."},
        {"", "Not possible name! Rename."},
        {" \r\n \r\n", "Not possible name! Rename."},
        {std::string(31, ' '), "Not possible name! Rename."},
        {"abcdefghijklmnopqrstuvwxyz12345",
         "Length [abcdefghijklmnopqrstuvwxyz12345]  >  30 chars.  Rename."},
        {longRead, "Section [" + longRead + "] exists! Rename."}, // exists is checked first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.value + "'");
        give(named({"Music", "Films", longRead}), 0);
        m_dialogs.shown.clear();
        m_view.calls.clear();
        answerInput(c.value);
        // Without this the loop would go on to a further box after the error.
        cancelNext();
        m_controller->sectionCommands().renameSection();
        EXPECT_EQ(m_dialogs.errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(m_view.calls, (std::vector<std::string>{"input:Music", "input:" + c.value}));
        EXPECT_EQ(list().sections[0].name, "Music");
    }
}

// The limit of 30 counts characters of UTF-8 text. Thirty of these letters take 60 bytes and are
// accepted, and the thirty-first is refused.
TEST_F(SectionCommands, RenameCountsCharactersNotBytes) {
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += "\xD0\x96"; // Cyrillic Zhe: two bytes, one character
    give(named({"Music"}), 0);
    answerInput(thirty);
    m_controller->sectionCommands().renameSection();
    EXPECT_TRUE(m_dialogs.errors().empty());
    EXPECT_EQ(list().sections[0].name, thirty);

    answerInput(thirty + "\xD0\x96");
    cancelNext();
    m_controller->sectionCommands().renameSection();
    EXPECT_EQ(m_dialogs.errors().size(), 1u);
    EXPECT_EQ(list().sections[0].name, thirty);
}

// After trimming, the name equals the present one, and the command ends without an error or a
// repaint. Only the exact spelling gets this treatment: "music" for Music is refused as existing
// in the test above.
TEST_F(SectionCommands, RenameToTheSameNameWithBlanksAroundChangesNothing) {
    for (const std::string value : {"Music ", "  Music", "Music"}) {
        SCOPED_TRACE("'" + value + "'");
        give(named({"Music", "Films"}), 0);
        m_dialogs.shown.clear();
        m_view.refreshes = 0;
        answerInput(value);
        m_controller->sectionCommands().renameSection();
        EXPECT_EQ(shownCount("InputBox"), 1u);
        EXPECT_TRUE(m_dialogs.errors().empty());
        EXPECT_EQ(list().sections[0].name, "Music");
        EXPECT_EQ(m_view.refreshes, 0);
    }
}

// "films" clashes with Films, the empty name is not possible, and "Musik" is taken. That makes two
// errors and three boxes within one command.
TEST_F(SectionCommands, RenameRetriesUntilAValidNameOrCancel) {
    give(named({"Music", "Films"}), 0);
    answerInput("films");
    answerInput("");
    answerInput("Musik");
    m_controller->sectionCommands().renameSection();
    // Each box starts with what was entered in the one before.
    EXPECT_EQ(m_view.calls, (std::vector<std::string>{"input:Music", "input:films", "input:"}));
    EXPECT_EQ(m_dialogs.errors().size(), 2u);
    EXPECT_EQ(names(), (std::vector<std::string>{"Musik", "Films"}));

    m_view.calls.clear();
    // A cancelled command leaves nothing behind. The refused values of the earlier run are
    // forgotten, and the box starts from the stored name.
    cancelNext();
    m_controller->sectionCommands().renameSection();
    EXPECT_EQ(m_view.calls, std::vector<std::string>{"input:Musik"})
        << "starts from the name again";
    EXPECT_EQ(names(), (std::vector<std::string>{"Musik", "Films"}));
}

// First no section, then a section but the options view. Both end without a dialog, and the queued
// "Other" would have become the name if the box had opened.
TEST_F(SectionCommands, RenameNeedsASectionAndTheSectionsView) {
    m_controller->sectionCommands().renameSection();
    EXPECT_TRUE(m_dialogs.shown.empty());

    give(named({"Music"}), 0);
    m_controller->windowCommands().switchView();
    answerInput("Other");
    m_controller->sectionCommands().renameSection();
    EXPECT_TRUE(m_dialogs.shown.empty());
    EXPECT_EQ(list().sections[0].name, "Music");
}

// --- Change type ---

TEST_F(SectionCommands, ChangeTypeOffersTheTypesWithTheCurrentOnePreselected) {
    give(named({"Music", "Sites"}), 1);
    list().sections[1].type = SectionType::Websites;
    const auto items = list().sections[1].items;
    // The command works only while the tab strip has the focus, so each test that expects the
    // dialog sets this.
    m_view.tabFocus = true;
    m_launcherView.interval = 60000; // as when an outer dialog holds it quiet
    // The list runs files, folder, websites, e-mail from 0, so 3 is e-mail, and the websites
    // section is preselected at 2.
    answerChoice(3);
    m_controller->sectionCommands().changeType();

    // The timer is put back last, after the icons were loaded again, and to 60000 and not 1000,
    // because that was the interval found at the start.
    EXPECT_EQ(m_view.calls, (std::vector<std::string>{
                                "timer:60000", "choose:files,folder,websites,e-mail at 2 style 2",
                                "icons:1", "timer:60000"}));
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].caption, "Modification");
    EXPECT_EQ(m_dialogs.shown[0].text, "Select new type");
    EXPECT_EQ(list().sections[1].type, SectionType::Email);
    // Changing the type does not touch the items, even if their links suit the old type.
    EXPECT_EQ(list().sections[1].items, items);
    EXPECT_GT(m_view.refreshes, 0);
}

// Indexes 0 to 3 are types, -1 means that nothing was selected and 4 lies just past the end.
// Choosing the type the section already has still counts as a change and loads the icons again.
TEST_F(SectionCommands, ChangeTypeTakesOnlyAConfirmedListEntry) {
    struct Case {
        SectionType before;
        bool confirmed;
        int index;
        SectionType after;
    };
    const std::vector<Case> cases{
        {SectionType::Files, true, 1, SectionType::Folder},
        {SectionType::Files, true, 0, SectionType::Files},
        {SectionType::Undetermined, true, 2, SectionType::Websites},
        {SectionType::Folder, false, 0, SectionType::Folder},
        {SectionType::Folder, true, -1, SectionType::Folder},
        {SectionType::Folder, true, 4, SectionType::Folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.before) << " " << c.confirmed << " " << c.index);
        give(named({"S"}), 0);
        list().sections[0].type = c.before;
        m_view.tabFocus = true;
        m_view.calls.clear();
        if (c.confirmed)
            answerChoice(c.index);
        else
            cancelNext();
        m_controller->sectionCommands().changeType();
        EXPECT_EQ(list().sections[0].type, c.after);
        // The same rule written as a condition: a choice counts only if it was confirmed and lies
        // within the four types.
        const bool taken = c.confirmed && c.index >= 0 && c.index <= 3;
        EXPECT_EQ(iconCalls().size(), taken ? 1u : 0u);
        EXPECT_EQ(m_view.calls.back(), "timer:1000") << "the timer always comes back";
    }
}

TEST_F(SectionCommands, ChangeTypeOfAnUndeterminedSectionPreselectsNothing) {
    give(named({"S"}), 0);
    list().sections[0].type = SectionType::Undetermined;
    m_view.tabFocus = true;
    cancelNext();
    m_controller->sectionCommands().changeType();
    // An undetermined section has no entry in the list, so nothing is preselected. Entry 0 of the
    // log is the timer, which is why the request is at 1.
    EXPECT_EQ(m_view.calls[1], "choose:files,folder,websites,e-mail at -1 style 2");
}

TEST_F(SectionCommands, ChangeTypeWithoutTheTabStripFocusDoesNothing) {
    give(named({"S"}), 0);
    m_view.tabFocus = false;
    // The focus is in the item list instead. The answer queued below would turn the section into
    // websites if the dialog opened.
    m_view.listFocus = true;
    answerChoice(2);
    m_controller->sectionCommands().changeType();
    EXPECT_TRUE(m_dialogs.shown.empty());
    EXPECT_TRUE(m_view.calls.empty()) << "not even the timer";
    EXPECT_EQ(list().sections[0].type, SectionType::Files);
}

// --- Include / exclude ---

TEST_F(SectionCommands, IncludeExcludeTogglesTheCurrentSectionOnly) {
    // The second section is current, so a command that always changed the first one would be
    // noticed.
    give(named({"A", "B"}), 1);
    m_controller->sectionCommands().includeExcludeSection();
    EXPECT_FALSE(list().sections[1].included);
    EXPECT_TRUE(list().sections[0].included);
    EXPECT_EQ(m_view.refreshes, 1);
    // Run a second time, the command restores the old state.
    m_controller->sectionCommands().includeExcludeSection();
    EXPECT_TRUE(list().sections[1].included);

    give({}, std::nullopt);
    m_controller->sectionCommands().includeExcludeSection(); // nothing to toggle, nothing breaks
    EXPECT_TRUE(list().sections.empty());
}

// --- Move ---

TEST_F(SectionCommands, MovingASectionKeepsItsNameTypeFlagAndItemsTogether) {
    // The sections differ in type, flag and number of items, so a move that left one of these
    // behind would show in the comparison.
    std::vector<Section> start{
        {"A", SectionType::Files, true, {{"a1", "/a1", true}, model::makeDivider()}},
        {"B", SectionType::Websites, false, {{"b1", "http://b", false}}},
        {"C", SectionType::Email, true, {}},
    };
    give(start, 0);
    // Only A has its icons loaded. The flag has to travel with A to index 1, while B brings its
    // own unset flag to index 0.
    m_controller->document().iconRefresh(0);
    m_controller->sectionCommands().moveButton(+1);
    EXPECT_EQ(list().sections, (std::vector<Section>{start[1], start[0], start[2]}));
    EXPECT_EQ(list().currentIndex, 1u);
    EXPECT_TRUE(m_controller->document().iconsLoaded(1));
    EXPECT_FALSE(m_controller->document().iconsLoaded(0));
    EXPECT_GT(m_view.refreshes, 0);

    m_controller->sectionCommands().moveButton(+1);
    EXPECT_EQ(list().sections, (std::vector<Section>{start[1], start[2], start[0]}));
    EXPECT_EQ(list().currentIndex, 2u);

    // A has moved two places to the right, from A B C through B A C to B C A. Two steps back must
    // give exactly the starting list, with A current again.
    m_controller->sectionCommands().moveSection(-1);
    m_controller->sectionCommands().moveSection(-1);
    EXPECT_EQ(list().sections, start);
    EXPECT_EQ(list().currentIndex, 0u);
    EXPECT_TRUE(beeps().empty());
}

// The first section cannot go left and the last cannot go right. A single section is both, so it
// beeps in either direction.
TEST_F(SectionCommands, MovingPastAnEndBeepsAndChangesNothing) {
    struct Case {
        std::size_t count;
        std::size_t current;
        int d;
    };
    for (const Case& c : std::vector<Case>{{3, 0, -1}, {3, 2, +1}, {1, 0, -1}, {1, 0, +1}}) {
        SCOPED_TRACE(::testing::Message() << c.count << " " << c.current << " " << c.d);
        std::vector<std::string> ns{"A", "B", "C"};
        // Cuts the three names down to the number of sections the case asks for.
        ns.resize(c.count);
        give(named(ns), c.current);
        // The beeper collects over the whole test, so it is emptied for each case.
        m_fake.beeper.beeps.clear();
        m_controller->sectionCommands().moveButton(c.d);
        EXPECT_EQ(names(), ns);
        EXPECT_EQ(list().currentIndex, c.current);
        EXPECT_EQ(beeps(), (std::vector<BeepKind>{BeepKind::Plain}));
    }
}

// The same buttons are shown for both lists, and the focus decides. With the focus in the item
// list the sections must not move.
TEST_F(SectionCommands, MoveButtonsLeaveSectionsAloneWhileTheItemListHasTheFocus) {
    give(named({"A", "B"}), 0);
    m_view.listFocus = true;
    m_controller->sectionCommands().moveButton(+1);
    m_controller->sectionCommands().moveButton(-1); // at the end, but no beep either
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(list().currentIndex, 0u);
    EXPECT_TRUE(beeps().empty());
}

TEST_F(SectionCommands, MoveNeedsTheSectionsViewAndASection) {
    // Without a section there is not even a beep, unlike a move past an end.
    m_controller->sectionCommands().moveSection(+1);
    EXPECT_TRUE(beeps().empty());

    give(named({"A", "B"}), 0);
    m_controller->windowCommands().switchView();
    m_controller->sectionCommands().moveSection(+1);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
}

// --- Section jump menu ---

TEST_F(SectionCommands, TheJumpMenuListsEverySectionButTheCurrentOne) {
    // B is current and is left out, so the menu shows A, C and D. Entries after the gap are one
    // less than their tab index, and the command has to add it back: entry 1 leads to tab 2.
    give({{"A", SectionType::Files, true, {}},
          {"B", SectionType::Folder, true, {}},
          {"C", SectionType::Email, false, {}},
          {"D", SectionType::Undetermined, true, {}}},
         1);
    m_view.popupAnswers.push_back(1);
    m_controller->sectionCommands().sectionNavigator();

    ASSERT_EQ(m_view.popups.size(), 1u);
    const auto& entries = m_view.popups[0];
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].caption, "A");
    // The three sections differ in type, and C is also excluded. Each comes with its own image
    // number.
    EXPECT_EQ(entries[0].imageIndex, 3);
    EXPECT_EQ(entries[1].caption, "C");
    EXPECT_EQ(entries[1].imageIndex, 10);
    EXPECT_EQ(entries[2].caption, "D");
    EXPECT_EQ(entries[2].imageIndex, 2);
    // Entry 1 is C, at tab position 2.
    EXPECT_EQ(list().currentIndex, 2u);
    EXPECT_EQ(iconCalls(), std::vector<std::string>{"icons:2"});
}

// The two cases differ: without a section the menu does not open, while with a single one it opens
// with no entries, because the current section is left out.
TEST_F(SectionCommands, TheJumpMenuWithOneSectionIsEmptyAndWithNoneNotShown) {
    m_controller->sectionCommands().sectionNavigator();
    EXPECT_TRUE(m_view.popups.empty());

    give(named({"Only"}), 0);
    m_controller->sectionCommands().sectionNavigator();
    ASSERT_EQ(m_view.popups.size(), 1u);
    EXPECT_TRUE(m_view.popups[0].empty());
    EXPECT_EQ(list().currentIndex, 0u);
    EXPECT_TRUE(iconCalls().empty());
}

TEST_F(SectionCommands, ADismissedJumpMenuChangesNothing) {
    give(named({"A", "B"}), 0);
    // No popup answer is queued, which the fake treats as a dismissed menu.
    m_controller->sectionCommands().sectionNavigator();
    EXPECT_EQ(m_view.popups.size(), 1u);
    EXPECT_EQ(list().currentIndex, 0u);
    EXPECT_TRUE(iconCalls().empty());
}

// --- Jump buttons ---

TEST_F(SectionCommands, JumpButtonsActOnlyWhenTheyMoveSomewhere) {
    enum Button { First, Middle, Last };
    struct Case {
        Button button;
        std::size_t n;
        std::size_t active;
        std::optional<std::size_t> target; // none: nothing happens
    };
    // The middle is half the number of sections, rounded down: 3 gives 1, while 4 and 5 give 2.
    // With two sections the middle button does nothing. A button whose target is already current
    // does nothing either, and an empty list ignores all three.
    const std::vector<Case> cases{
        {First, 4, 2, 0},  {First, 4, 0, {}},  {First, 1, 0, {}},  {First, 2, 1, 0},
        {Last, 4, 0, 3},   {Last, 4, 3, {}},   {Last, 2, 0, 1},    {Last, 1, 0, {}},
        {Middle, 4, 0, 2}, {Middle, 5, 0, 2},  {Middle, 5, 4, 2},  {Middle, 4, 2, {}},
        {Middle, 3, 0, 1}, {Middle, 2, 0, {}}, {Middle, 0, 0, {}}, {First, 0, 0, {}},
        {Last, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "button " << c.button << " n=" << c.n << " a=" << c.active);
        std::vector<std::string> ns;
        for (std::size_t i = 0; i < c.n; ++i)
            ns.push_back("S" + std::to_string(i));
        // With n at 0 the list is empty, and give() then sets no current section, whatever the
        // case says.
        give(named(ns), c.active);
        m_view.calls.clear();
        switch (c.button) {
        case First:
            m_controller->sectionCommands().jumpFirst();
            break;
        case Middle:
            m_controller->sectionCommands().jumpMiddle();
            break;
        case Last:
            m_controller->sectionCommands().jumpLast();
            break;
        }
        if (c.target) {
            EXPECT_EQ(list().currentIndex, *c.target);
            // A jump loads the icons of its target once. In the other branch neither the current
            // section nor the icons may change.
            EXPECT_EQ(iconCalls(), std::vector<std::string>{"icons:" + std::to_string(*c.target)});
        } else {
            EXPECT_EQ(list().currentIndex,
                      c.n == 0 ? std::nullopt : std::optional<std::size_t>(c.active));
            EXPECT_TRUE(iconCalls().empty());
        }
    }
}

// --- Tab strip mouse and keys ---

TEST_F(SectionCommands, PressingAnotherTabLoadsItsIconsBeforeTheSwitch) {
    give(named({"A", "B", "C"}), 0);
    // Marks the icons of C as loaded, so that the call after the press can only come from a forced
    // refresh.
    m_controller->document().iconRefresh(2);
    m_view.calls.clear();
    m_controller->sectionCommands().tabMouseDown(2u);
    EXPECT_EQ(iconCalls(), std::vector<std::string>{"icons:2"}) << "even when already loaded";
    EXPECT_EQ(list().currentIndex, 0u) << "the page control switches afterwards";
    // Stands for the page control, which reports the new tab after the mouse press.
    m_controller->sectionCommands().activateSection(2);
    EXPECT_EQ(list().currentIndex, 2u);
}

// Pressing the active tab, releasing the mouse and pressing beside the tabs (nullopt) all check
// the current section. The first one loads its icons, and the other two find them loaded.
TEST_F(SectionCommands, MissingIconsAreLoadedOnlyOnce) {
    give(named({"A", "B"}), 1);
    m_controller->sectionCommands().tabMouseDown(1u); // the active tab
    m_controller->sectionCommands().tabMouseUp();
    m_controller->sectionCommands().tabMouseDown(std::nullopt);
    EXPECT_EQ(iconCalls(), std::vector<std::string>{"icons:1"});
    EXPECT_TRUE(m_controller->document().iconsLoaded(1));
    EXPECT_FALSE(m_controller->document().iconsLoaded(0));
}

// Tab 1 has no icons and gets them on the first visit only. Tab 2 was loaded beforehand, so
// switching by key does not load it again, unlike a mouse press.
TEST_F(SectionCommands, ATabReachedByKeyGetsItsIconsTheFirstTime) {
    give(named({"A", "B", "C"}), 0);
    m_controller->document().iconRefresh(2);
    m_view.calls.clear();
    m_controller->sectionCommands().activateSection(1);
    m_controller->sectionCommands().activateSection(2);
    m_controller->sectionCommands().activateSection(1);
    EXPECT_EQ(iconCalls(), std::vector<std::string>{"icons:1"});
    // There are three tabs, so index 7 is ignored and the current section stays.
    m_controller->sectionCommands().activateSection(7);
    EXPECT_EQ(list().currentIndex, 1u);
}

TEST_F(SectionCommands, TabMouseUpChecksForMissingIcons) {
    give(named({"A", "B"}), 0);
    m_controller->sectionCommands().tabMouseUp();
    m_controller->sectionCommands().tabMouseUp();
    EXPECT_EQ(iconCalls(), std::vector<std::string>{"icons:0"});

    // Without sections there is no current index to check, and releasing the mouse must cope with
    // that.
    give({}, std::nullopt);
    m_view.calls.clear();
    m_controller->sectionCommands().tabMouseUp();
    EXPECT_TRUE(iconCalls().empty());
}

TEST_F(SectionCommands, PressingATabClearsTheMessagePanel) {
    // A full list leaves "Limit !" behind.
    std::vector<std::string> full;
    for (int i = 0; i < 45; ++i)
        full.push_back("S" + std::to_string(i));
    give(named(full), 0);
    // The list is at its limit of 45, so this only leaves the message and adds nothing.
    m_controller->sectionCommands().addSection();
    ASSERT_EQ(m_controller->messagePanel(), "Limit !");
    m_controller->sectionCommands().tabMouseDown(3u);
    EXPECT_EQ(m_controller->messagePanel(), "");
}

// The exception from the icon refresh must not leave the handler. It is caught there and shown as
// an error dialog with a fixed text.
TEST_F(SectionCommands, AFailureWhilePressingATabShowsError3) {
    give(named({"A", "B"}), 0);
    m_view.failIcons = true;
    m_controller->sectionCommands().tabMouseDown(1u);
    EXPECT_EQ(m_dialogs.errors(), std::vector<std::string>{"ERROR #3."});
    m_controller->sectionCommands().tabMouseDown(
        std::nullopt); // the missing-icons check fails the same way
    // The section at index 0 never got its icons, so the press beside the tabs tried to load them
    // and failed as well. The error list keeps both.
    EXPECT_EQ(m_dialogs.errors().size(), 2u);
}

// The keys from End to Down refresh the icons, and the cases include the neighbour on each side of
// that range. The refresh is forced: the icons are already marked as loaded when the key is
// released.
TEST_F(SectionCommands, NavigationKeysOnTheTabStripRefreshTheCurrentIcons) {
    struct Case {
        platform::Key key;
        bool refreshes;
    };
    const std::vector<Case> cases{
        {platform::Key::Space, false}, // the key named just before End
        {platform::Key::Delete, false}, {platform::Key::End, true},
        {platform::Key::Home, true},    {platform::Key::Left, true},
        {platform::Key::Up, true},      {platform::Key::Right, true},
        {platform::Key::Down, true},    {platform::Key::Minus, false},
        {platform::Key::Insert, false}, // just past Down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.key));
        give(named({"A", "B"}), 1);
        m_controller->document().iconRefresh(1);
        // Removes the entry that the preparation above has just made.
        m_view.calls.clear();
        m_controller->sectionCommands().tabKeyUp(c.key);
        EXPECT_EQ(iconCalls().size(), c.refreshes ? 1u : 0u);
    }
    // With no section current, even a navigation key has nothing to refresh.
    give({}, std::nullopt);
    m_view.calls.clear();
    m_controller->sectionCommands().tabKeyUp(platform::Key::Left);
    EXPECT_TRUE(iconCalls().empty());
}

// The first double click finds no focus on the tabs and leaves the queued answer alone. The second
// one opens the box and uses it.
TEST_F(SectionCommands, DoubleClickRenamesOnlyWhenTheTabStripHasTheFocus) {
    give(named({"Music"}), 0);
    answerInput("Jazz");
    m_controller->sectionCommands().tabDoubleClick();
    EXPECT_TRUE(m_dialogs.shown.empty());

    m_view.tabFocus = true;
    m_controller->sectionCommands().tabDoubleClick();
    EXPECT_EQ(shownCount("InputBox"), 1u);
    EXPECT_EQ(list().sections[0].name, "Jazz");
}

} // namespace

// One test per rule case. Each case brings its own setup, so the fixture above is not needed.
class SectionsMenuRules : public ::testing::TestWithParam<varnimo::testing::RuleCase> {};

TEST_P(SectionsMenuRules, EntryFollowsItsRule) {
    varnimo::testing::expectRule(GetParam());
}

// A case names the setup, the menu, the command and the expected result. Without a section the
// navigator and the change of type are off, while adding a section stays possible. ruleName gives
// each case its name in the test output.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionsMenuRules,
    ::testing::Values(
        varnimo::testing::RuleCase{"NavigatorWithoutSection", varnimo::testing::noSetup,
                                   settings::TopMenu::Sections, settings::Command::SectionNavigator,
                                   false},
        varnimo::testing::RuleCase{"IncludeExcludeWithSection", varnimo::testing::emptySection,
                                   settings::TopMenu::Sections, settings::Command::IncludeExclude,
                                   true},
        varnimo::testing::RuleCase{"ChangeTypeWithoutSection", varnimo::testing::noSetup,
                                   settings::TopMenu::Sections, settings::Command::ChangeType,
                                   false},
        varnimo::testing::RuleCase{"AddSectionWithoutSection", varnimo::testing::noSetup,
                                   settings::TopMenu::Sections, settings::Command::AddSection,
                                   true}),
    varnimo::testing::ruleName);

// Two separate reasons to refuse: first no section, then a section with an item but the wrong
// view. The beeps add up, so 2 means one for each press, and the menu never opens.
TEST(SettingsFrameCommands, DeleteAllButtonBeepsWithoutASectionOrOutsideTheSectionsView) {
    varnimo::testing::Fixture f;
    f.start();
    f.controller->sectionCommands().deleteAllButton();
    EXPECT_EQ(f.fake.beeper.beeps.size(), 1u);
    varnimo::testing::toolsWithItem(f);
    f.controller->windowCommands().switchView();
    f.controller->sectionCommands().deleteAllButton();
    EXPECT_EQ(f.fake.beeper.beeps.size(), 2u);
    EXPECT_TRUE(f.view.popups.empty());
}

// The menu opens for both kinds of section and always has the same two entries. Only the second
// one depends on whether there are items to delete.
TEST(SettingsFrameCommands, DeleteAllButtonOffersDeleteAllItemsOnlyForASectionWithItems) {
    for (bool items : {true, false}) {
        // A new window for each pass, so that popups[0] below is the menu of this pass.
        varnimo::testing::Fixture f;
        f.start();
        if (items)
            varnimo::testing::toolsWithItem(f);
        else
            varnimo::testing::emptySection(f);
        f.controller->sectionCommands().deleteAllButton();
        ASSERT_EQ(f.view.popups.size(), 1u);
        const auto& entries = f.view.popups[0];
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].caption, "Delete section");
        EXPECT_TRUE(entries[0].enabled);
        EXPECT_EQ(entries[1].caption, "Delete  all items");
        EXPECT_EQ(entries[1].enabled, items);
        EXPECT_TRUE(f.fake.beeper.beeps.empty());
    }
}

} // namespace section_commands_test
} // namespace
