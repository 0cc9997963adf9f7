/*
 * Runs the settings document through its life: choosing and loading a datafile at start, opening,
 * saving, undoing, and keeping unsaved changes at the end. Each test works on a fixture that joins
 * the real launcher and settings controller to fake services and a scripted window, all over one
 * folder. Files and Setting.ini have to be written before start(), because the start reads them,
 * and dialog answers have to be queued before the call that asks for them. Results are checked
 * from several sides: the list in memory, the bytes on disk, the stored ini values, and the
 * dialogs and window calls recorded.
 */
#include "core/format/datafile_reader.h"
#include "core/format/datafile_writer.h"
#include "core/launcher/launcher.h"
#include "core/settings/settings_controller.h"
#include "core/storage/atomic_file.h"
#include "settings_fixture.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"

#include <chrono>
#include <deque>
#include <gtest/gtest.h>

namespace {
namespace settings_document_test {

using namespace varnimo;
namespace fs = std::filesystem;
using settings::SettingsController;
using varnimo::testing::datafileWith;
using varnimo::testing::Fixture;

namespace {

// The value of the "Data" META tag in a datafile page. The hand-written page below carries it so
// that it is read as a datafile, and a freshly saved page is searched for it.
const std::string kGuid = "{2D637CA0-2CBF-11D8-B4B4-8749C81E630A}";

} // namespace

// No Setting.ini is written here, so start() has no stored path to follow. It has to create the
// page, store its path in the ini at once, and show that path in the caption, all without a Save.
TEST(DatafileManagement, FirstStartCreatesTheDefaultDatafile) {
    Fixture f;
    f.start();
    const fs::path expected = f.folder() / "datafile.html";
    EXPECT_EQ(f.controller->document().path(), expected.string());
    EXPECT_EQ(f.readFile(expected), format::newEmptyDatafilePage());
    EXPECT_EQ(f.iniValue("DataFile", "Path"), expected.string());
    EXPECT_EQ(f.controller->caption(), "Varnimo - " + expected.string());
    EXPECT_TRUE(f.controller->document().sections().sections.empty());
}

// With datafile.html and datafile1.html both taken, the number goes up until a name is free, which
// gives datafile2.html. The contents of the two older files are compared as well, since a right
// path alone would not show that they were left as they were.
TEST(DatafileManagement, AnExistingDefaultNameIsNeverOverwritten) {
    Fixture f;
    f.writeFile(f.folder() / "datafile.html", "mine");
    f.writeFile(f.folder() / "datafile1.html", "mine too");
    f.start();
    EXPECT_EQ(f.controller->document().path(), (f.folder() / "datafile2.html").string());
    EXPECT_EQ(f.readFile(f.folder() / "datafile.html"), "mine");
    EXPECT_EQ(f.readFile(f.folder() / "datafile1.html"), "mine too");
}

TEST(DatafileManagement, StartLoadsTheStoredDatafileAndItsCurrentSection) {
    Fixture f;
    const fs::path data = f.folder() / "links.html";
    f.writeFile(data, datafileWith({"One", "Two"}));
    // The current section is stored by caption and type, not by position. "Two" with type 0
    // matches the second section of the page, hence currentIndex 1 below.
    f.writeFile(f.ini(), "[DataFile]\r\nPath=" + data.string() +
                             "\r\n[setting]\r\nsec_active_caption=Two\r\nsec_active_type=0\r\n");
    f.start();
    ASSERT_EQ(f.controller->document().sections().sections.size(), 2u);
    EXPECT_EQ(f.controller->document().sections().currentIndex, 1u);
    // The current section's icons are made once it is shown.
    EXPECT_EQ(f.view.calls, (std::vector<std::string>{"splash", "closeSplash", "icons:1"}));
    // The splash is painted again while the file is read, not after.
    ASSERT_FALSE(f.view.readPassesAfter.empty());
    // Each entry is the window call made last before one pass of the reader. A pass reported after
    // the splash was closed would be recorded as "closeSplash" and fail here. The expected list
    // takes its length from the actual one, so the number of passes is left open.
    EXPECT_EQ(f.view.readPassesAfter,
              std::vector<std::string>(f.view.readPassesAfter.size(), "splash"));
    EXPECT_TRUE(f.controller->document().iconsLoaded(1));
    EXPECT_FALSE(f.controller->document().iconsLoaded(0));
    // Open reads the file again, with the same current section, whose icons are made anew.
    f.view.calls.clear();
    // The answer is taken by chooseOpenFile(). With nothing queued the fake window returns no
    // file, as if the dialog had been cancelled.
    f.view.openAnswers.push_back(data.string());
    f.controller->document().open();
    EXPECT_EQ(f.view.calls.back(), "icons:1");
}

// No dialog answer is queued, and the start goes on as after a refused search: the question names
// the stored path, then the default datafile is created in the fixture's folder.
TEST(DatafileManagement, MissingDatafileAnsweredCancelCreatesTheDefault) {
    Fixture f;
    f.writeFile(f.ini(), "[DataFile]\r\nPath=/gone/links.html\r\n");
    f.start();
    ASSERT_FALSE(f.fake.dialogs.shown.empty());
    EXPECT_EQ(f.fake.dialogs.shown[0].kind, "Confirmation");
    EXPECT_EQ(f.fake.dialogs.shown[0].text, "File not exists /gone/links.html. Search?");
    EXPECT_EQ(f.controller->document().path(), (f.folder() / "datafile.html").string());
}

namespace {

// The datafile Setting.ini names is gone, a copy lies on another volume, and the user agrees to
// search and picks it: where the copy is.
std::string moveDatafileAwayAndPickIt(Fixture& f) {
    const fs::path drive = f.folder() / "drive";
    fs::create_directories(drive / "moved");
    f.writeFile(drive / "moved" / "links.html", datafileWith({"Found"}));
    // The search covers the volumes the fake desktop reports, so this one folder stands for all
    // drives, and the copy in its subfolder "moved" is the single match.
    f.fake.desktop.roots = {drive.string()};
    f.writeFile(f.ini(), "[DataFile]\r\nPath=/gone/links.html\r\n");
    f.fake.dialogs.answers.push_back({}); // OK, search
    fakes::ScriptedDialogs::Answer pick;
    // Answers are used in the order in which the questions come: first the confirmation to search,
    // then the chooser. Index 0 takes the first file found.
    pick.itemIndex = 0;
    f.fake.dialogs.answers.push_back(pick);
    return (drive / "moved" / "links.html").string();
}

} // namespace

// The helper has to run before start(), since the missing file is noticed while the start loads
// the datafile. The picked path is then both the document's path and the one stored in the ini,
// with no Save in between.
TEST(DatafileManagement, MissingDatafileSearchedAndFound) {
    Fixture f;
    const std::string found = moveDatafileAwayAndPickIt(f);
    f.start();
    EXPECT_EQ(f.controller->document().path(), found);
    EXPECT_EQ(f.iniValue("DataFile", "Path"), found); // written at once
    ASSERT_EQ(f.controller->document().sections().sections.size(), 1u);
    const auto& chooser = f.fake.dialogs.shown.back();
    EXPECT_EQ(chooser.caption, "Search result");
    EXPECT_EQ(chooser.text, "Total 1, select...");
}

// The start's hidden settings are gone before a search of every volume ends: the file picked
// then is still the one the program reads from.
TEST(DatafileManagement, MissingDatafileFoundAfterTheSettingsWentIsStillTaken) {
    Fixture f;
    const std::string found = moveDatafileAwayAndPickIt(f);
    // Held jobs wait until runHeld(), so the search can be made to finish after the controller is
    // gone.
    f.fake.jobs.hold = true;
    f.start();
    // From here on f.controller is null, and the result can be checked only through the recorded
    // dialogs and the ini file. The search's completion has to work without the destroyed
    // controller.
    f.controller.reset();
    f.fake.jobs.runHeld();
    EXPECT_EQ(f.fake.dialogs.shown.back().caption, "Search result");
    EXPECT_EQ(f.iniValue("DataFile", "Path"), found);
}

TEST(DatafileManagement, MissingDatafileSearchedWithoutResult) {
    Fixture f;
    // The only volume is an empty folder, so the confirmed search ends without a match. The error
    // gives just the file name that was looked for, and the start falls back to creating the
    // default datafile.
    f.fake.desktop.roots = {(f.folder() / "empty").string()};
    fs::create_directory(f.folder() / "empty");
    f.writeFile(f.ini(), "[DataFile]\r\nPath=/gone/links.html\r\n");
    f.fake.dialogs.answers.push_back({});
    f.start();
    EXPECT_EQ(f.fake.dialogs.errors(), std::vector<std::string>{"Not found (links.html)."});
    EXPECT_EQ(f.controller->document().path(), (f.folder() / "datafile.html").string());
}

TEST(DatafileManagement, OpenRefusesAFileThatIsNotADatafile) {
    Fixture f;
    f.start();
    // This section exists in memory only. If the refused Open emptied or replaced the list before
    // checking the file, the count at the end would no longer be 1.
    f.controller->document().sections().sections.push_back(
        {"Keep", model::SectionType::Files, true, {}});
    const std::string before = f.controller->document().path();
    f.writeFile(f.folder() / "page.html", "<html>just a page</html>");
    f.view.openAnswers.push_back((f.folder() / "page.html").string());
    f.controller->document().open();
    EXPECT_EQ(f.controller->messagePanel(), "The file is not a datafile of the program!");
    EXPECT_EQ(f.controller->document().path(), before);
    EXPECT_EQ(f.controller->document().sections().sections.size(), 1u);
}

TEST(DatafileManagement, OpenThenExitWithoutSaveKeepsTheStoredPath) {
    Fixture f;
    f.start();
    const std::string first = f.controller->document().path();
    const fs::path other = f.folder() / "other [1].html";
    f.writeFile(other, datafileWith({"A", "B", "C"}));
    f.view.openAnswers.push_back(other.string());
    // Open switches the document to the other file at once, but the ini keeps the first path until
    // a Save. Leaving without saving therefore brings the first datafile back at the next start.
    f.controller->document().open();
    EXPECT_EQ(f.controller->document().sections().sections.size(), 3u);
    EXPECT_EQ(f.controller->document().path(), other.string());
    EXPECT_EQ(f.controller->messagePanel(), "Save new data !");
    EXPECT_EQ(f.iniValue("DataFile", "Path"), first);
    // The recent list has it, escaped in the file and plain in the menu.
    EXPECT_EQ(f.controller->document().recentMenuEntries(),
              std::vector<std::string>{other.string()});
    EXPECT_NE(f.readFile(f.ini()).find("other */*\\*11*/*\\*2.html=+&&&+"), std::string::npos);
}

// Over the limits nothing is dropped: what does not fit goes to a link file beside the datafile
// before anything is saved, and the message says where.
TEST(DatafileManagement, LinksOverTheLimitsGoToALinkFileBeforeAnySave) {
    Fixture f;
    f.start();
    std::vector<std::string> names;
    // The limit is 45 sections. The names run from S0 to S45, which makes 46, so exactly the last
    // section with its single link is left over.
    for (int i = 0; i < 46; ++i)
        names.push_back("S" + std::to_string(i));
    const fs::path big = f.folder() / "big.html";
    // The first choice of name for the link file is taken, so the left-over link has to go to "big
    // - left over 2.txt" and this file has to keep its text.
    f.writeFile(f.folder() / "big - left over.txt", "taken");
    f.writeFile(big, datafileWith(names));
    f.fake.dialogs.shown.clear();
    f.view.openAnswers.push_back(big.string());
    f.controller->document().open();
    EXPECT_EQ(f.controller->document().sections().sections.size(), 45u);
    EXPECT_EQ(f.controller->document().path(), big.string());
    const fs::path kept = f.folder() / "big - left over 2.txt";
    EXPECT_EQ(f.readFile(f.folder() / "big - left over.txt"), "taken");
    // A link file holds the name on one line, the link on the next and then an empty line. Section
    // S45 had the link "S45 link" to "/S45".
    EXPECT_EQ(f.readFile(kept), "S45 link\r\n/S45\r\n\r\n");
    ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.fake.dialogs.shown[0].text,
              "The Number of sections exceeds the limit.\n\rShaping the sections will is stopped "
              "!\nThe 1 links over the limit are kept in the link file " +
                  kept.string());
    // Reading it again finds its extra links kept already: no second copy.
    f.view.openAnswers.push_back(big.string());
    f.controller->document().open();
    EXPECT_FALSE(fs::exists(f.folder() / "big - left over 3.txt"));
    ASSERT_EQ(f.fake.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.fake.dialogs.shown[1].text, f.fake.dialogs.shown[0].text);
    // Save then writes the 45 without asking.
    f.controller->document().save();
    EXPECT_EQ(f.fake.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.controller->messagePanel(), "OK");
}

// A hand-edited datafile with a fault: the message panel says what the read did with it, and
// the first Save asks before it writes; a Save that was answered no writes nothing.
TEST(DatafileManagement, AReadWithFaultsIsReportedAndTheFirstSaveAsks) {
    Fixture f;
    const fs::path data = f.folder() / "hand.html";
    const std::string bytes = "<HTML>\r\n<META NAME=\"Data\" CONTENT=" + kGuid +
                              ">\r\n<a_section>\r\nS\r\n<!--(files)-->\r\n<br>\r\n"
                              "<a href=\"/1\">One\r\n<br>\r\n<a href=\"/2\">Two</a>\r\n</HTML>\r\n";
    f.writeFile(data, bytes);
    f.writeFile(f.ini(), "[DataFile]\r\nPath=" + data.string() + "\r\n");
    f.start();
    ASSERT_EQ(f.controller->document().sections().sections.size(), 1u);
    EXPECT_EQ(f.controller->document().sections().sections[0].items.size(), 2u);
    EXPECT_EQ(f.controller->messagePanel(),
              "Read with faults: Line 7: the link \"One\" has no </a>: it was read up to the "
              "next link; Save asks before writing over the file.");
    const std::string question = "The datafile " + data.string() +
                                 " was read with faults (see the message panel), and Save writes "
                                 "it as it was read. Save anyway?";
    fakes::ScriptedDialogs::Answer no;
    // A default answer counts as confirmed, so a refusal has to be set explicitly.
    no.confirmed = false;
    f.fake.dialogs.answers.push_back(no);
    f.controller->document().save();
    EXPECT_EQ(f.fake.dialogs.shown.back().text, question);
    // The refused Save has to leave the file byte for byte as it was, with the fault still in it.
    EXPECT_EQ(f.readFile(data), bytes);
    // Answered yes, Save writes both links whole; the next Save does not ask again.
    f.fake.dialogs.answers.push_back({});
    f.controller->document().save();
    // Save builds the page anew from the list in memory, so the missing closing tag is now there.
    // The fault is thereby settled, and the dialog count taken next must not grow at the following
    // Save.
    EXPECT_NE(f.readFile(data).find("<a href=\"/1\">One</a>"), std::string::npos);
    EXPECT_EQ(f.controller->messagePanel(), "OK");
    const std::size_t asked = f.fake.dialogs.shown.size();
    f.controller->document().save();
    EXPECT_EQ(f.fake.dialogs.shown.size(), asked);
}

TEST(DatafileManagement, SaveWritesTheDatafileSettingsMenuAndRecentList) {
    Fixture f;
    f.start();
    // The reference is to the document's own list, so changes made through it are what Save
    // writes.
    auto& list = f.controller->document().sections();
    list.sections.push_back({"Tools", model::SectionType::Files, true, {{"Ed", "/bin/ed", true}}});
    list.currentIndex = 0;
    f.controller->document().save();
    const std::string path = f.controller->document().path();
    EXPECT_NE(f.readFile(path).find("<a href=\"/bin/ed\">Ed</a>"), std::string::npos);
    EXPECT_EQ(f.controller->messagePanel(), "OK");
    EXPECT_EQ(f.controller->countersPanel(), "");
    // Section and key are spelt here in another case than in the other tests. The stored path has
    // to be found under either spelling.
    EXPECT_EQ(f.iniValue("Datafile", "path"), path);
    EXPECT_EQ(f.iniValue("position", "screen__lt"), "1");
    EXPECT_EQ(f.controller->document().recentMenuEntries(), std::vector<std::string>{path});
    // Save reaches the launcher as well: its view is placed once and its Go menu is filled from
    // the saved sections. The first entry there is "Files", the kind of the section, and not its
    // name "Tools".
    EXPECT_EQ(f.launcherView.placed, 1);
    EXPECT_TRUE(f.launcher.launchMenu().go().enabled);
    EXPECT_EQ(f.launcher.launchMenu().go().items[0].caption, "Files");
    // Input to the window has to be on again when Save is done, so "enable" must be the last call
    // recorded.
    EXPECT_EQ(f.view.calls.back(), "enable");
}

TEST(DatafileManagement, NewThenSaveAsksForANameAndAsksBeforeOverwriting) {
    Fixture f;
    f.start();
    // A new datafile has no path yet, which is why the caption ends after the dash and why the
    // next Save has to ask for a name.
    f.controller->document().newDatafile();
    EXPECT_EQ(f.controller->caption(), "Varnimo - ");
    EXPECT_EQ(f.controller->messagePanel(), "Save new data !");
    const fs::path existing = f.folder() / "taken.html";
    f.writeFile(existing, "old");
    f.view.saveAnswers.push_back(existing.string());
    fakes::ScriptedDialogs::Answer cancel;
    cancel.confirmed = false;
    // One Save uses two queues: the window's queue gives the file name, and the dialogs' queue
    // then answers the question about the existing file.
    f.fake.dialogs.answers.push_back(cancel); // the rewrite question
    f.controller->document().save();
    EXPECT_EQ(f.readFile(existing), "old");
    EXPECT_EQ(f.fake.dialogs.shown.back().text,
              " The File " + existing.string() + " exists. Rewrite?");
    // Refusing the rewrite ends the Save without taking over the name, so the path stays empty and
    // the second Save asks for a name again.
    EXPECT_EQ(f.controller->document().path(), "");

    f.view.saveAnswers.push_back(existing.string());
    f.fake.dialogs.answers.push_back({}); // OK
    f.controller->document().save();
    EXPECT_EQ(f.controller->document().path(), existing.string());
    EXPECT_NE(f.readFile(existing).find(kGuid), std::string::npos);
    EXPECT_EQ(f.iniValue("DataFile", "Path"), existing.string());
}

TEST(DatafileManagement, AFailedWriteKeepsTheDatafileAndStopsSave) {
    Fixture f;
    const fs::path data = f.folder() / "links.html";
    const std::string bytes = datafileWith({"One"});
    f.writeFile(data, bytes);
    f.writeFile(f.ini(), "[DataFile]\r\nPath=" + data.string() + "\r\n");
    f.start();
    // The 4000 characters of this link make the new page far longer than the old one, well past
    // the limit of the old size plus 100 bytes set below. The write therefore has to fail partway.
    f.controller->document().sections().sections[0].items.push_back(
        {"x", std::string(4000, 'x'), true});
    const std::string iniBefore = f.readFile(f.ini());
    {
        // The limit lives only inside this block, so the Save runs under it and the checks
        // afterwards do not.
        fakes::FileSizeLimit limit(bytes.size() + 100);
        f.controller->document().save();
    }
    EXPECT_EQ(f.fake.dialogs.errors(),
              std::vector<std::string>{data.string() + ": File too large"});
    // The old datafile has to survive whole, so the failed write may not have touched it. Had the
    // file been overwritten in place, it would now hold a cut-off page.
    EXPECT_EQ(f.readFile(data), bytes);
    EXPECT_EQ(f.readFile(f.ini()), iniBefore); // the later steps did not run
    EXPECT_NE(f.controller->messagePanel(), "OK");
}

// A confirmed number is written to the ini straight away, without a Save. The second, cancelled
// dialog has to leave the stored 12 alone.
TEST(DatafileManagement, CountItemsSetsTheRecentListLength) {
    Fixture f;
    f.start();
    fakes::ScriptedDialogs::Answer twelve;
    twelve.number = 12;
    f.fake.dialogs.answers.push_back(twelve);
    f.controller->document().countItems();
    ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.fake.dialogs.shown[0].caption, "Count items");
    EXPECT_EQ(f.iniValue("setting", "open_list_count_items"), "12");
    fakes::ScriptedDialogs::Answer cancel;
    cancel.confirmed = false;
    f.fake.dialogs.answers.push_back(cancel);
    f.controller->document().countItems();
    EXPECT_EQ(f.iniValue("setting", "open_list_count_items"), "12");
}

