// Links in and out of the settings window: files dropped onto it, text link files imported
// into the link list window and exported from a selection, Internet shortcuts written for web
// and e-mail links, and the conversion entries of the item popup menu.

#include "core/platform/dialogs.h"
#include "core/settings/conversion_commands.h"
#include "core/settings/drop_commands.h"
#include "core/settings/link_file_commands.h"
#include "core/settings/link_list_commands.h"
#include "settings_fixture.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
namespace link_exchange_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using model::LinkItem;
using model::SectionType;
using settings::Command;
using settings::ItemSelection;
namespace answers = platform::answers;

namespace {

// A fixture that is already started, so the controller is there before the first line of a test.
// Answers to dialogs are queued and have to be pushed before the command that asks.
struct Started : Fixture {
    Started() { start(); }
    // Follows the pointer to the current section without a check, so a test must have added a
    // section first.
    model::Section& current() { return *controller->document().sections().current(); }
    model::Section& section(std::size_t i) { return controller->document().sections().sections[i]; }
    std::vector<std::string> shownTexts(const char* kind) const { return fake.dialogs.texts(kind); }
    void answerButton(int b) {
        fakes::ScriptedDialogs::Answer a;
        a.button = b;
        fake.dialogs.answers.push_back(a);
    }
    void answerOk(bool ok) {
        fakes::ScriptedDialogs::Answer a;
        a.confirmed = ok;
        fake.dialogs.answers.push_back(a);
    }
};

// Makes the links "/l/0", "/l/1" and so on, no two alike. Any list from here that is not empty
// holds "/l/0", which the limit test drops again as its duplicate.
std::vector<LinkItem> links(std::size_t n) {
    std::vector<LinkItem> list;
    for (std::size_t i = 0; i < n; ++i)
        list.push_back({"L" + std::to_string(i), "/l/" + std::to_string(i), true});
    return list;
}

std::vector<std::string> linksOf(const model::Section& s) {
    std::vector<std::string> out;
    for (const LinkItem& item : s.items)
        out.push_back(item.link);
    return out;
}

} // namespace

// --- Drops onto the settings window ---

TEST(DropOnSettings, AFolderSectionTakesTheFoldersOfDroppedFiles) {
    // A dropped file is replaced by the folder that holds it: docs/a.txt gives docs. The second
    // text is kept as a folder name, less its outer blanks.
    Started f;
    fs::create_directories(f.folder() / "docs");
    f.writeFile(f.folder() / "docs" / "a.txt", "a");
    const std::string docs = (f.folder() / "docs").string();
    addSection(f, "Dirs", SectionType::Folder, {});
    f.controller->dropCommands().dropFiles({docs + "/a.txt", "  /srv/share  "});
    EXPECT_EQ(linksOf(f.current()), (std::vector<std::string>{docs, "/srv/share"}));
    EXPECT_EQ(f.current().items[0].name, docs);
    EXPECT_EQ(f.view.selection, (ItemSelection{{}, 1}));
    EXPECT_EQ(f.controller->countersPanel(), "L= 2 D= 0 MaxL= 50");

    // The same file again: its folder is there already, so the rename question comes instead.
    f.answerButton(answers::kYes);
    f.controller->dropCommands().dropFiles({docs + "/a.txt"});
    EXPECT_EQ(f.current().items.size(), 2u);
    EXPECT_EQ(f.shownTexts("AskWithButtons").size(), 1u);
}

