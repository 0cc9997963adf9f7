// The text editor window's logic: saving only what changed, the save question, re-reading the
// datafile, finding, Windows text and the stored font.

#include "core/format/datafile_writer.h"
#include "core/settings/text_editor.h"
#include "core/storage/atomic_file.h"
#include "core/storage/options.h"
#include "settings_fixture.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace text_editor_test {

using namespace varnimo;
using settings::EditorFont;
using settings::TextEditor;
namespace fs = std::filesystem;

namespace {

// Stands in for the window: it records what the editor shows and hands back prepared answers.
// Assigning shownText acts as typing but tells the editor nothing, so a test that needs the change
// noticed must call textChanged itself.
class FakeEditorView : public settings::TextEditorView {
public:
    std::string text() const override { return shownText; }
    void setText(const std::string& text) override { shownText = text; }
    void setCaption(const std::string& text) override { caption = text; }
    void setStatus(settings::EditorPanel panel, const std::string& text) override {
        status[panel] = text;
    }
    EditorFont font() const override { return shownFont; }
    void setFont(const EditorFont& font) override { shownFont = font; }
    std::optional<std::string> chooseFileToOpen() override { return openAnswer; }
    std::optional<std::string> chooseFileToSave(const std::string& proposed,
                                                const std::string& extension) override {
        // Name and extension are joined with a bar so one string checks both; "noname|" means no
        // extension was offered.
        saveOffers.push_back(proposed + "|" + extension);
        return saveAnswer;
    }
    void showSaving(bool saving) override { savingShown.push_back(saving); }
    void minimize() override { ++minimized; }
    void printAll() override { ++printed; }
    // findNext goes on from here: a selection of {0, 5} ends at 5.
    std::size_t selectionEnd() const override { return selection.first + selection.second; }
    void select(std::size_t start, std::size_t length) override { selection = {start, length}; }

    std::string shownText;
    std::string caption;
    std::map<settings::EditorPanel, std::string> status;
    EditorFont shownFont;
    std::optional<std::string> openAnswer;
    // Left empty, this stands for a chooser closed without a name.
    std::optional<std::string> saveAnswer;
    std::vector<std::string> saveOffers;
    std::vector<bool> savingShown;
    int minimized = 0;
    int printed = 0;
    std::pair<std::size_t, std::size_t> selection{0, 0};
};

// Members are built in this order: ini takes its path from fake's folder, and editor, built from
// all the others, has to come last. The callback holds this object's address, so an Editing must
// not be copied or moved.
struct Editing {
    fakes::FakeServices fake;
    storage::IniFile ini{fake.folder.path() / "Setting.ini"};
    FakeEditorView view;
    int reloads = 0;
    TextEditor editor{fake.services, ini, view, [this] { ++reloads; }};

    fs::path file(const char* name) const { return fake.folder.path() / name; }
    void write(const fs::path& path, const std::string& text) {
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_FALSE(storage::writeFileAtomically(path, text));
    }
    std::string read(const fs::path& path) const {
        // The marker keeps a missing file apart from an empty one.
        return storage::readWholeFile(path).value_or("<missing>");
    }
    // Fills in confirmed, which the save and rewrite questions go by. The print test sets button
    // instead.
    void answer(bool ok) {
        fakes::ScriptedDialogs::Answer a;
        a.confirmed = ok;
        fake.dialogs.answers.push_back(a);
    }
};

} // namespace

TEST(TextEditor, SavingAnUnchangedFileWritesNothingButCountsAsSaved) {
    Editing e;
    e.write(e.file("notes.txt"), "same");
    ASSERT_TRUE(e.editor.showFile(e.file("notes.txt").string()));
    EXPECT_EQ(e.view.caption, "Text Editor   " + e.file("notes.txt").string());
    const auto before = fs::last_write_time(e.file("notes.txt"));
    // Reports a change although the text is the same. save() must compare the text itself, so the
    // write time below stays as it was.
    e.editor.textChanged();
    EXPECT_TRUE(e.editor.save());
    EXPECT_EQ(fs::last_write_time(e.file("notes.txt")), before);
    EXPECT_TRUE(e.editor.unchanged());
    // The saving sign goes on and off again even when nothing had to be written.
    EXPECT_EQ(e.view.savingShown, (std::vector<bool>{true, false}));
    // A change is written in place.
    e.view.shownText = "changed";
    e.editor.textChanged();
    EXPECT_TRUE(e.editor.save());
    EXPECT_EQ(e.read(e.file("notes.txt")), "changed");
    EXPECT_EQ(e.view.status[settings::EditorPanel::Saving], "");
}