// The program ends (Exit, a logout) with unsaved changes: they go to a copy beside the datafile
// without a question, and the next start names it, once.
TEST(DatafileManagement, EndingWithUnsavedChangesKeepsACopyTheNextStartNames) {
    Fixture f;
    const fs::path data = f.folder() / "links.html";
    const std::string bytes = datafileWith({"One"});
    f.writeFile(data, bytes);
    f.writeFile(f.ini(), "[DataFile]\r\nPath=" + data.string() + "\r\n");
    // The copy's name takes its date from this clock: 6 May 2024 gives
    // "links.unsaved-2024-05-06.html".
    f.fake.clock.time =
        std::chrono::sys_days{std::chrono::year{2024} / 5 / 6} + std::chrono::hours{12};
    f.start();
    // The list is changed directly, without recordChanges(). It still has to count as an unsaved
    // change when the program ends.
    f.controller->document().sections().sections[0].name = "Renamed";
    // The end is announced to the launcher, not to the controller, so the launcher has to pass it
    // on to the settings that are open.
    f.launcher.prepareToClose();

    const fs::path copy = f.folder() / "links.unsaved-2024-05-06.html";
    EXPECT_TRUE(f.fake.dialogs.shown.empty()) << "nothing asks while the session ends";
    EXPECT_EQ(f.readFile(data), bytes);
    model::SectionList kept;
    // The copy is read back with the datafile reader, which shows that it is a complete datafile
    // and not just a file that contains the new name.
    format::readDatafileText(f.readFile(copy), kept);
    ASSERT_EQ(kept.sections.size(), 1u);
    EXPECT_EQ(kept.sections[0].name, "Renamed");

    // The next start, with a new settings logic over the same folder.
    const auto nextStart = [&f] {
        // The old controller has to go first. Assigning a new one without this would build it
        // while the old one still lives, because the assignment destroys the old one only
        // afterwards. The dialogs are cleared too, so the returned notices belong to this start
        // alone.
        f.controller.reset();
        f.fake.dialogs.shown.clear();
        f.controller = std::make_unique<SettingsController>(f.launcher, f.view);
        f.controller->startUp();
        f.controller->loadOnShow();
        return f.fake.dialogs.texts("ShowNotice");
    };
    const std::string told = "Unsaved changes were kept in " + copy.string();
    EXPECT_EQ(nextStart(), std::vector<std::string>{told});
    EXPECT_EQ(f.controller->messagePanel(), told);
    EXPECT_TRUE(nextStart().empty()) << "told once";
}