// The limit is 50 links, so 48 leave two places. In the second case "/l/0" uses one and adds
// nothing, "/n/1" uses the other and "/n/2" is left out: 49 links, and the limit is still
// reported. In the last case the empty name adds nothing, so 10 links become 12.
TEST(DropOnSettings, EveryDroppedNameCountsAgainstTheLimit) {
    struct Case {
        const char* name;
        std::size_t links;
        std::vector<std::string> dropped;
        std::size_t expected;
        bool limit;
    } const cases[] = {
        {"two of five fit", 48, {"/n/1", "/n/2", "/n/3", "/n/4", "/n/5"}, 50, true},
        // The duplicate takes a place although nothing is added for it.
        {"a duplicate takes a place", 48, {"/l/0", "/n/1", "/n/2"}, 49, true},
        {"a full section", 50, {"/n/1"}, 50, true},
        {"room for all", 10, {"/n/1", "", "/n/2"}, 12, false},
    };
    for (const auto& c : cases) {
        Started f;
        addSection(f, "Files", SectionType::Files, links(c.links));
        // Meant for the question about the duplicate.
        f.answerButton(answers::kNo);
        f.controller->dropCommands().dropFiles(c.dropped);
        EXPECT_EQ(f.current().items.size(), c.expected) << c.name;
        // Compares two truth values, so the message must also be absent where the limit was not
        // met.
        EXPECT_EQ(f.controller->messagePanel() == "Links limit ! Max= 50", c.limit) << c.name;
    }
}

TEST(DropOnSettings, NothingHappensInTheOptionsViewOrWithoutASection) {
    Started f;
    // There is no section to look at yet; what counts here is that the call returns without
    // needing one.
    f.controller->dropCommands().dropFiles({"/n/1"}); // no section
    addSection(f, "Files", SectionType::Files, {});
    // A section exists from here on, so the view alone has to stop the drop.
    f.controller->windowCommands().switchView();
    f.controller->dropCommands().dropFiles({"/n/1"});
    EXPECT_TRUE(f.current().items.empty());
}

TEST(DropOnSettings, ADropIsOneStepOfUndo) {
    Started f;
    addSection(f, "Files", SectionType::Files, links(1));
    f.controller->dropCommands().dropFiles({"/n/1", "/n/2"});
    ASSERT_EQ(f.current().items.size(), 3u);
    // Two links came with the drop, and a single Undo must remove both while keeping the one that
    // was there before.
    f.controller->runCommand(Command::Undo);
    EXPECT_EQ(linksOf(f.current()), std::vector<std::string>{"/l/0"});
}

// --- Import of text link files ---

TEST(LinkFileImport, RecordsOfAllChosenFilesOpenTheLinkListWindow) {
    Started f;
    addSection(f, "Files", SectionType::Files, {});
    f.writeFile(f.folder() / "one.txt", "A\r\nB\r\nC");
    f.writeFile(f.folder() / "two.txt", "Site\r\nhttp://example.org\r\n\r\n");
    f.view.linkTextFiles = {(f.folder() / "one.txt").string(), (f.folder() / "two.txt").string()};
    EXPECT_TRUE(enabledAfterRefresh(f, settings::TopMenu::AddLink, Command::LinkTextFile));
    f.controller->runCommand(Command::LinkTextFile);
    ASSERT_EQ(f.view.linkListsShown.size(), 1u);
    EXPECT_EQ(f.view.linkListsShown[0],
              (std::vector<LinkItem>{
                  {"A", "B", true}, {"C", "C", true}, {"Site", "http://example.org", true}}));
}

