/*
 * Runs links from the launch menu against faked desktop services and checks what is recorded
 * afterwards. A run goes from an index path to the menu item, then by the item's kind to the
 * desktop; a success adds an executed action at the top of the menu, a recent section and, for a
 * link that needed no search, a score in the best links. A file that is not there leads to a
 * question, a search and a list of results, and the chosen path replaces the old one. The dialogs
 * take their answers from a queue, so these must be pushed in the order in which the questions
 * come.
 */
#include "core/launcher/launch_menu_builder.h"
#include "core/launcher/launcher.h"
#include "core/launcher/new_links.h"
#include "core/launcher/run_menu_item.h"
#include "core/storage/atomic_file.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"

#include <gtest/gtest.h>

namespace {
namespace run_menu_item_test {

using namespace varnimo;
namespace fs = std::filesystem;
using fakes::FakeServices;
using launcher::Launcher;
using launcher::LaunchMenuItem;

namespace {

using NullView = fakes::NullLauncherView;

// Makes an item that belongs to no menu, which is enough for executeByKind.
LaunchMenuItem itemOf(model::LinkKind kind, const std::string& target) {
    LaunchMenuItem i;
    i.kind = kind;
    i.target = target;
    i.fullCaption = target;
    i.click = launcher::ClickKind::RunMenuItem;
    return i;
}

// A started launcher whose launch menu shows the given sections in page order.
struct Fixture {
    FakeServices fake;
    NullView view;
    // Holds on to the services and the view, so it is declared last: built after them and
    // destroyed before them.
    Launcher launcher{fake.services, view};
    fs::path file(const std::string& name) {
        fs::path p = fake.folder.path() / name;
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_FALSE(storage::writeFileAtomically(p, "x"));
        return p;
    }
    void build(const model::SectionList& list) {
        ASSERT_TRUE(launcher.startUp());
        launcher::LaunchMenuSettings settings;
        // Without this the sections could be reordered, and the indexes given to path() would no
        // longer match the page order.
        settings.notSorted = true;
        launcher::buildLaunchMenu(launcher.launchMenu(), list, settings, launcher.bestLinks());
    }
    // Index path of item `link` in section `section` of "GO...".
    std::vector<std::size_t> path(std::size_t section, std::size_t link) {
        // "GO..." is the fourth item from the end. It is counted from there because executed
        // actions are added at the front and shift its index.
        return {launcher.launchMenu().items().size() - 4, section, link};
    }
};

} // namespace

TEST(ExecuteByKind, RunsEachKindThroughTheDesktop) {
    FakeServices fake;
    const fs::path doc = fake.folder.path() / "a.txt";
    ASSERT_FALSE(storage::writeFileAtomically(doc, "x"));
    struct Row {
        model::LinkKind kind;
        std::string target;
        bool result;
        const char* call; // what the desktop was asked, "" for nothing
        const char* error;
    };
    // A missing file fails silently, as the question about a search belongs to runMenuItem, while
    // a missing folder and a malformed address show an error of their own. An undetermined kind is
    // not run even though its target exists.
    const Row rows[] = {
        {model::LinkKind::File, doc.string(), true, "openPath", ""},
        {model::LinkKind::File, "/no/such/file", false, "", ""},
        {model::LinkKind::Folder, fake.folder.path().string(), true, "openPath", ""},
        {model::LinkKind::Folder, "/no/such/folder", false, "", "Directory not exists."},
        {model::LinkKind::Website, "http://example.org", true, "openUrl", ""},
        {model::LinkKind::Email, "bob@example.org", true, "openUrl", ""},
        {model::LinkKind::Email, "bob@example", false, "", "Possible error[bob@example]"},
        {model::LinkKind::Undetermined, doc.string(), false, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.target);
        // The fakes are shared by the rows and collect their records, so each row has to start
        // empty for calls[0] and errors[0] to be its own.
        fake.shell.calls.clear();
        fake.dialogs.shown.clear();
        EXPECT_EQ(launcher::executeByKind(fake.services, itemOf(r.kind, r.target)), r.result);
        EXPECT_EQ(fake.shell.calls.empty() ? std::string() : fake.shell.calls[0].what, r.call);
        const auto errors = fake.dialogs.errors();
        EXPECT_EQ(errors.empty() ? std::string() : errors[0], r.error);
    }
    // A website counts as run even when the desktop refuses it.
    fake.shell.result = platform::ShellResult::Refused;
    // For a website the result does not depend on the desktop's answer, unlike the refused file
    // further down.
    EXPECT_TRUE(launcher::executeByKind(fake.services,
                                        itemOf(model::LinkKind::Website, "http://example.org")));
}

TEST(RunMenuItem, ASuccessfulRunIsScoredRecordedAndMakesARecentSection) {
    Fixture f;
    const fs::path a = f.file("a.txt");
    model::SectionList list;
    list.sections = {{"Docs", model::SectionType::Files, true, {{"A", a.string(), true}}}};
    f.build(list);
    f.launcher.runMenuItem(Launcher::MenuRoot::Launch, f.path(0, 0));
    // Stops the test here if nothing was run, since calls[0] is read next.
    ASSERT_EQ(f.fake.shell.calls.size(), 1u);
    EXPECT_EQ(f.fake.shell.calls[0].target, a.string());
    ASSERT_EQ(f.launcher.bestLinks().entries().size(), 1u);
    EXPECT_EQ(f.launcher.bestLinks().entries()[0].caption, "A");
    EXPECT_EQ(f.launcher.launchMenu().executedCount(), 1u);
    // The executed action is the first item of the menu, which is why {0} runs it again below.
    EXPECT_EQ(f.launcher.launchMenu().items()[0].target, a.string());
    ASSERT_EQ(f.launcher.lastMenu().items().size(), 1u);
    EXPECT_EQ(f.launcher.lastMenu().items()[0].caption, "Docs");

    // Running the executed action leaves the recent sections alone.
    f.launcher.runMenuItem(Launcher::MenuRoot::Launch, {0});
    EXPECT_EQ(f.fake.shell.calls.size(), 2u);
    // The executed action lies outside the sections, so there is no section to move or add.
    EXPECT_EQ(f.launcher.lastMenu().items().size(), 1u);
    EXPECT_EQ(f.launcher.bestLinks().entries()[0].score, 9);

    // And a run from inside the recent sections copy works as well.
    f.launcher.runMenuItem(Launcher::MenuRoot::Recent, {0, 0});
    EXPECT_EQ(f.fake.shell.calls.size(), 3u);
    // The copy leads back to the section it came from, so running inside it does not make a second
    // entry.
    EXPECT_EQ(f.launcher.lastMenu().items().size(), 1u);
}

TEST(RunMenuItem, AFileTheDesktopRefusesRecordsNothing) {
    Fixture f;
    const fs::path a = f.file("a.bin");
    model::SectionList list;
    list.sections = {{"Docs", model::SectionType::Files, true, {{"A", a.string(), true}}}};
    f.build(list);
    f.fake.shell.result = platform::ShellResult::Refused;
    // The file exists, so there is no question about a search; the refusal alone decides that
    // nothing is recorded.
    f.launcher.runMenuItem(Launcher::MenuRoot::Launch, f.path(0, 0));
    // The launcher adds no message of its own when the desktop refuses a file.
    EXPECT_TRUE(f.fake.dialogs.shown.empty());
    EXPECT_TRUE(f.launcher.bestLinks().entries().empty());
    EXPECT_EQ(f.launcher.launchMenu().executedCount(), 0u);
    EXPECT_TRUE(f.launcher.lastMenu().items().empty());
}

TEST(RunMenuItem, AMissingFileCanBeSearchedAndTheChoiceRun) {
    Fixture f;
    const fs::path drive = f.fake.folder.path() / "drive";
    fs::create_directories(drive / "moved");
    // Same file name, different folder: the search goes by name and descends below the root.
    ASSERT_FALSE(storage::writeFileAtomically(drive / "moved" / "gone.txt", "x"));
    // Limits the search to this folder, so the result does not depend on the machine's real
    // drives.
    f.fake.desktop.roots = {drive.string()};
    model::SectionList list;
    list.sections = {{"Docs", model::SectionType::Files, true, {{"Gone", "/old/gone.txt", true}}}};
    f.build(list);

    // An empty answer queue counts as Cancel, so the run ends after the question.
    f.launcher.runMenuItem(Launcher::MenuRoot::Launch, f.path(0, 0)); // no answer: Cancel
    EXPECT_EQ(f.fake.dialogs.shown.back().text, "File not exists /old/gone.txt. Search?");
    EXPECT_TRUE(f.fake.shell.calls.empty());

    // The first answer agrees to the search and the second picks the first result from the list;
    // swapped, they would meet the wrong dialogs.
    f.fake.dialogs.answers.push_back({}); // OK
    fakes::ScriptedDialogs::Answer pick;
    pick.itemIndex = 0;
    f.fake.dialogs.answers.push_back(pick);
    f.launcher.runMenuItem(Launcher::MenuRoot::Launch, f.path(0, 0));
    const std::string found = (drive / "moved" / "gone.txt").string();
    ASSERT_EQ(f.fake.shell.calls.size(), 1u);
    EXPECT_EQ(f.fake.shell.calls[0].target, found);
    // The entry now names the found file; the use is not scored.
    const LaunchMenuItem& entry = f.launcher.launchMenu().go().items[0].items[0];
    EXPECT_EQ(entry.target, found);
    EXPECT_EQ(entry.fullCaption, found);
    // The best links stay empty although the file was run, unlike after a run that needed no
    // search.
    EXPECT_TRUE(f.launcher.bestLinks().entries().empty());
    EXPECT_EQ(f.launcher.launchMenu().items()[0].target, found);
    ASSERT_EQ(f.launcher.lastMenu().items().size(), 1u);
    // The recent section holds the found path as well, so a later run from it does not start with
    // the old one.
    EXPECT_EQ(f.launcher.lastMenu().items()[0].items[0].target, found);
}

// The menu was rebuilt while the search ran: its entry at that place is another link now, and
// what was found for the old one is neither offered nor run.
TEST(RunMenuItem, ASearchEndingAfterTheMenuChangedRunsNothing) {
    Fixture f;
    const fs::path drive = f.fake.folder.path() / "drive";
    fs::create_directories(drive);
    ASSERT_FALSE(storage::writeFileAtomically(drive / "gone.txt", "x"));
    f.fake.desktop.roots = {drive.string()};
    model::SectionList list;
    list.sections = {{"Docs", model::SectionType::Files, true, {{"Gone", "/old/gone.txt", true}}}};
    f.build(list);
    f.fake.dialogs.answers.push_back({}); // OK, search
    fakes::ScriptedDialogs::Answer pick;
    // Queued although no list is expected: were the results offered after all, this pick would run
    // the file and the check of the shell calls would fail.
    pick.itemIndex = 0;
    f.fake.dialogs.answers.push_back(pick);
    // Keeps the search waiting, so that runMenuItem returns and the menu can change before the
    // result arrives.
    f.fake.jobs.hold = true;
    f.launcher.runMenuItem(Launcher::MenuRoot::Launch, f.path(0, 0));

    // Same section and same position, so the index path of the held search still leads to an item,
    // but to a different link. The position alone is not enough to tell them apart.
    list.sections[0].items[0] = {"Other", "/old/other.txt", true};
    launcher::LaunchMenuSettings settings;
    settings.notSorted = true;
    // Calls the builder directly, because the fixture's build() would also start the launcher up
    // again.
    launcher::buildLaunchMenu(f.launcher.launchMenu(), list, settings, f.launcher.bestLinks());
    f.fake.jobs.runHeld();
    EXPECT_TRUE(f.fake.shell.calls.empty());
    // The last dialog shown is still the one from before the search.
    EXPECT_NE(f.fake.dialogs.shown.back().caption, "Search result");
    // The new entry must not have been given the path found for the old one.
    EXPECT_EQ(f.launcher.launchMenu().go().items[0].items[0].target, "/old/other.txt");
}

TEST(RunMenuItem, AMissingFileNotFoundAnywhere) {
    Fixture f;
    fs::create_directory(f.fake.folder.path() / "empty");
    // The only root is an empty folder, so the search is certain to find nothing.
    f.fake.desktop.roots = {(f.fake.folder.path() / "empty").string()};
    model::SectionList list;
    list.sections = {
        {"Docs", model::SectionType::Files, true, {{"Gone", "C:\\Old\\gone.txt", true}}}};
    f.build(list);
    f.fake.dialogs.answers.push_back({});
    f.launcher.runMenuItem(Launcher::MenuRoot::Launch, f.path(0, 0));
    // The name is cut at the last backslash, so a path written the Windows way, C:\Old\gone.txt,
    // is searched for as gone.txt.
    EXPECT_EQ(f.fake.dialogs.errors(), std::vector<std::string>{"Not found (gone.txt)."});
}

TEST(RunMenuItem, LinksRunFromSixSectionsKeepFiveRecentSections) {
    Fixture f;
    model::SectionList list;
    // Section and link share a name, while the target is the same for all six, so the recent
    // sections can only be told apart by where the run came from.
    for (const char* n : {"A", "B", "C", "D", "E", "F"})
        list.sections.push_back(
            {n, model::SectionType::Websites, true, {{n, "http://x.org", true}}});
    f.build(list);
    // path() is worked out anew before each run, because an executed action added by the run
    // before moves "GO..." down.
    for (std::size_t s = 0; s < 6; ++s)
        f.launcher.runMenuItem(Launcher::MenuRoot::Launch, f.path(s, 0));
    std::vector<std::string> names;
    for (const auto& i : f.launcher.lastMenu().items())
        names.push_back(i.caption);
    // Newest first, with A, the first one run, dropped when the sixth arrives.
    EXPECT_EQ(names, (std::vector<std::string>{"F", "E", "D", "C", "B"}));
}

TEST(RunMenuItem, ANewLinkToAMissingFileKeepsTheChosenFileAcrossARebuild) {
    Fixture f;
    const fs::path drive = f.fake.folder.path() / "drive";
    fs::create_directories(drive / "moved");
    ASSERT_FALSE(storage::writeFileAtomically(drive / "moved" / "gone.txt", "x"));
    f.fake.desktop.roots = {drive.string()};
    // With no sections given, the submenu of new links is the first one in "GO...", which the path
    // {go, 0, 0} below relies on.
    f.build({});
    // Added after the build, so the link is put into a menu that already exists.
    launcher::addNewLinkOfKind(f.launcher.launchMenu(), "Gone", "/old/gone.txt",
                               model::LinkKind::File, 50);

    f.fake.dialogs.answers.push_back({}); // OK
    fakes::ScriptedDialogs::Answer pick;
    pick.itemIndex = 0;
    f.fake.dialogs.answers.push_back(pick);
    // Taken after the link was added and before the run, because the run may add an item at the
    // front.
    const std::size_t go = f.launcher.launchMenu().items().size() - 4;
    f.launcher.runMenuItem(Launcher::MenuRoot::Launch, {go, 0, 0});
    const std::string found = (drive / "moved" / "gone.txt").string();
    ASSERT_EQ(f.fake.shell.calls.size(), 1u);
    EXPECT_EQ(f.fake.shell.calls[0].target, found);
    ASSERT_EQ(f.launcher.launchMenu().newLinks().size(), 1u);
    // The stored link must change along with the menu item. The next build makes its items from
    // the stored links, so a change to the item alone would bring back /old/gone.txt.
    EXPECT_EQ(f.launcher.launchMenu().newLinks().links()[0].target, found);

    f.build({});
    // Looked up again after the rebuild, as the items from before it have been replaced.
    const LaunchMenuItem* newLinks = launcher::findNewLinksMenu(f.launcher.launchMenu());
    ASSERT_NE(newLinks, nullptr);
    ASSERT_EQ(newLinks->items.size(), 1u);
    EXPECT_EQ(newLinks->items[0].target, found);
    // The full caption follows the target, so the menu does not show the old path for a link that
    // opens the new one.
    EXPECT_EQ(newLinks->items[0].fullCaption, found);
}

} // namespace run_menu_item_test
} // namespace
