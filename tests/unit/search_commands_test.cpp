// "Search and Add...": the masks and their history, the question for missing files, the limit
// of the section and the links it adds.

#include "core/capture/file_search.h"
#include "core/platform/dialogs.h"
#include "core/platform/hot_keys.h"
#include "core/settings/search_commands.h"
#include "settings_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/thread_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace search_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using model::LinkItem;
using model::SectionType;
using settings::Command;
using settings::MaskAnswer;
namespace answers = platform::answers;

namespace {

// A started window plus a folder for the searches to run in. The tree member is only a path at
// first. It comes to exist on disk through touch() or create_directories, so a test that calls
// neither searches below a folder that is not there.
struct Started : Fixture {
    Started() {
        start();
        tree = folder() / "tree";
    }
    fs::path tree;
    // Needs a section to be current, because the optional is dereferenced without a check. Call
    // addSection first. The section is looked up on each call, so it also follows a change made by
    // a command.
    model::Section& current() { return *controller->document().sections().current(); }
    // Parent folders are made first, since opening a file for writing does not create them:
    // "sub/b.PDF" needs tree/sub.
    void touch(const std::string& relative) {
        fs::create_directories((tree / relative).parent_path());
        writeFile(tree / relative, "x");
    }
    std::vector<std::string> links() {
        std::vector<std::string> out;
        for (const LinkItem& item : current().items)
            out.push_back(item.link);
        return out;
    }
    // Reads the settings file from disk again, so it shows what was really saved. The masks are
    // stored as the keys of the section, as in "*.old=", and the values are dropped.
    std::vector<std::string> history(const char* section) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : storage::IniFile(ini()).readSectionValues(section))
            keys.push_back(key);
        return keys;
    }
    std::vector<std::string> shown(const char* kind) const {
        std::vector<std::string> texts;
        for (const auto& s : fake.dialogs.shown)
            if (s.kind == kind)
                texts.push_back(s.text);
        return texts;
    }
    // Queues a button press for a dialog that is still to come. Call it before the command that
    // opens the dialog.
    void answer(int button) {
        fakes::ScriptedDialogs::Answer a;
        a.button = button;
        fake.dialogs.answers.push_back(a);
    }
};

// Names and links are numbered, so no two are alike and none can be refused as a link that exists.
std::vector<LinkItem> filler(std::size_t n) {
    std::vector<LinkItem> list;
    for (std::size_t i = 0; i < n; ++i)
        list.push_back({"L" + std::to_string(i), "http://example.org/" + std::to_string(i), true});
    return list;
}

} // namespace

// The semicolon with a blank after it separates two masks, and case does not count: "*.pdf" finds
// b.PDF. c.doc matches neither mask and has to stay out.
TEST(SearchAndAdd, TypedMasksFindFilesThatBecomeLinks) {
    Started f;
    f.touch("a.txt");
    f.touch("sub/b.PDF");
    f.touch("sub/c.doc");
    addSection(f, "Files", SectionType::Files, {});
    f.view.folderAnswers.push_back(f.tree.string());
    // The fields are whether the dialog was confirmed, the typed text and the history list as the
    // user left it.
    f.view.maskAnswers.push_back({true, "*.pdf; *.txt", {"*.odt"}});
    // Drops what the setup logged, so the folder question is the first entry that the checks below
    // see.
    f.view.calls.clear();
    f.controller->runCommand(Command::SearchAndAdd);
    std::vector<std::string> found = f.links();
    // The order in which a folder hands out its entries is not fixed, so the links are sorted
    // before they are compared.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{(f.tree / "a.txt").string(),
                                               (f.tree / "sub/b.PDF").string()}));
    EXPECT_EQ(f.current().items[0].name, f.current().items[0].link);
    // Must stop the test here, because the next check takes begin() + 2 and a shorter list would
    // be read past its end.
    ASSERT_GE(f.view.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(f.view.calls.begin(), f.view.calls.begin() + 2),
              (std::vector<std::string>{"folder:Select drive or folder- for search",
                                        "masks:" + f.tree.string()}));
    // The typed masks go on top of the history of files sections.
    EXPECT_EQ(f.history("HS"), (std::vector<std::string>{"*.pdf; *.txt", "*.odt"}));
    // An empty optional means that no search is running any more. The counters are then back in
    // their panel, with the two links found.
    EXPECT_FALSE(f.controller->searchPanel());
    EXPECT_EQ(f.controller->countersPanel(), "L= 2 D= 0 MaxL= 50");
    // A search is one step of Undo.
    f.controller->runCommand(Command::Undo);
    EXPECT_TRUE(f.current().items.empty());
}