// An empty file can be read but yields no record, which brings a notice and a beep. A file that
// cannot be opened brings an error with the system's text. Neither opens the link list window.
TEST(LinkFileImport, EmptyFilesAreToldAndUnreadableOnesGiveTheSystemsReason) {
    Started f;
    addSection(f, "Files", SectionType::Files, {});
    f.writeFile(f.folder() / "empty.txt", "");
    f.view.linkTextFiles = {(f.folder() / "empty.txt").string()};
    f.controller->runCommand(Command::LinkTextFile);
    EXPECT_EQ(f.shownTexts("ShowNotice"), std::vector<std::string>{"Links Are not determined."});
    ASSERT_EQ(f.fake.beeper.beeps.size(), 1u);
    EXPECT_EQ(f.fake.beeper.beeps[0], platform::BeepKind::Question);

    f.view.linkTextFiles = {(f.folder() / "missing.txt").string()};
    f.controller->runCommand(Command::LinkTextFile);
    ASSERT_EQ(f.fake.dialogs.errors().size(), 1u);
    EXPECT_EQ(f.fake.dialogs.errors()[0], "Cannot open file \"" +
                                              (f.folder() / "missing.txt").string() +
                                              "\". No such file or directory");
    EXPECT_TRUE(f.view.linkListsShown.empty());

    // Cancelling the dialog does nothing at all.
    f.view.linkTextFiles.clear();
    f.controller->runCommand(Command::LinkTextFile);
    // The two dialogs are the notice and the error from before, so the third run has shown none.
    EXPECT_EQ(f.fake.dialogs.shown.size(), 2u);
}

TEST(LinkListWindow, MoveInTakesWhatFitsAndLeavesTheRestSelected) {
    Started f;
    // 49 links leave one place in Tools. The address in Web differs from the imported one in
    // letter case alone, yet has to be recognised as the same link.
    addSection(f, "Tools", SectionType::Files, links(49));
    addSection(f, "Web", SectionType::Websites, {{"Old name", "HTTP://EXAMPLE.ORG", true}});
    f.writeFile(f.folder() / "in.txt",
                "Site\r\nhttp://example.org\r\n\r\nA\r\n/a\r\n\r\nB\r\n/b\r\n\r\nC\r\n/c\r\n");
    f.view.linkTextFiles = {(f.folder() / "in.txt").string()};
    std::vector<ItemSelection> left;
    // Runs while the link list is shown, inside runCommand below. The selections that moveIn
    // returns are kept in left and compared after the command.
    f.view.inLinkList = [&](settings::LinkListCommands& list) {
        const settings::ItemPopupStates states = list.popupStates({{0, 1, 2, 3}, 0});
        EXPECT_TRUE(states.moveIn);
        EXPECT_EQ(states.moveInTargets, (std::vector<std::size_t>{0, 1}));
        // The web address is there already: Rewrite takes its name; nothing else is added there.
        f.answerButton(answers::kRewrite);
        // Site leaves the list though Web gains no link. The list is then A, B, C, and selectAll
        // in the next move covers these three.
        left.push_back(list.moveIn(1, {{0}, 0}));
        // One place left in Tools: A goes, B and C stay selected with the message.
        left.push_back(list.moveIn(0, list.selectAll()));
        EXPECT_EQ(list.items().size(), 2u);
    };
    f.controller->runCommand(Command::LinkTextFile);
    // Rewrite takes over the name alone; the address keeps its old capitals.
    EXPECT_EQ(f.section(1).items, (std::vector<LinkItem>{{"Site", "HTTP://EXAMPLE.ORG", true}}));
    EXPECT_EQ(f.section(0).items.size(), 50u);
    EXPECT_EQ(f.section(0).items.back(), (LinkItem{"A", "/a", true}));
    ASSERT_EQ(left.size(), 2u);
    // These are positions in the shortened list: B and C were at 1 and 2 before A left and are now
    // at 0 and 1.
    EXPECT_EQ(left[1], (ItemSelection{{0, 1}, 0}));
    EXPECT_EQ(f.controller->messagePanel(), "Links limit ! Max= 50");
    // Each move is a step of Undo.
    f.controller->runCommand(Command::Undo);
    EXPECT_EQ(f.section(0).items.size(), 49u);
}

