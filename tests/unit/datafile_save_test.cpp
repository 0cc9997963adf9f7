// Save writes the datafile as a job: what the window, the watcher, a second Save, a close and
// the program's end see while that write runs and when it ends.
#include "core/launcher/launcher.h"
#include "core/settings/settings_controller.h"
#include "settings_fixture.h"
#include "support/fake_services.h"
#include "support/thread_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {
namespace datafile_save_test {

using namespace varnimo;
namespace fs = std::filesystem;
using settings::Command;
using varnimo::testing::datafileWith;
using varnimo::testing::Fixture;

namespace {

// A started program over a datafile with the sections "One" and "Two", and an edit not saved.
struct SaveFixture : Fixture {
    fs::path data = folder() / "links.html";
    std::string before = datafileWith({"One", "Two"});
    SaveFixture() {
        writeFile(data, before);
        writeFile(ini(), "[DataFile]\r\nPath=" + data.string() + "\r\n");
        start();
        document().recordChanges([this] { document().sections().sections[0].name = "Mine"; });
    }
    settings::SettingsDocument& document() { return controller->document(); }
    bool written() const { return readFile(data).find("Mine") != std::string::npos; }
    void answer(int button) {
        fakes::ScriptedDialogs::Answer a;
        a.button = button;
        fake.dialogs.answers.push_back(a);
    }
    std::size_t closes() const { return std::ranges::count(view.calls, std::string("close")); }
};

} // namespace

// The end of the write comes back on the thread that saved; until then the window takes no
// input and shows the progress, and the rest of Save waits.
TEST(DatafileSave, TheWriteRunsAsAJobAndSaveEndsOnTheSavingThread) {
    SaveFixture f;
    fakes::ThreadJobs threads;
    f.fake.jobs.elsewhere = &threads;
    std::vector<bool> ends;
    f.document().save([&](bool written) { ends.push_back(written); });
    EXPECT_TRUE(f.document().saving());
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(f.controller->countersPanel(), "Save datafile...");
    ASSERT_GE(f.view.calls.size(), 2u);
    EXPECT_EQ(f.view.calls[f.view.calls.size() - 2], "disable");
    EXPECT_EQ(f.view.calls.back(), "progress:1");
    EXPECT_TRUE(f.document().recentMenuEntries().empty()); // the rest of Save comes after

    ASSERT_TRUE(threads.runUntil([&] { return !ends.empty(); }));
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_TRUE(f.written());
    EXPECT_FALSE(f.document().hasUnsavedChanges());
    EXPECT_EQ(f.controller->messagePanel(), "OK");
    EXPECT_EQ(f.document().recentMenuEntries(), std::vector<std::string>{f.data.string()});
    EXPECT_EQ(f.view.calls.back(), "enable");
}

// When the new bytes land, the watcher already knows them: the program's own write is no
// change by another program, also with edits that are unsaved until the end.
TEST(DatafileSave, TheWatcherKnowsTheNewBytesBeforeTheyLand) {
    SaveFixture f;
    std::optional<bool> changedElsewhere;
    f.fake.jobs.hook = [&] {
        ASSERT_TRUE(f.written());
        changedElsewhere = f.launcher.datafileChangedElsewhere();
        f.launcher.datafileChangedOnDisk();
    };
    f.document().save();
    EXPECT_EQ(changedElsewhere, std::optional<bool>(false));
    EXPECT_EQ(f.controller->messagePanel(), "OK");
    EXPECT_EQ(f.document().sections().sections[0].name, "Mine");
    EXPECT_TRUE(f.fake.dialogs.shown.empty());
}

// Only the bytes of the program's own write are its own: another program's write that lands
// before them is still a change, and a write that failed leaves the old bytes known.
TEST(DatafileSave, OnlyTheOwnWritesBytesAreTakenForIt) {
    SaveFixture f;
    f.fake.jobs.hold = true;
    f.document().save();
    f.writeFile(f.data, datafileWith({"Theirs"}));
    EXPECT_TRUE(f.launcher.datafileChangedElsewhere());
    f.writeFile(f.data, f.before);
    {
        fakes::FileSizeLimit limit(f.before.size() / 2);
        f.fake.jobs.runHeld();
    }
    ASSERT_FALSE(f.written());
    EXPECT_FALSE(f.launcher.datafileChangedElsewhere());
    f.writeFile(f.data, datafileWith({"Theirs"}));
    EXPECT_TRUE(f.launcher.datafileChangedElsewhere());
}

// Another program or the text editor writes while the save runs: nothing is read in the middle
// of Save, and once it has ended their file is read like any change.
TEST(DatafileSave, AChangeDuringTheWriteIsReadAfterIt) {
    struct Case {
        const char* name;
        void (*tell)(SaveFixture&);
    };
    const Case cases[] = {
        {"the watcher", [](SaveFixture& f) { f.launcher.datafileChangedOnDisk(); }},
        {"the text editor", [](SaveFixture& f) { f.controller->datafileSavedInEditor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFixture f;
        // During the write only: the jobs Save starts once it has ended are no write.
        bool told = false;
        f.fake.jobs.hook = [&] {
            if (std::exchange(told, true))
                return;
            f.writeFile(f.data, datafileWith({"Theirs"}));
            c.tell(f);
            EXPECT_EQ(f.document().sections().sections[0].name, "Mine");
        };
        f.document().save();
        ASSERT_EQ(f.document().sections().sections.size(), 1u);
        EXPECT_EQ(f.document().sections().sections[0].name, "Theirs");
        EXPECT_EQ(f.controller->messagePanel(),
                  "The datafile was changed by another program and was read again.");
    }
}

// F2 and Ctrl+F2 pressed again while the first save runs start no second write over it.
TEST(DatafileSave, ASaveAskedForDuringASaveWritesNothingMore) {
    SaveFixture f;
    f.fake.jobs.hold = true;
    f.controller->runCommand(Command::SaveAll);
    f.controller->runCommand(Command::SaveAll);
    f.controller->runCommand(Command::SaveHidden);
    f.controller->runCommand(Command::SaveAs);
    EXPECT_EQ(f.fake.jobs.count, 1);
    EXPECT_EQ(std::ranges::count(f.view.calls, std::string("disable")), 1);
    EXPECT_EQ(std::ranges::count(f.view.calls, std::string("save:noname.html")), 0);
    EXPECT_TRUE(f.fake.dialogs.shown.empty());
    EXPECT_FALSE(f.written());
    f.fake.jobs.runHeld();
    EXPECT_EQ(std::ranges::count(f.view.calls, std::string("disable")), 1);
    EXPECT_TRUE(f.written());
    EXPECT_FALSE(f.document().saving());
    EXPECT_EQ(f.controller->messagePanel(), "OK");
    // Once it has ended, F2 saves again.
    f.controller->runCommand(Command::SaveAll);
    EXPECT_TRUE(f.document().saving());
    f.fake.jobs.runHeld();
    EXPECT_EQ(std::ranges::count(f.view.calls, std::string("disable")), 2);
}

// A write that fails in the job: the same message as ever, the file and the edits as they
// were, the window back to input, and the watcher still knowing the old file.
TEST(DatafileSave, AFailedWriteIsReportedAndLosesNothing) {
    SaveFixture f;
    f.document().sections().sections[0].items.push_back({"x", std::string(4000, 'x'), true});
    f.fake.jobs.hold = true;
    const std::string iniBefore = f.readFile(f.ini());
    std::vector<bool> ends;
    {
        fakes::FileSizeLimit limit(f.before.size() + 100);
        f.document().save([&](bool written) { ends.push_back(written); });
        f.fake.jobs.runHeld();
    }
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(f.fake.dialogs.errors(),
              std::vector<std::string>{f.data.string() + ": File too large"});
    EXPECT_EQ(f.readFile(f.data), f.before);
    EXPECT_EQ(f.readFile(f.ini()), iniBefore);
    EXPECT_TRUE(f.document().hasUnsavedChanges());
    EXPECT_FALSE(f.launcher.datafileChangedElsewhere());
    EXPECT_EQ(f.view.calls.back(), "enable");
    EXPECT_EQ(f.controller->countersPanel(), "");
    EXPECT_NE(f.controller->messagePanel(), "OK");
    // Nothing was lost: the next save writes the edits.
    f.document().save();
    f.fake.jobs.runHeld();
    EXPECT_TRUE(f.written());
    EXPECT_FALSE(f.document().hasUnsavedChanges());
}

// "Yes" to the closing question closes the window only once the save has ended, and not when
// it failed; a close asked for while a save runs waits for it and asks nothing.
TEST(DatafileSave, ClosingWaitsForTheEndOfTheSave) {
    {
        SCOPED_TRACE("Yes, and the write works");
        SaveFixture f;
        f.fake.jobs.hold = true;
        f.answer(platform::answers::kYes);
        f.controller->windowCommands().closeCommand(true);
        EXPECT_EQ(f.fake.dialogs.shown.back().text, "Save changes to " + f.data.string() + "?");
        EXPECT_EQ(f.closes(), 0u);
        f.fake.jobs.runHeld();
        EXPECT_TRUE(f.written());
        EXPECT_EQ(f.closes(), 1u);
    }
    {
        SCOPED_TRACE("Yes, and the write fails");
        SaveFixture f;
        f.document().sections().sections[0].items.push_back({"x", std::string(4000, 'x'), true});
        f.fake.jobs.hold = true;
        f.answer(platform::answers::kYes);
        f.controller->windowCommands().closeCommand(true);
        {
            fakes::FileSizeLimit limit(f.before.size() + 100);
            f.fake.jobs.runHeld();
        }
        EXPECT_EQ(f.closes(), 0u);
        EXPECT_TRUE(f.document().hasUnsavedChanges());
    }
    {
        SCOPED_TRACE("the close box during F2");
        SaveFixture f;
        f.fake.jobs.hold = true;
        f.controller->runCommand(Command::SaveAll);
        f.controller->windowCommands().closeCommand(false);
        EXPECT_TRUE(f.fake.dialogs.shown.empty());
        EXPECT_EQ(f.closes(), 0u);
        f.fake.jobs.runHeld();
        EXPECT_TRUE(f.fake.dialogs.shown.empty());
        EXPECT_EQ(f.closes(), 1u);
    }
}

// The program ending during a write waits for it: the file is whole, and the changes it wrote
// need no copy.
TEST(DatafileSave, TheEndOfTheProgramWaitsForTheWrite) {
    SaveFixture f;
    fakes::ThreadJobs threads;
    f.fake.jobs.elsewhere = &threads;
    f.document().save();
    ASSERT_TRUE(f.document().saving());
    EXPECT_EQ(f.document().keepUnsavedChanges(), std::nullopt);
    EXPECT_TRUE(f.written());
    EXPECT_FALSE(f.document().saving());
    EXPECT_EQ(f.iniValue("DataFile", "UnsavedCopy"), "<none>");
    for (const fs::directory_entry& entry : fs::directory_iterator(f.folder()))
        EXPECT_EQ(entry.path().filename().string().find(".unsaved-"), std::string::npos)
            << entry.path();
}

} // namespace datafile_save_test
} // namespace