TEST(DatafileManagement, EndingWithoutUnsavedChangesWritesNoCopy) {
    Fixture f;
    f.start();
    // Saving first leaves nothing to keep, so ending the program may not leave any file with
    // ".unsaved-" in its name in the folder.
    f.controller->runCommand(settings::Command::SaveAll);
    f.launcher.prepareToClose();
    for (const auto& entry : fs::directory_iterator(f.folder()))
        EXPECT_EQ(entry.path().filename().string().find(".unsaved-"), std::string::npos)
            << entry.path();
}

// A copy taken already that day is not written over.
TEST(DatafileManagement, ASecondCopyTheSameDayGetsANumber) {
    Fixture f;
    const fs::path data = f.folder() / "links.html";
    f.writeFile(data, datafileWith({"One"}));
    f.writeFile(f.ini(), "[DataFile]\r\nPath=" + data.string() + "\r\n");
    f.start();
    f.controller->document().sections().sections[0].name = "First";
    // keepUnsavedChanges() returns the path of the copy it wrote, or nothing. Both results are
    // asserted before they are dereferenced below.
    const std::optional<std::string> first = f.controller->document().keepUnsavedChanges();
    f.controller->document().sections().sections[0].name = "Second";
    const std::optional<std::string> second = f.controller->document().keepUnsavedChanges();
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    // Different names are not enough: each copy has to hold the name the section had when that
    // copy was made.
    EXPECT_NE(f.readFile(*first).find("First"), std::string::npos);
    EXPECT_NE(f.readFile(*second).find("Second"), std::string::npos);
}