TEST(LinkListWindow, DeleteMarkAndExportWorkOnItsList) {
    Started f;
    addSection(f, "Tools", SectionType::Files, {});
    f.controller->document().sections().currentIndex = 0;
    f.writeFile(f.folder() / "in.txt", "A\r\nB\r\nC\r\n");
    f.view.linkTextFiles = {(f.folder() / "in.txt").string()};
    const std::string out = (f.folder() / "out.txt").string();
    f.view.linkFileSaveAnswers.push_back(out);
    f.view.inLinkList = [&](settings::LinkListCommands& list) {
        // The three lines made two records, A with link B and C alone. Removing the first puts C
        // at position 0, where the next two calls find it.
        EXPECT_EQ(list.deleteSelected({{0}, 0}), (ItemSelection{{}, 0}));
        list.mark({{0}, 0}); // the default mark
        list.saveInLinkFile({{0}, 0});
    };
    f.controller->runCommand(Command::LinkTextFile);
    // C was read as a single text, but the mark makes the name differ from the link, so both lines
    // are written.
    EXPECT_EQ(f.readFile(out), "•C\r\nC\r\n\r\n");
    EXPECT_TRUE(f.current().items.empty()); // what stayed in the window is gone
}

// --- Export of a selection ---

TEST(LinkFileExport, AnExistingFileIsRewrittenOnlyAfterOk) {
    Started f;
    const std::vector<LinkItem> items = {{"Site", "http://example.org", true},
                                         {"/docs/plan.odt", "/docs/plan.odt", true},
                                         model::makeDivider()};
    const std::string out = (f.folder() / "links.txt").string();
    settings::LinkFileCommands& files = f.controller->linkFileCommands();
    // Forgets what was recorded during the start, so the comparisons below see the calls of the
    // export alone.
    f.view.calls.clear();
    EXPECT_FALSE(files.exportLinkFile(items, {})); // nothing selected: no dialog
    EXPECT_TRUE(f.view.calls.empty());

    f.view.linkFileSaveAnswers.push_back(out);
    EXPECT_TRUE(files.exportLinkFile(items, {{0, 1, 2}, 0}));
    EXPECT_EQ(f.view.calls, std::vector<std::string>{"saveLinkFile:noname.txt"});
    // An empty line ends each record. Name and link take a line each when they differ; where they
    // are equal, as for plan.odt, one line is enough. The divider is written as "-".
    const std::string written = "Site\r\nhttp://example.org\r\n\r\n/docs/plan.odt\r\n\r\n-\r\n\r\n";
    EXPECT_EQ(f.readFile(out), written);

    // Declining must come first, because it has to find the earlier contents untouched. The run
    // with Ok then replaces them with the one selected link; nothing is appended.
    for (const bool ok : {false, true}) {
        f.view.linkFileSaveAnswers.push_back(out);
        f.answerOk(ok);
        EXPECT_EQ(files.exportLinkFile(items, {{1}, 1}), ok);
        EXPECT_EQ(f.readFile(out), ok ? "/docs/plan.odt\r\n\r\n" : written);
    }
    EXPECT_EQ(f.shownTexts("Warning").back(), " The File " + out + " exists. Rewrite?");

    // Cancel of the dialog writes nothing; a folder that cannot be written to tells why.
    EXPECT_FALSE(files.exportLinkFile(items, {{0}, 0}));
    f.view.linkFileSaveAnswers.push_back("/nonexistent/links.txt");
    EXPECT_FALSE(files.exportLinkFile(items, {{0}, 0}));
    ASSERT_EQ(f.fake.dialogs.errors().size(), 1u);
    // With 0 as its start position rfind can match only at the very beginning. This tests the
    // prefix and leaves open the system's reason that follows it.
    EXPECT_EQ(
        f.fake.dialogs.errors()[0].rfind("Cannot create file \"/nonexistent/links.txt\". ", 0), 0u);
}