TEST(TextEditor, SaveAsAsksBeforeReplacingAFileAndTakesTheNameOnlyWhenWritten) {
    Editing e;
    e.write(e.file("taken.html"), "old");
    e.editor.show("new text", "");
    e.view.saveAnswer = e.file("taken.html").string();
    e.answer(false);
    // Declining to overwrite is not a failure, so the result is true although nothing was saved.
    // False is kept for a save that went wrong.
    EXPECT_TRUE(e.editor.saveAs());
    EXPECT_EQ(e.view.saveOffers, std::vector<std::string>{"noname|"});
    EXPECT_EQ(e.read(e.file("taken.html")), "old");
    // The chosen name is not taken over after a refusal, or a later Save would overwrite the file
    // without asking.
    EXPECT_EQ(e.editor.fileName(), "");
    ASSERT_EQ(e.fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(e.fake.dialogs.shown[0].text,
              " The File " + e.file("taken.html").string() + " exists. Rewrite?");
    EXPECT_EQ(e.fake.dialogs.shown[0].kind, "Warning");

    e.answer(true);
    EXPECT_TRUE(e.editor.saveAs());
    EXPECT_EQ(e.read(e.file("taken.html")), "new text");
    EXPECT_EQ(e.editor.fileName(), e.file("taken.html").string());
    // The next Save as offers the present name and its extension.
    e.view.saveAnswer.reset();
    e.editor.saveAs();
    EXPECT_EQ(e.view.saveOffers.back(), e.file("taken.html").string() + "|html");
}

TEST(TextEditor, SavingTheCurrentDatafileMakesTheSettingsWindowReadItAgain) {
    Editing e;
    e.write(e.file("links.html"), "<HTML>");
    e.write(e.file("other.html"), "<HTML>");
    // The path stored in the ini decides which file is the current datafile; the editor reads the
    // same ini.
    storage::options::write(e.ini, storage::options::kDataFilePath, e.file("links.html").string());
    ASSERT_TRUE(e.editor.showFile(e.file("other.html").string()));
    e.view.shownText = "<HTML> edited";
    // No textChanged() call comes before this save, yet the edit is written: the text decides, not
    // the reported change. The file is not the current datafile, so there is no reload.
    e.editor.save();
    EXPECT_EQ(e.reloads, 0);
    ASSERT_TRUE(e.editor.showFile(e.file("links.html").string()));
    e.editor.save(); // unchanged: nothing written, nothing read again
    EXPECT_EQ(e.reloads, 0);
    e.view.shownText = "<HTML> edited";
    e.editor.save();
    EXPECT_EQ(e.reloads, 1);
}

TEST(TextEditor, TheSaveQuestionComesBeforeNewAndClose) {
    Editing e;
    e.write(e.file("a.txt"), "a");
    ASSERT_TRUE(e.editor.showFile(e.file("a.txt").string()));
    e.editor.close();
    EXPECT_TRUE(e.fake.dialogs.shown.empty()); // unchanged: no question

    e.view.shownText = "b";
    e.editor.textChanged();
    e.answer(true);
    // The order matters: the old text goes to a.txt first, and only then are text and name
    // cleared.
    e.editor.newText();
    EXPECT_EQ(e.read(e.file("a.txt")), "b");
    EXPECT_EQ(e.view.shownText, "");
    EXPECT_EQ(e.editor.fileName(), "");
    ASSERT_EQ(e.fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(e.fake.dialogs.shown[0].text, "Save ?");
    // The new empty text counts as changed: closing asks again; Cancel closes without saving.
    e.answer(false);
    e.editor.close();
    EXPECT_EQ(e.fake.dialogs.shown.size(), 2u);
    // No file name was asked for, so Cancel ended the matter before any saving began.
    EXPECT_TRUE(e.view.saveOffers.empty());
}

TEST(TextEditor, WindowsTextIsShownConvertedAndSavedAsUtf8) {
    Editing e;
    e.write(e.file("old.txt"), "\xCF\xF0\xE8\xE2\xE5\xF2"); // "Привет" in Windows-1251
    ASSERT_TRUE(e.editor.showFile(e.file("old.txt").string()));
    EXPECT_EQ(e.view.shownText, "Привет");
    EXPECT_EQ(e.view.status[settings::EditorPanel::Messages],
              "Converted from Windows-1251; saved as UTF-8");
    // The edit is needed to get the file rewritten, as a save of unchanged text writes nothing.
    e.view.shownText = "Привет!";
    e.editor.save();
    EXPECT_EQ(e.read(e.file("old.txt")), "Привет!");
    // A file that cannot be read gives false and one error message.
    EXPECT_FALSE(e.editor.showFile(e.file("missing.txt").string()));
    EXPECT_EQ(e.fake.dialogs.errors().size(), 1u);
}

TEST(TextEditor, FindGoesOnFromTheSelectionIgnoringCaseAndStopsAtTheEnd) {
    Editing e;
    e.editor.show("Alpha beta ALPHA", "");
    EXPECT_TRUE(e.editor.findNext("alpha"));
    EXPECT_EQ(e.view.selection, (std::pair<std::size_t, std::size_t>{0, 5}));
    // The search starts at 5, the end of the first match, and finds "ALPHA" at 11. The next one
    // starts at 16, the end of the text, and fails rather than going back to the top.
    EXPECT_TRUE(e.editor.findNext("alpha"));
    EXPECT_EQ(e.view.selection, (std::pair<std::size_t, std::size_t>{11, 5}));
    EXPECT_FALSE(e.editor.findNext("alpha"));
    EXPECT_EQ(e.view.status[settings::EditorPanel::Messages], "End... ");
    // Only the failed search beeps; the two hits were silent.
    EXPECT_EQ(e.fake.beeper.beeps.size(), 1u);
    EXPECT_EQ(TextEditor::positionText(12, 3), "Count 12   Line 3");
}

TEST(TextEditor, TheFontIsKeptUnderItsSixKeysIncludingTheCyrillicOne) {
    Editing e;
    EditorFont font;
    font.name = "DejaVu Sans Mono";
    font.style = 3;
    font.color = 0x0000FF;
    // Height and size have to suit each other: the size is worked out from the height on reading,
    // so a mismatched pair would not compare equal below.
    font.height = -20;
    font.size = 15;
    font.charset = 0;
    settings::writeEditorFont(e.ini, font);
    const std::string stored = e.read(e.file("Setting.ini"));
    // D1 81 is the UTF-8 form of the Cyrillic letter that looks like a Latin c. A search for the
    // key in plain Latin letters would not find it.
    EXPECT_NE(stored.find("font_\xD1\x81harset=0"), std::string::npos) << stored;
    // The next window reads it back; the height decides the size.
    e.editor.show("", "");
    EXPECT_EQ(e.view.shownFont, font);
    // Without stored keys the font passed as the second argument comes back.
    EXPECT_EQ(settings::readEditorFont(storage::IniFile(e.file("none.ini")), EditorFont{}),
              EditorFont{});
}

TEST(TextEditor, RunOpensTheFileAndMinimisesTheWindow) {
    Editing e;
    e.write(e.file("page.html"), "x");
    ASSERT_TRUE(e.editor.showFile(e.file("page.html").string()));
    e.editor.run();
    EXPECT_EQ(e.view.minimized, 1);
    // show() takes a name without needing the file, so run() is the one to find it missing. It
    // then reports that and leaves the window as it was, with the count still at 1.
    e.editor.show("", e.file("gone.html").string());
    e.editor.run();
    EXPECT_EQ(e.view.minimized, 1);
    EXPECT_EQ(e.fake.dialogs.errors(), std::vector<std::string>{"File not exists."});
}

// --- The settings window's ways into the editor ---

namespace {

using Opened = std::vector<std::pair<std::string, std::optional<std::string>>>;

} // namespace

TEST(EditorEntries, EachEntryOpensTheEditorOverItsFile) {
    varnimo::testing::Fixture f;
    const fs::path datafile = f.folder() / "links.html";
    // Written before start(), so the controller comes up with this datafile as its current one.
    f.writeFile(f.ini(), "[DataFile]\r\nPath=" + datafile.string() + "\r\n");
    f.writeFile(datafile, "<HTML>\r\n</HTML>\r\n");
    f.start();
    f.controller->runCommand(settings::Command::HtmlEditor);
    f.controller->runCommand(settings::Command::EditCurrentDatafile);
    // The log's entry waits for the log.
    f.controller->runCommand(settings::Command::LogFile);
    f.writeFile(f.folder() / "Log_st.txt", "log");
    f.controller->runCommand(settings::Command::LogFile);
    // A datafile that went missing shows the page for a missing datafile under its name.
    fs::remove(datafile);
    f.controller->runCommand(settings::Command::EditCurrentDatafile);
    // Five commands give four openings, because the first LogFile ran without a log. The second
    // value is the text to show; nullopt leaves the editor to read the named file, and the empty
    // string opens it with an empty text.
    EXPECT_EQ(f.view.editorsOpened, (Opened{{"", std::string()},
                                            {datafile.string(), std::nullopt},
                                            {(f.folder() / "Log_st.txt").string(), std::nullopt},
                                            {datafile.string(), format::missingDatafilePage()}}));
}

TEST(TextEditor, PrintAsksFirst) {
    Editing e;
    e.editor.show("text", "");
    fakes::ScriptedDialogs::Answer no;
    no.button = platform::answers::kNo;
    e.fake.dialogs.answers.push_back(no);
    e.editor.print();
    // Refusing leaves the printer alone; the second call asks afresh and prints once.
    EXPECT_EQ(e.view.printed, 0);
    fakes::ScriptedDialogs::Answer yes;
    yes.button = platform::answers::kYes;
    e.fake.dialogs.answers.push_back(yes);
    e.editor.print();
    EXPECT_EQ(e.view.printed, 1);
    ASSERT_EQ(e.fake.dialogs.shown.size(), 2u);
    EXPECT_EQ(e.fake.dialogs.shown[0].caption, "Print");
    EXPECT_EQ(e.fake.dialogs.shown[0].text, "\n\rPrint all text?");
    EXPECT_EQ(e.fake.dialogs.shown[0].buttonSet, platform::buttons::kYes | platform::buttons::kNo);
}

// Closing with changed text: the answer, and whether the save it asked for worked, decide if the
// window closes. Only a failed save keeps it open, with the text; the error names the file.
TEST(TextEditor, ClosingStaysOpenOnlyWhenTheSaveAskedForFailed) {
    // The first two rows are write-protected although they must close without errors: an attempt
    // to save would show up as one. Only the last row both asks for a save and has it fail.
    const struct {
        const char* name;
        bool changed;
        bool saveAnswer;
        bool writeProtected;
        bool closes;
    } cases[] = {
        {"unchanged", false, true, true, true},
        {"changed, Cancel", true, false, true, true},
        {"changed, OK, saved", true, true, false, true},
        {"changed, OK, save fails", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Editing for each row, because the unchanged row never uses its prepared answer and
        // the next row would otherwise receive it.
        Editing e;
        const fs::path file = e.file("notes.txt");
        e.write(file, "old");
        ASSERT_TRUE(e.editor.showFile(file.string()));
        if (c.writeProtected)
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
        if (c.changed) {
            e.view.shownText = "typed";
            e.editor.textChanged();
        }
        e.answer(c.saveAnswer);
        EXPECT_EQ(e.editor.close(), c.closes);
        // Closing never alters the text in the view, whether or not it was saved.
        EXPECT_EQ(e.view.shownText, c.changed ? "typed" : "old");
        const std::vector<std::string> errors = e.fake.dialogs.errors();
        if (c.closes) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 only matches at the start, so the message must begin with the
        // path; the system's wording after it is left open.
        EXPECT_EQ(errors[0].rfind(file.string() + ": ", 0), 0u) << errors[0];
        EXPECT_EQ(e.read(file), "old");
        // The failed save must leave the text marked as changed, or the second close() would drop
        // it without a question.
        EXPECT_FALSE(e.editor.unchanged());
        // Asked again, the failed text is still there to save elsewhere or to give up.
        e.answer(false);
        EXPECT_TRUE(e.editor.close());
    }
}

// Errors of Save as, Open and reading name the file they are about.
TEST(TextEditor, ErrorsNameTheFile) {
    Editing e;
    const fs::path folder = e.file("a folder");
    // A folder in place of a file makes both writing and reading fail whatever the user's rights.
    // It exists, so Save as also asks the rewrite question first.
    fs::create_directory(folder);
    e.editor.show("text", "");
    e.view.saveAnswer = folder.string();
    e.answer(true); // "exists. Rewrite?"
    // False here, unlike a declined rewrite: the user agreed and the write failed.
    EXPECT_FALSE(e.editor.saveAs());
    e.view.openAnswer = e.file("missing.txt").string();
    e.editor.open();
    EXPECT_FALSE(e.editor.showFile(folder.string()));
    const std::vector<std::string> errors = e.fake.dialogs.errors();
    // One error for each of the three calls, in the order they were made.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], folder.string() + ": Is a directory");
    EXPECT_EQ(errors[1], e.file("missing.txt").string() + ": No such file or directory");
    EXPECT_EQ(errors[2], folder.string() + ": Is a directory");
}

} // namespace text_editor_test
} // namespace