TEST(DatafileManagement, WebsiteLinksAreCompletedOnSave) {
    using Answer = fakes::ScriptedDialogs::Answer;
    Answer chosen;
    chosen.itemIndex = 1;
    Answer cancelled;
    cancelled.confirmed = false;
    Fixture f;
    f.start();
    model::SectionList& list = f.controller->document().sections();
    list.sections = {
        {"Web",
         model::SectionType::Websites,
         true,
         {{"A", "www.example.org", true},
          {"B", "WWW.Other.org", false},
          {"C", "http://www.full.org", true},
          model::makeDivider()}},
        {"Files", model::SectionType::Files, true, {{"D", "www.not-a-site", true}}},
    };
    list.currentIndex = 0;
    f.fake.dialogs.shown.clear();
    // The links are asked about in list order, so the chosen answer goes to A and the cancelled
    // one to B.
    f.fake.dialogs.answers.push_back(chosen);
    f.fake.dialogs.answers.push_back(cancelled);
    f.controller->document().save();
    EXPECT_EQ(f.controller->messagePanel(), "OK");
    ASSERT_EQ(f.fake.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.fake.dialogs.shown[0].caption, "Make full url - www.example.org");
    EXPECT_EQ(f.fake.dialogs.shown[0].text, "Select full url");
    EXPECT_EQ(f.fake.dialogs.shown[1].caption, "Make full url - WWW.Other.org");
    EXPECT_EQ(list.sections[0].items[0].link, "https://www.example.org");
    // A cancelled question leaves the link as typed, and the Save still goes through with the
    // message "OK".
    EXPECT_EQ(list.sections[0].items[1].link, "WWW.Other.org");
    EXPECT_EQ(list.sections[1].items[0].link, "www.not-a-site");
    const std::string page = f.readFile(f.controller->document().path());
    EXPECT_NE(page.find("<a href=\"https://www.example.org\">A</a>"), std::string::npos);
    // A disabled link is written inside an HTML comment, here with its address still incomplete.
    EXPECT_NE(page.find("<!--<a href=\"WWW.Other.org\">B</a>-->"), std::string::npos);

    // The cancelled one is asked again next time.
    f.fake.dialogs.shown.clear();
    f.fake.dialogs.answers.push_back(cancelled);
    f.controller->document().save();
    ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.fake.dialogs.shown[0].caption, "Make full url - WWW.Other.org");
}