TEST(LinkFileExport, CtrlSInTheItemListSavesItsSelection) {
    Started f;
    addSection(f, "Tools", SectionType::Files, {{"Ed", "/bin/ed", true}, {"Vi", "/bin/vi", true}});
    const std::string out = (f.folder() / "tools.txt").string();
    f.view.selection = {{1}, 1};
    // Queued once and still there for the third key press, because the two that are not taken open
    // no dialog.
    f.view.linkFileSaveAnswers.push_back(out);
    const platform::Modifiers ctrl = platform::Modifiers::Control;
    // Only while the list has the focus: elsewhere the key is the focused control's.
    EXPECT_FALSE(f.controller->keyPreview({platform::characterKey('S'), ctrl}));
    f.view.listFocus = true;
    EXPECT_FALSE(
        f.controller->keyPreview({platform::characterKey('S'), ctrl | platform::Modifiers::Shift}));
    EXPECT_TRUE(f.controller->keyPreview({platform::characterKey('S'), ctrl}));
    EXPECT_EQ(f.readFile(out), "Vi\r\n/bin/vi\r\n\r\n");
}

TEST(LinkFileExport, ALinkTheFileCannotHoldIsNamedAndTheOthersAreSaved) {
    Started f;
    // A line break inside a text would split it, and line ends are what separates name, link and
    // record in the file. The byte \xE9 followed by a dot is not valid UTF-8.
    const std::vector<LinkItem> items = {{"Before", "/docs/before.odt", true},
                                         {"new\nline.txt", "/docs/new\nline.txt", true},
                                         {"caf\xE9.txt", "/docs/caf\xE9.txt", true},
                                         {"After", "/docs/after.odt", true}};
    const std::string out = (f.folder() / "links.txt").string();
    f.view.linkFileSaveAnswers.push_back(out);
    EXPECT_TRUE(f.controller->linkFileCommands().exportLinkFile(items, {{0, 1, 2, 3}, 0}));
    EXPECT_EQ(f.readFile(out),
              "Before\r\n/docs/before.odt\r\n\r\nAfter\r\n/docs/after.odt\r\n\r\n");
    // One notice lists both links. Their bytes are written in hexadecimal, so the line feed shows
    // as \x0A and does not break the message.
    EXPECT_EQ(f.shownTexts("ShowNotice"),
              std::vector<std::string>{
                  "Not saved in the link file (an empty text, a line break or bytes that are not "
                  "UTF-8):\n\rnew\\x0Aline.txt - /docs/new\\x0Aline.txt\n\rcaf\\xE9.txt - "
                  "/docs/caf\\xE9.txt"});

    // Nothing left to save: no file dialog.
    f.view.calls.clear();
    EXPECT_FALSE(f.controller->linkFileCommands().exportLinkFile(items, {{1}, 1}));
    EXPECT_TRUE(f.view.calls.empty());
}

// --- Internet shortcuts ---

TEST(SaveAsUrlFiles, OneShortcutPerWebOrMailLinkWithMailtoForMail) {
    Started f;
    // Four links are selected but three files result, as the document is neither a web nor a mail
    // link. "mailto:" is added where it is missing; the third address has it in capitals and gets
    // no second one.
    const std::vector<LinkItem> items = {{"Example", "http://example.org", true},
                                         {"Anna", "anna@example.org", true},
                                         {"Bob", "MAILTO:bob@example.org", true},
                                         {"Plan", "/docs/plan.odt", true}};
    const std::string folder = f.folder().string();
    f.view.folderAnswers.push_back(folder);
    f.view.calls.clear();
    f.controller->linkFileCommands().saveAsUrlFiles(items, {{0, 1, 2, 3}, 0});
    EXPECT_EQ(f.view.calls, std::vector<std::string>{"folder:Folder for save..."});
    EXPECT_EQ(f.readFile(f.folder() / "Example.url"),
              "[InternetShortcut]\r\nURL=http://example.org\r\n");
    EXPECT_EQ(f.readFile(f.folder() / "Anna.url"),
              "[InternetShortcut]\r\nURL=mailto:anna@example.org\r\n");
    EXPECT_EQ(f.readFile(f.folder() / "Bob.url"),
              "[InternetShortcut]\r\nURL=MAILTO:bob@example.org\r\n");
    EXPECT_FALSE(std::filesystem::exists(f.folder() / "Plan.url"));
    EXPECT_EQ(f.controller->countersPanel(), "");

    // Cancel of the folder dialog writes nothing.
    f.controller->linkFileCommands().saveAsUrlFiles({{"New", "http://example.net", true}},
                                                    {{0}, 0});
    // The first call used up the only folder answer, and without another the dialog counts as
    // cancelled.
    EXPECT_FALSE(std::filesystem::exists(f.folder() / "New.url"));
}