// a.txt fits "*.txt" and also "*.*", so it is found twice. The first find becomes the link and the
// second gets only the notice. The comma separates masks just as the semicolon does.
TEST(SearchAndAdd, AFileMatchingTwoMasksIsRefusedTheSecondTime) {
    Started f;
    f.touch("a.txt");
    addSection(f, "Files", SectionType::Files, {});
    f.view.folderAnswers.push_back(f.tree.string());
    f.view.maskAnswers.push_back({true, "*.txt,*.*", {}});
    f.controller->runCommand(Command::SearchAndAdd);
    EXPECT_EQ(f.links(), std::vector<std::string>{(f.tree / "a.txt").string()});
    EXPECT_EQ(f.shown("ShowNotice"),
              std::vector<std::string>{"Link exists !\n\r" + (f.tree / "a.txt").string()});
    // The selection ends on row 0, the one link there is.
    EXPECT_EQ(f.view.selection, (settings::ItemSelection{{0}, 0}));
}

// 48 links leave room for two below the limit of 50. Five files match, so the search has to end
// with three of them not added.
TEST(SearchAndAdd, TheSectionsLimitStopsTheSearch) {
    Started f;
    for (int i = 0; i < 5; ++i)
        f.touch("f" + std::to_string(i) + ".txt");
    addSection(f, "Files", SectionType::Files, filler(48));
    f.view.folderAnswers.push_back(f.tree.string());
    f.view.maskAnswers.push_back({true, "*.txt", {}});
    f.controller->runCommand(Command::SearchAndAdd);
    EXPECT_EQ(f.current().items.size(), 50u);
    EXPECT_EQ(f.controller->messagePanel(), "Links limit ! Max= 50");

    // A full section gets only the message.
    f.view.calls.clear();
    // No folder or mask answer is needed here: the limit is checked before the first dialog opens.
    f.controller->runCommand(Command::SearchAndAdd);
    EXPECT_TRUE(f.view.calls.empty());
}

// The list holds a divider, twenty files that do not exist and a website, 22 items in all. Only
// the twenty files count as missing, though the whole list is selected.
TEST(SearchAndAdd, MissingFilesOfTheSelectionAreSearchedByName) {
    Started f;
    std::vector<LinkItem> items = {model::makeDivider()};
    for (int i = 0; i < 20; ++i)
        items.push_back({"M" + std::to_string(i), "/gone/m" + std::to_string(i) + ".txt", true});
    items.push_back({"Web", "http://example.org", true});
    addSection(f, "Files", SectionType::Files, items);
    f.touch("deep/m3.txt");
    f.touch("m19.txt");
    f.view.selection.selected.clear();
    for (std::size_t i = 0; i < items.size(); ++i)
        f.view.selection.selected.push_back(i);
    // Yes chooses the search by name, which then needs a folder but no masks.
    f.answer(answers::kYes);
    f.view.folderAnswers.push_back(f.tree.string());
    f.controller->runCommand(Command::SearchAndAdd);

    ASSERT_FALSE(f.fake.dialogs.shown.empty());
    const auto& question = f.fake.dialogs.shown[0];
    EXPECT_EQ(question.caption, "Search file");
    // The wording is compared exactly. The question shows file names without their folder,
    // "/gone/m0.txt" as "m0.txt", and stops after fifteen of the twenty.
    std::string expected = "Searching for of selected file(s)?\n\r";
    for (int i = 0; i < 15; ++i)
        expected += "\n\rm" + std::to_string(i) + ".txt";
    expected += "\n\rand more...";
    EXPECT_EQ(question.text, expected);
    // All twenty names are searched, no mask dialog comes, the history stays as it was.
    const std::vector<std::string> links = f.links();
    ASSERT_EQ(links.size(), 24u);
    // New links go to the end: 22 old items and two found make 24. m19.txt is not among the names
    // shown in the question and is found all the same.
    std::vector<std::string> added(links.end() - 2, links.end());
    std::sort(added.begin(), added.end());
    EXPECT_EQ(added, (std::vector<std::string>{(f.tree / "deep/m3.txt").string(),
                                               (f.tree / "m19.txt").string()}));
    EXPECT_TRUE(f.view.historiesOffered.empty());
    EXPECT_TRUE(f.history("HS").empty());
}

// A divider has no file and here.txt exists, so nothing in the selection is missing. The command
// then goes the ordinary way and offers the mask history once.
TEST(SearchAndAdd, NoQuestionForDividersAndExistingFiles) {
    Started f;
    f.touch("here.txt");
    addSection(f, "Files", SectionType::Files,
               {model::makeDivider(), {"Here", (f.tree / "here.txt").string(), true}});
    f.view.selection = {{0, 1}, 0};
    f.view.folderAnswers.push_back(f.tree.string());
    f.controller->runCommand(Command::SearchAndAdd);
    EXPECT_TRUE(f.shown("AskWithButtons").empty());
    EXPECT_EQ(f.view.historiesOffered.size(), 1u);
}