// F2 is a step of Undo only when it completes a "www." link; otherwise Undo after it takes
// back the edit before it.
TEST(SettingsDocument, SavingIsAStepOfUndoOnlyWhenItCompletesALink) {
    for (const bool incomplete : {true, false}) {
        SCOPED_TRACE(incomplete ? "a www. link" : "no www. link");
        Fixture f;
        f.start();
        settings::SettingsDocument& document = f.controller->document();
        const std::string link = incomplete ? "www.example.org" : "https://www.example.org";
        // Making the edit inside recordChanges() turns it into a step of Undo, which the last Undo
        // of each pass has to take back.
        document.recordChanges([&] {
            document.sections().sections = {
                {"Web", model::SectionType::Websites, true, {{"A", link, true}}}};
        });
        fakes::ScriptedDialogs::Answer https;
        https.itemIndex = 1;
        // The answer is queued in both passes, but in the second no link needs completing, so no
        // such question comes to use it.
        f.fake.dialogs.answers.push_back(https);
        f.controller->runCommand(settings::Command::SaveAll);
        ASSERT_EQ(f.controller->messagePanel(), "OK");
        ASSERT_EQ(document.sections().sections.size(), 1u);
        EXPECT_EQ(document.sections().sections[0].items[0].link, "https://www.example.org");
        ASSERT_TRUE(document.undo());
        if (incomplete) {
            ASSERT_EQ(document.sections().sections.size(), 1u);
            EXPECT_EQ(document.sections().sections[0].items[0].link, "www.example.org");
            ASSERT_TRUE(document.undo());
        }
        // After the edit is taken back, the "Web" section must be gone. Whatever else the list
        // held before the edit is not fixed here.
        EXPECT_TRUE(document.sections().sections.empty() ||
                    document.sections().sections[0].name != "Web");
    }
}

} // namespace settings_document_test
} // namespace
