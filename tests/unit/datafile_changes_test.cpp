// The datafile written by another program while this one runs: read again when nothing is
// unsaved, and never written over without a question.
#include "core/format/datafile_writer.h"
#include "core/launcher/launcher.h"
#include "core/settings/settings_controller.h"
#include "core/storage/atomic_file.h"
#include "settings_fixture.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

namespace {
namespace datafile_changes_test {

using namespace varnimo;
namespace fs = std::filesystem;
using settings::SettingsController;
using varnimo::testing::datafileWith;
using varnimo::testing::Fixture;

namespace {

std::vector<std::string> sectionNames(const model::SectionList& list) {
    std::vector<std::string> names;
    for (const model::Section& s : list.sections)
        names.push_back(s.name);
    return names;
}

// Sections sit on the second level of the go menu, so the captions of all its top-level items are
// gathered into one list.
std::vector<std::string> launchMenuCaptions(launcher::Launcher& launcher) {
    std::vector<std::string> captions;
    for (const auto& item : launcher.launchMenu().go().items)
        for (const auto& section : item.items)
            captions.push_back(section.caption);
    return captions;
}

// A program folder whose stored datafile holds the sections "One" and "Two", started.
struct ChangedFixture : Fixture {
    fs::path data = folder() / "links.html";
    // Both files must exist before start(): the settings file names the datafile, and the start-up
    // reads it from there.
    ChangedFixture() {
        writeFile(data, datafileWith({"One", "Two"}));
        writeFile(ini(), "[DataFile]\r\nPath=" + data.string() + "\r\n");
        // Noon UTC on a known day, so the conflict copy's date reads the same in most zones.
        fake.clock.time = std::chrono::system_clock::from_time_t(1797422400); // 2026-12-16
        start();
    }
    settings::SettingsDocument& document() { return controller->document(); }
    // Another program writes the datafile; the watcher then reports it.
    void otherProgramWrites(const std::vector<std::string>& names) {
        // No real watcher runs in these tests. Without the explicit report the launcher would not
        // hear of the new bytes, so the write has to come first.
        writeFile(data, datafileWith(names));
        launcher.datafileChangedOnDisk();
    }
    // Puts a reply in the queue of the scripted dialogs, so it has to be called before the save
    // that asks.
    void answer(int button) {
        fakes::ScriptedDialogs::Answer a;
        a.button = button;
        fake.dialogs.answers.push_back(a);
    }
    void editSomething() {
        // The rename goes through recordChanges, which is what makes it count as unsaved and lets
        // undo take it back. Afterwards a written file can be recognised by ">Mine<".
        document().recordChanges([this] { document().sections().sections[0].name = "Mine"; });
    }
};

// A corner window that makes the start-up settings logic when asked, as the program does when
// the settings window is not kept.
struct NoWindowView : fakes::NullLauncherView {
    // Set after construction, because the launcher itself needs the view first. It must be set
    // before the launcher starts, as createStartupSettings dereferences it.
    launcher::Launcher* launcher = nullptr;
    varnimo::testing::FakeSettingsView settingsView;
    std::unique_ptr<SettingsController> controller;
    std::vector<std::string> watched;
    // Counts how often settings logic was made, which shows whether a report led to another read.
    int made = 0;
    void createStartupSettings() override {
        ++made;
        controller = std::make_unique<SettingsController>(*launcher, settingsView);
        controller->startUp();
    }
    // Needs a controller, so createStartupSettings has to come first.
    void runSettingsShowHandlerHidden() override { controller->loadOnShow(); }
    void destroySettingsWindow() override { controller.reset(); }
    void watchDatafile(const std::string& path) override { watched.push_back(path); }
};

} // namespace

TEST(DatafileChanges, WithoutUnsavedChangesTheFileIsReadAgainAndTheMenuRebuilt) {
    ChangedFixture f;
    EXPECT_EQ(f.launcher.knownDatafile(), f.data.string());
    f.otherProgramWrites({"One", "Two", "Three"});
    EXPECT_EQ(sectionNames(f.document().sections()),
              (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(f.controller->messagePanel(),
              "The datafile was changed by another program and was read again.");
    // The document and the launch menu are separate copies of the sections, so the menu is checked
    // as well.
    const std::vector<std::string> captions = launchMenuCaptions(f.launcher);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Three"), captions.end());
    EXPECT_TRUE(f.fake.dialogs.shown.empty());
    // Nothing is unsaved afterwards: a Save writes without a question.
    f.document().save();
    EXPECT_TRUE(f.fake.dialogs.shown.empty());
}

// A report says only that something may have changed. In each case the bytes of the datafile match
// what the program last read or wrote, so the launcher has to find out for itself that there is
// nothing to do.
TEST(DatafileChanges, ChangesThatAreNotChangesReadNothing) {
    struct Case {
        const char* name;
        void (*act)(ChangedFixture&);
    };
    const Case cases[] = {
        {"the program's own save", [](ChangedFixture& f) { f.document().save(); }},
        {"the same bytes written again",
         [](ChangedFixture& f) { f.writeFile(f.data, f.readFile(f.data)); }},
        {"another file in the folder",
         [](ChangedFixture& f) { f.writeFile(f.folder() / "other.html", "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedFixture f;
        c.act(f);
        // A marker text: reading the file again would replace it with a message of its own.
        f.controller->context().setMessage("before");
        f.launcher.datafileChangedOnDisk();
        EXPECT_EQ(f.controller->messagePanel(), "before");
        EXPECT_EQ(sectionNames(f.document().sections()), (std::vector<std::string>{"One", "Two"}));
    }
}

TEST(DatafileChanges, UnsavedChangesAreKeptAndNothingIsRead) {
    ChangedFixture f;
    f.editSomething();
    EXPECT_TRUE(f.document().hasUnsavedChanges());
    f.otherProgramWrites({"Theirs"});
    EXPECT_EQ(sectionNames(f.document().sections()), (std::vector<std::string>{"Mine", "Two"}));
    EXPECT_EQ(f.controller->messagePanel(),
              "The datafile was changed by another program. Save asks before writing over it.");
    // Undoing back to what was read leaves nothing unsaved.
    EXPECT_TRUE(f.document().undo());
    // Unsaved is measured against what was last read or saved and not against the disk, where
    // "Theirs" still lies.
    EXPECT_FALSE(f.document().hasUnsavedChanges());
}

TEST(DatafileChanges, SaveOverAChangedFileAsksAndNoKeepsBoth) {
    ChangedFixture f;
    f.editSomething();
    f.otherProgramWrites({"Theirs"});
    // Taken before the save, so the check after it can compare the whole file byte for byte.
    const std::string theirs = f.readFile(f.data);
    f.answer(platform::answers::kNo);
    f.document().save();
    ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.fake.dialogs.shown[0].kind, "AskWithButtons");
    EXPECT_EQ(f.fake.dialogs.shown[0].text,
              "The datafile was changed by another program. Overwrite it?");
    EXPECT_EQ(f.fake.dialogs.shown[0].buttonSet, platform::buttons::kYes | platform::buttons::kNo);
    // Their version stays the datafile; the user's version lies beside it.
    EXPECT_EQ(f.readFile(f.data), theirs);
    // The date comes from the fake clock, and the copy keeps the datafile's stem and extension.
    const fs::path copy = f.folder() / "links.conflict-2026-12-16.html";
    EXPECT_NE(f.readFile(copy).find(">Mine<"), std::string::npos);
    EXPECT_EQ(f.controller->messagePanel(),
              "Your version was saved as " + copy.string() + ". The datafile was read again.");
    // Answering No also drops the edit from the window: the document now holds the other program's
    // sections, and the user's remain only in the copy.
    EXPECT_EQ(sectionNames(f.document().sections()), std::vector<std::string>{"Theirs"});
    // The document still points at the datafile and not at the conflict copy, so later saves go to
    // the right place.
    EXPECT_EQ(f.document().path(), f.data.string());

    // A second conflict the same day takes the next free name, and Yes writes over.
    f.editSomething();
    // The document was read again after the first conflict, so a new edit and a new outside write
    // are both needed to get a second question.
    f.otherProgramWrites({"Theirs again"});
    f.answer(platform::answers::kNo);
    f.document().save();
    EXPECT_NE(f.readFile(f.folder() / "links.conflict-2026-12-16-2.html").find(">Mine<"),
              std::string::npos);
    // The first copy is still there, as the second conflict went to the name ending in -2.
    EXPECT_NE(f.readFile(copy).find(">Mine<"), std::string::npos);
}

// Both answers leave the user's sections in the window and make no conflict copy; they differ only
// in whether the datafile is written. Closing the question arrives as kCancel and must not be
// taken for No, which would read the file again and lose the edit.
TEST(DatafileChanges, SaveOverAChangedFileAnsweredYesOrClosed) {
    struct Case {
        const char* name;
        int button;
        bool written;
    };
    const Case cases[] = {
        {"Yes writes the user's version over theirs", platform::answers::kYes, true},
        {"closing the question writes nothing", platform::answers::kCancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedFixture f;
        f.editSomething();
        f.otherProgramWrites({"Theirs"});
        const std::string theirs = f.readFile(f.data);
        f.answer(c.button);
        f.document().save();
        EXPECT_EQ(f.fake.dialogs.shown.size(), 1u);
        // Both sides are truth values, so one line checks that the text is present after Yes and
        // absent after closing.
        EXPECT_EQ(f.readFile(f.data).find(">Mine<") != std::string::npos, c.written);
        if (!c.written) {
            EXPECT_EQ(f.readFile(f.data), theirs);
        }
        EXPECT_EQ(sectionNames(f.document().sections()), (std::vector<std::string>{"Mine", "Two"}));
        EXPECT_FALSE(fs::exists(f.folder() / "links.conflict-2026-12-16.html"));
        // Once written over, the next change by the user saves without a question.
        if (c.written) {
            // After Yes the written file is the new known state. The dialog count staying at 1
            // shows that the earlier outside change is not asked about twice.
            f.editSomething();
            f.document().save();
            EXPECT_EQ(f.fake.dialogs.shown.size(), 1u);
        }
    }
}

TEST(DatafileChanges, AFailedConflictCopyKeepsEverythingAsItWas) {
    ChangedFixture f;
    f.editSomething();
    // The long item makes the user's version far larger than the other program's, so a limit just
    // above the size of theirs stops the copy.
    f.document().sections().sections[0].items.push_back({"x", std::string(4000, 'x'), true});
    f.otherProgramWrites({"Theirs"});
    const std::string theirs = f.readFile(f.data);
    f.answer(platform::answers::kNo);
    {
        // The inner block holds the limit for the save alone, so it is gone before the checks
        // below.
        fakes::FileSizeLimit limit(theirs.size() + 100);
        f.document().save();
    }
    ASSERT_EQ(f.fake.dialogs.errors().size(), 1u);
    const std::string error = f.fake.dialogs.errors()[0];
    // Names the copy that could not be written.
    EXPECT_NE(error.find(".conflict-"), std::string::npos) << error;
    // Only the end of the message is compared, because the folder and the date before it vary.
    EXPECT_EQ(error.substr(error.size() - std::string(".html: File too large").size()),
              ".html: File too large");
    // The copy has to succeed before the datafile is read again. Had the reading come first, the
    // failed copy would have cost the user's edit.
    EXPECT_EQ(f.readFile(f.data), theirs);
    EXPECT_EQ(sectionNames(f.document().sections()), (std::vector<std::string>{"Mine", "Two"}));
    EXPECT_TRUE(f.document().hasUnsavedChanges());
}

TEST(DatafileChanges, WithoutASettingsWindowTheStartupLogicReadsItAgain) {
    fakes::FakeServices fake;
    NoWindowView view;
    launcher::Launcher launcher(fake.services, view);
    // The view needs the launcher for making settings logic, and the launcher needs the view to be
    // built, so the pointer is filled in between construction and startUp.
    view.launcher = &launcher;
    const fs::path data = fake.folder.path() / "links.html";
    // The function returns an error value that is true on failure, so false means the file was
    // written.
    ASSERT_FALSE(storage::writeFileAtomically(data, datafileWith({"One"})));
    ASSERT_FALSE(storage::writeFileAtomically(fake.folder.path() / "Setting.ini",
                                              "[DataFile]\r\nPath=" + data.string() + "\r\n"));
    ASSERT_TRUE(launcher.startUp());
    ASSERT_TRUE(launcher.loadOnShow());
    EXPECT_EQ(view.watched, std::vector<std::string>{data.string()});
    // The settings logic existed only for the load and has been destroyed again, so the report
    // below starts without a controller.
    EXPECT_EQ(view.controller, nullptr);

    ASSERT_FALSE(storage::writeFileAtomically(data, datafileWith({"One", "Added"})));
    // With no controller to hand the report to, the launcher makes one, lets it load and build the
    // menu, and destroys it again.
    launcher.datafileChangedOnDisk();
    const std::vector<std::string> captions = launchMenuCaptions(launcher);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Added"), captions.end());
    EXPECT_EQ(view.controller, nullptr);
    EXPECT_TRUE(fake.dialogs.shown.empty());
    // Read once, so the same report again reads nothing.
    const int made = view.made;
    launcher.datafileChangedOnDisk();
    EXPECT_EQ(view.made, made);
}

TEST(DatafileChanges, TheWatchFollowsTheCurrentDatafile) {
    ChangedFixture f;
    const fs::path other = f.folder() / "other.html";
    f.writeFile(other, datafileWith({"Other"}));
    // The answer for the open dialog must be in place before open() asks for a path.
    f.view.openAnswers.push_back(other.string());
    f.document().open();
    // Opening moves the watch to the new path, and a report is judged against that path only.
    EXPECT_EQ(f.launcher.knownDatafile(), other.string());
    // The first file is not this window's any more: its changes read nothing.
    f.writeFile(f.data, datafileWith({"Theirs"}));
    f.launcher.datafileChangedOnDisk();
    EXPECT_EQ(sectionNames(f.document().sections()), std::vector<std::string>{"Other"});
    f.document().newDatafile();
    // A new document has no file yet, so there is no path to watch.
    EXPECT_EQ(f.launcher.knownDatafile(), "");
}

// A datafile that no longer looks like one is not treated as an ordinary outside change, even
// though nothing is unsaved: reading it would replace the links with nothing. The text of the
// question differs too, and No makes no conflict copy.
TEST(DatafileChanges, AnEmptiedOrReplacedDatafileIsNotTaken) {
    struct Case {
        const char* name;
        // A std::string and not a C string, because the last case holds zero bytes and needs its
        // length of 8 given. Its literal is split after \x7f, as the E that follows would be read
        // as a further hex digit.
        std::string bytes;
    } const cases[] = {
        {"emptied", ""},
        {"a page that is no datafile", "<html><body><p>Hello</p></body></html>\r\n"},
        {"binary bytes", std::string("\x7f"
                                     "ELF\0\0\x01\x02",
                                     8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedFixture f;
        // Edited and then saved, so there is an undo step but nothing unsaved. The file is
        // therefore refused for its content and not to protect an edit.
        f.editSomething();
        f.document().save();
        ASSERT_TRUE(f.fake.dialogs.shown.empty());
        f.writeFile(f.data, c.bytes);
        f.launcher.datafileChangedOnDisk();
        // The links, the menu and the undo stay; the status bar says why.
        EXPECT_EQ(sectionNames(f.document().sections()), (std::vector<std::string>{"Mine", "Two"}));
        const std::vector<std::string> captions = launchMenuCaptions(f.launcher);
        EXPECT_NE(std::find(captions.begin(), captions.end(), "Mine"), captions.end());
        EXPECT_EQ(f.controller->messagePanel(),
                  "The datafile was emptied or replaced by another program");
        EXPECT_TRUE(f.fake.dialogs.shown.empty());

        // Save asks; No writes nothing, Yes writes the links over it.
        f.answer(platform::answers::kNo);
        f.document().save();
        ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.fake.dialogs.shown[0].text,
                  "The datafile was emptied or replaced by another program. Write your links "
                  "over it?");
        // No leaves the foreign bytes alone and keeps the links in the window, so the next save
        // has to ask again.
        EXPECT_EQ(f.readFile(f.data), c.bytes);
        EXPECT_FALSE(fs::exists(f.folder() / "links.conflict-2026-12-16.html"));
        f.answer(platform::answers::kYes);
        f.document().save();
        // The second dialog is the repeated question: the first No did not settle the matter, and
        // only Yes writes.
        EXPECT_EQ(f.fake.dialogs.shown.size(), 2u);
        EXPECT_NE(f.readFile(f.data).find("Mine"), std::string::npos);
        // The undo step from before the outside change still works, which it would not if the
        // document had been loaded anew.
        EXPECT_TRUE(f.document().undo());
    }
}

// Deletion differs from the emptied file: nothing on disk could be lost, so Save writes without
// asking.
TEST(DatafileChanges, ADeletedDatafileIsSaidOnceAndSaveWritesItAgain) {
    ChangedFixture f;
    fs::remove(f.data);
    f.launcher.datafileChangedOnDisk();
    EXPECT_EQ(f.controller->messagePanel(),
              "The datafile was deleted by another program. Save writes it again.");
    EXPECT_EQ(sectionNames(f.document().sections()), (std::vector<std::string>{"One", "Two"}));
    // A marker again: a second report of the same missing file must not replace a later message.
    f.controller->context().setMessage("later");
    f.launcher.datafileChangedOnDisk();
    EXPECT_EQ(f.controller->messagePanel(), "later");
    f.document().save();
    EXPECT_TRUE(f.fake.dialogs.shown.empty());
    EXPECT_NE(f.readFile(f.data).find("Two"), std::string::npos);
}

// With no settings window there is no document to keep the links or show a message. Both have to
// survive until a window is opened, although the file on disk is already empty.
TEST(DatafileChanges, WithoutASettingsWindowAnEmptiedDatafileLeavesTheLinks) {
    fakes::FakeServices fake;
    NoWindowView view;
    launcher::Launcher launcher(fake.services, view);
    view.launcher = &launcher;
    const fs::path data = fake.folder.path() / "links.html";
    ASSERT_FALSE(storage::writeFileAtomically(data, datafileWith({"One", "Two"})));
    ASSERT_FALSE(storage::writeFileAtomically(fake.folder.path() / "Setting.ini",
                                              "[DataFile]\r\nPath=" + data.string() + "\r\n"));
    ASSERT_TRUE(launcher.startUp());
    ASSERT_TRUE(launcher.loadOnShow());
    ASSERT_EQ(view.controller, nullptr);

    // Emptied after the load, so the launcher has the two sections in its menu and the file has
    // none.
    ASSERT_FALSE(storage::writeFileAtomically(data, ""));
    launcher.datafileChangedOnDisk();
    std::vector<std::string> captions = launchMenuCaptions(launcher);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Two"), captions.end());
    // The settings window opened later shows the links and says what happened to the file.
    view.createStartupSettings();
    // The order matters: the controller has to exist before its show handler loads, and the menu
    // is built from what was loaded.
    view.runSettingsShowHandlerHidden();
    view.controller->buildLaunchMenu(launcher.launchMenu());
    // These sections cannot come from the datafile, which is empty by now.
    EXPECT_EQ(sectionNames(view.controller->document().sections()),
              (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(view.controller->messagePanel(),
              "The datafile was emptied or replaced by another program");
    // Rebuilding the menu from the new controller must not empty it either, so the captions are
    // collected afresh.
    captions = launchMenuCaptions(launcher);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Two"), captions.end());
    EXPECT_TRUE(fake.dialogs.shown.empty());
    // Closed before the launcher goes, as the program closes it.
    view.destroySettingsWindow();
}

} // namespace datafile_changes_test
} // namespace