// This section is of the e-mail type and keeps its masks in [HF], while the files section above
// used [HS].
TEST(SearchAndAdd, TheHistoryIsKeptAlsoWhenTheMaskDialogIsCancelled) {
    Started f;
    addSection(f, "Dirs", SectionType::Email, {});
    // Written after start(), so the history offered below was read when the search began and not
    // at start-up.
    f.writeFile(f.ini(), "[HF]\r\n*.old=\r\nkeep=\r\n");
    f.view.folderAnswers.push_back(f.tree.string());
    // The user typed a mask, deleted "*.old" from the list and cancelled.
    f.view.maskAnswers.push_back({false, "KEEP", {"keep"}});
    f.controller->searchCommands().searchAndAdd();
    EXPECT_EQ(f.view.historiesOffered, (std::vector<std::vector<std::string>>{{"*.old", "keep"}}));
    // A mask used again moves to the top and is kept once.
    EXPECT_EQ(f.history("HF"), std::vector<std::string>{"KEEP"});
    // Cancelling saves the history but adds no links.
    EXPECT_TRUE(f.current().items.empty());

    // A cancelled folder dialog writes the history as it was.
    f.controller->searchCommands().searchAndAdd();
    EXPECT_EQ(f.history("HF"), std::vector<std::string>{"KEEP"});
}

TEST(SearchAndAdd, FolderSectionsSearchForFolders) {
    Started f;
    fs::create_directories(f.tree / "Music" / "Jazz");
    fs::create_directories(f.tree / "docs");
    addSection(f, "Dirs", SectionType::Folder, {});
    f.view.folderAnswers.push_back(f.tree.string());
    f.view.maskAnswers.push_back({true, "*/jazz/", {}});
    f.controller->searchCommands().searchAndAdd();
    EXPECT_EQ(f.links(), std::vector<std::string>{(f.tree / "Music" / "Jazz").string() + "/"});
}

// The search runs off the window's thread: the command returns at once, the progress comes
// back to the window as repaints, and Esc pressed meanwhile stops the search.
TEST(SearchAndAdd, TheWindowStaysFreeWhileItSearchesAndEscStopsTheSearch) {
    Started f;
    // Thirty matches stay below the limit of 50, so only Esc can end the search early.
    for (int i = 0; i < 30; ++i)
        f.touch("d" + std::to_string(i) + "/x.txt");
    addSection(f, "Files", SectionType::Files, {});
    f.view.folderAnswers.push_back(f.tree.string());
    f.view.maskAnswers.push_back({true, "x.txt", {}});
    f.fake.clock.tick = capture::FileSearch::kFrameInterval; // every entry a frame
    fakes::ThreadJobs threads;
    // Sends the search to a real thread. What it reports reaches the window when runUntil() below
    // lets it through.
    f.fake.jobs.elsewhere = &threads;
    bool returned = false;
    std::vector<std::string> progress;
    f.view.onRefresh = [&] {
        // Repaints without a search panel, or with an empty one, are not progress and must not be
        // counted.
        if (!f.controller->searchPanel() || f.controller->searchPanel()->empty())
            return;
        EXPECT_TRUE(returned) << "progress while the command still ran";
        progress.push_back(*f.controller->searchPanel());
        // Compared with exactly 2, so Esc is pressed once, in the middle of a repaint, however
        // many more repaints follow.
        if (progress.size() == 2)
            f.controller->keyPreview({platform::Key::Escape});
    };
    f.controller->runCommand(Command::SearchAndAdd);
    returned = true;
    // Nothing can have been added yet, and the counters panel shows how to stop instead of the
    // counts.
    EXPECT_TRUE(f.links().empty());
    EXPECT_EQ(f.controller->countersPanel(), "Search(Stop - ESC)");

    ASSERT_TRUE(threads.runUntil([&] { return !f.controller->searchPanel(); }));
    ASSERT_GE(progress.size(), 2u);
    EXPECT_TRUE(progress.front().starts_with("Total found: ")) << progress.front();
    // How many links were added before the stop depends on the threads. The test therefore asks
    // for fewer than thirty and builds the expected counters from the real number.
    EXPECT_LT(f.links().size(), 30u);
    EXPECT_EQ(f.controller->countersPanel(),
              "L= " + std::to_string(f.links().size()) + " D= 0 MaxL= 50");
}

} // namespace search_commands_test
} // namespace