TEST(SaveAsUrlFiles, AnAddressTheFileCannotHoldIsNamedAndTheNextIsStillSaved) {
    Started f;
    // The address has to fit on the single URL= line, so a line break would cut it in two.
    // Refusing a link does not end the run: Fine comes last and is still written.
    const std::vector<LinkItem> items = {{"Broken", "http://example.org/a\nb", true},
                                         {"Latin1", "http://example.org/caf\xE9", true},
                                         {"Fine", "http://example.net", true}};
    f.view.folderAnswers.push_back(f.folder().string());
    f.controller->linkFileCommands().saveAsUrlFiles(items, {{0, 1, 2}, 0});
    EXPECT_FALSE(std::filesystem::exists(f.folder() / "Broken.url"));
    EXPECT_FALSE(std::filesystem::exists(f.folder() / "Latin1.url"));
    EXPECT_EQ(f.readFile(f.folder() / "Fine.url"),
              "[InternetShortcut]\r\nURL=http://example.net\r\n");
    EXPECT_EQ(f.shownTexts("ShowNotice"),
              (std::vector<std::string>{
                  "IS NOT CREATED \n\rBroken\n\rA .url file cannot hold this address: "
                  "http://example.org/a\\x0Ab",
                  "IS NOT CREATED \n\rLatin1\n\rA .url file cannot hold this address: "
                  "http://example.org/caf\\xE9"}));
}

TEST(SaveAsUrlFiles, NamesThatNoFileCanHaveAreAskedForAgain) {
    Started f;
    const std::vector<LinkItem> items = {{"a/b", "http://example.org", true},
                                         {"c:d", "http://example.net", true},
                                         {"e*f", "http://example.com", true}};
    // The slash at the end must not spoil the joined path: a_b.url is looked for in the same
    // folder below.
    f.view.folderAnswers.push_back(f.folder().string() + "/");
    fakes::ScriptedDialogs::Answer asOffered;
    asOffered.asOffered = true;
    fakes::ScriptedDialogs::Answer stillBad;
    stillBad.value1 = "c:d";
    stillBad.value2 = "c?d";
    // Two answers for three questions: "a/b" takes the offered name, "c:d" gets a new one that is
    // no better, and "e*f" finds the queue empty, which counts as cancelled.
    f.fake.dialogs.answers = {asOffered, stillBad};
    f.controller->linkFileCommands().saveAsUrlFiles(items, {{0, 1, 2}, 0});
    // Ends the test here if no question was shown, since the next line reads the first one.
    ASSERT_GE(f.fake.dialogs.shown.size(), 2u);
    const auto& asked = f.fake.dialogs.shown[0];
    EXPECT_EQ(asked.kind, "InputTwoValues");
    EXPECT_EQ(asked.caption, "Change the symbols \\/:*?\"<>| in name");
    EXPECT_EQ(asked.text, "Source name");
    EXPECT_EQ(asked.offered, "a_b");
    EXPECT_EQ(f.readFile(f.folder() / "a_b.url"),
              "[InternetShortcut]\r\nURL=http://example.org\r\n");
    // A new name that still holds one of them, and a cancelled question, make no file.
    EXPECT_EQ(f.shownTexts("ShowNotice"),
              (std::vector<std::string>{"IS NOT CREATED \n\rc:d", "IS NOT CREATED \n\re*f"}));
    EXPECT_EQ(std::count(f.fake.beeper.beeps.begin(), f.fake.beeper.beeps.end(),
                         platform::BeepKind::Error),
              2);
    // Besides the names as typed and the bad new one, the texts with "_" must be absent too: an
    // offer that was not accepted is not used.
    for (const char* name : {"c:d.url", "c?d.url", "c_d.url", "e_f.url", "e*f.url"})
        EXPECT_FALSE(std::filesystem::exists(f.folder() / name)) << name;
}

TEST(SaveAsUrlFiles, LongPathsAreRefusedAndExistingFilesAskFirst) {
    Started f;
    const std::string longName(260, 'x');
    f.writeFile(f.folder() / "Old.url", "old");
    const std::vector<LinkItem> items = {{longName, "http://example.org", true},
                                         {"Old", "http://example.net", true}};
    // Declining comes first, so the old contents are still there for the second round. Each round
    // clears the recorded dialogs, because their texts are compared as whole lists.
    for (const bool ok : {false, true}) {
        f.fake.dialogs.shown.clear();
        f.view.folderAnswers.push_back(f.folder().string());
        // This answer is for the question about Old.url. The long path is refused with a notice
        // that uses no answer, and the run goes on to the next link.
        f.answerOk(ok);
        f.controller->linkFileCommands().saveAsUrlFiles(items, {{0, 1}, 0});
        const std::string path = f.folder().string() + "/" + longName + ".url";
        EXPECT_EQ(f.shownTexts("ShowNotice"),
                  std::vector<std::string>{"Length path:\n\r" + path +
                                           "\n\rmore max - path ! IS NOT CREATED  !"});
        EXPECT_EQ(f.shownTexts("Warning"),
                  std::vector<std::string>{"The File " + f.folder().string() +
                                           "/Old.url exists. Rewrite?"});
        EXPECT_EQ(f.readFile(f.folder() / "Old.url"),
                  ok ? "[InternetShortcut]\r\nURL=http://example.net\r\n" : "old");
    }
}

// --- Conversions in a section ---

TEST(ConversionsInASection, TheEntriesFollowTheSelectionAndAConversionIsOneStepOfUndo) {
    Started f;
    f.writeFile(f.folder() / "Example.url", "[InternetShortcut]\r\nURL=http://example.org/\r\n");
    f.writeFile(f.folder() / "plan.txt", "plan");
    const std::string url = (f.folder() / "Example.url").string();
    const std::string plan = (f.folder() / "plan.txt").string();
    // Both names lack a path and both links are files, so the menu is a bar, the full path entry,
    // a bar and the *.url entry: four elements, with the last at index 3.
    addSection(f, "Web", SectionType::Websites, {{"Plan", plan, true}, {"Shortcut", url, true}});
    f.view.selection = {{0, 1}, 0};
    const capture::ConversionMenu entries = f.controller->conversionCommands().entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3]->caption, "*.url file to URL string");

    // Plan is selected too but is no *.url file, so it stays as it is. The converted link is named
    // after its file, Example.url without the ending, and no longer "Shortcut".
    f.controller->conversionCommands().convert(capture::Conversion::UrlFileToUrl);
    EXPECT_EQ(f.current().items, (std::vector<LinkItem>{{"Plan", plan, true},
                                                        {"Example", "http://example.org/", true}}));
    // Both links keep their places, so the selection still fits and is left as it was.
    EXPECT_EQ(f.view.selection, (ItemSelection{{0, 1}, 0}));
    f.controller->runCommand(Command::Undo);
    EXPECT_EQ(f.current().items[1], (LinkItem{"Shortcut", url, true}));

    // With nothing selected there is nothing to offer.
    f.view.selection = {};
    EXPECT_TRUE(f.controller->conversionCommands().entries().empty());
}

} // namespace link_exchange_commands_test
} // namespace
