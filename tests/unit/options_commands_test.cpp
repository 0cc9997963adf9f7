/*
 * Drives the option commands of the settings window through a Fixture with fake services and
 * checks the effect on the held options, the ini file, the launcher and the fakes. State that is
 * read at the start, such as the ini or the autorun entry, is set before start(); dialog answers
 * are queued before the click that asks for them. Ticked options, the hot key choice and the
 * picture are held until document().save(), whereas the filter text, the charset and the menu
 * delay are written at once. Options are addressed by their index in the list, so a change of the
 * list's order breaks these tests.
 */
#include "core/launcher/new_links.h"
#include "core/storage/options.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>

namespace {
namespace options_commands_test {

using namespace varnimo;
using fakes::ScriptedDialogs;
using settings::NewLinkRow;
using varnimo::testing::Fixture;

namespace {

// Fills in only the number; the other fields keep their defaults. choice and text do the same for
// the list index and the text, so a test queues just what its dialog reads.
ScriptedDialogs::Answer number(int n) {
    ScriptedDialogs::Answer a;
    a.number = n;
    return a;
}

ScriptedDialogs::Answer choice(int index) {
    ScriptedDialogs::Answer a;
    a.itemIndex = index;
    return a;
}

ScriptedDialogs::Answer text(const std::string& value) {
    ScriptedDialogs::Answer a;
    a.value1 = value;
    return a;
}

// The one helper that clears confirmed: the dialog is shown and counted, but its values must not
// be taken.
ScriptedDialogs::Answer cancelled() {
    ScriptedDialogs::Answer a;
    a.confirmed = false;
    return a;
}

} // namespace

TEST(OptionsView, StoredValuesAreReadWithTheirClampsAndDefaults) {
    struct Row {
        const char* ini;
        int remember;
        std::string mark;
        int left;
    };
    // In the first row 0 is raised to 1, the empty mark becomes the bullet and -200 is raised to
    // -5. The second lowers 40 to 25 and keeps the rest. The third has no keys: the count is the
    // default 5, and left is the 7 passed to storedBounds below.
    const Row rows[] = {
        {"[menu]\r\nadd_remember=0\r\n[setting]\r\nmark=\r\nleft=-200\r\n", 1, "\xE2\x80\xA2", -5},
        {"[menu]\r\nadd_remember=40\r\n[setting]\r\nmark=*\r\nleft=30\r\n", 25, "*", 30},
        {"", 5, "\xE2\x80\xA2", 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ini);
        Fixture f;
        // The ini must be in place before start(), because the launcher's count is expected to be
        // right as soon as the start is over.
        f.writeFile(f.ini(), r.ini);
        f.start();
        EXPECT_EQ(f.controller->options().addRemember, r.remember);
        // The launcher must get the same limited number as the options, not the raw one from the
        // file.
        EXPECT_EQ(f.launcher.rememberCount(), r.remember);
        EXPECT_EQ(f.controller->options().mark, r.mark);
        // The rectangle passed in is the fallback for values that aren't stored, so its x of 7 is
        // what the empty ini gives.
        EXPECT_EQ(f.controller->storedBounds({7, 8, 700, 500}).x, r.left);
    }
}

TEST(OptionsView, SaveWritesTheOptionsInTheirOrder) {
    Fixture f;
    f.start();
    // Only the datafile path is in the file before Save.
    f.writeFile(f.ini(), "");
    // Position 3 becomes four flags of which only screen__rb is 1. The left top corner, which is
    // the default, must therefore be written as 0.
    f.controller->optionsCommands().setPosition(3);
    f.controller->optionsCommands().setLengthItems(65);
    f.controller->optionsCommands().setMouseButton(2);
    f.controller->document().save();
    const std::string written = f.readFile(f.ini());
    const char* order[] = {"screen__lt=0",
                           "screen__lb=0",
                           "screen__rb=1",
                           "screen__rt=0",
                           "items=65",
                           "ex_ac_items=30",
                           "button=2",
                           "hot_key_select=0",
                           "not_sorted=0",
                           "add_executeded=1",
                           "enabled=1",
                           "quick_start=0",
                           "new_charset_enable=0",
                           "hot_key=1",
                           "edit_name_url=1",
                           "add_remember=5",
                           "best_link=50",
                           "splash_window_visible=1",
                           "filter_title=0",
                           "read_browsers=1"};
    // Keys of one section stay together, so compare the order within each section.
    std::size_t lastInSection = 0;
    // Holds the section of the key before. It starts empty, so the first key is compared with
    // nothing, and a key that opens another section isn't either.
    std::string lastSection;
    for (const char* key : order) {
        // The line break in front ties the match to the start of a line, so that a key such as
        // items can't be found inside ex_ac_items.
        const std::size_t at = written.find(std::string("\n") + key);
        ASSERT_NE(at, std::string::npos) << key;
        // The nearest bracket before the key opens its section header. The piece cut out runs up
        // to the closing bracket, as in "[menu", which is enough to tell sections apart.
        const std::size_t header = written.rfind('[', at);
        const std::string section = written.substr(header, written.find(']', header) - header);
        if (section == lastSection) {
            EXPECT_GT(at, lastInSection) << key;
        }
        lastSection = section;
        lastInSection = at;
    }
    EXPECT_EQ(f.launcher.mouseButtonMode(), 2);
    EXPECT_EQ(f.launcherView.placed, 1) << "the corner window was placed again";
}

// "Read addresses from browsers" acts on the desktop when saved, not only at the next start.
TEST(OptionsView, SavingReadAddressesFromBrowsersSetsTheDesktopsSwitch) {
    Fixture f;
    f.start();
    auto& options = f.controller->optionsCommands();
    // Ties index 10 to its caption first, so that the clicks below are known to act on this option
    // and not on a neighbour.
    ASSERT_STREQ(options.optionCaption(10), "Read addresses from browsers");
    EXPECT_TRUE(options.optionChecked(10));
    options.clickOption(10, false);
    // The fake lists each switch it is sent; an empty list shows that the click alone sent
    // nothing.
    EXPECT_TRUE(f.fake.accessibility.wanted.empty()) << "before Save";
    f.controller->document().save();
    EXPECT_EQ(f.fake.accessibility.wanted, std::vector<bool>{false});
    EXPECT_NE(f.readFile(f.ini()).find("read_browsers=0"), std::string::npos);
    options.clickOption(10, true);
    f.controller->document().save();
    // The list grows with each switch sent, so it also shows that each of the two Saves sent
    // exactly one.
    EXPECT_EQ(f.fake.accessibility.wanted, (std::vector<bool>{false, true}));
}

TEST(OptionsView, OptionListExtraBehaviours) {
    Fixture f;
    f.start();
    auto& c = *f.controller;
    // The captions are compared exactly, including the blank at the end of this one.
    ASSERT_STREQ(c.optionsCommands().optionCaption(9), "Visible window Splash ");

    // Checking "Add executed action" asks for the remember count; unchecking does not.
    f.fake.dialogs.answers.push_back(number(12));
    // The click opens the dialog at once and takes the queued 12, which goes into the held options
    // without a Save.
    c.optionsCommands().clickOption(3, true);
    ASSERT_EQ(f.fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.fake.dialogs.shown[0].caption, "Add executeded actions");
    EXPECT_EQ(c.options().addRemember, 12);
    c.optionsCommands().clickOption(3, false);
    // The count of dialogs is still one, which proves that unchecking asked for nothing.
    EXPECT_EQ(f.fake.dialogs.shown.size(), 1u);
    EXPECT_FALSE(c.optionsCommands().optionChecked(3));

    // Quick start warns while checked; any other click clears the message.
    c.optionsCommands().clickOption(5, true);
    EXPECT_EQ(c.messagePanel(), " Is not recommended use");
    c.optionsCommands().clickOption(2, true);
    EXPECT_EQ(c.messagePanel(), "");

    // Hot key: the choice is held until Save; cancel keeps it.
    f.fake.dialogs.answers.push_back(choice(2));
    // Answer 2 is the third entry of the list checked below, F9, and the option holds that index
    // rather than the key's name.
    c.optionsCommands().clickOption(7, true);
    EXPECT_EQ(c.options().hotKeySelect, 2);
    ASSERT_EQ(f.fake.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.fake.dialogs.shown[1].items,
              (std::vector<std::string>{"Ctrl+Tab", "Shift+F9", "F9"}));
    // The first dialog opens on entry 0, the default. The second, below, opens on 2, so the
    // preselection comes from the held option and not from the ini, where nothing is written yet.
    EXPECT_EQ(f.fake.dialogs.shown[1].selected, std::optional<std::size_t>(0));
    f.fake.dialogs.answers.push_back(cancelled());
    c.optionsCommands().doubleClickOption(7);
    EXPECT_EQ(c.options().hotKeySelect, 2);
    EXPECT_EQ(f.fake.dialogs.shown.back().selected, std::optional<std::size_t>(2));
    EXPECT_EQ(f.iniValue("setting", "hot_key_select"), "<none>");

    // The filter text and the charset are written at once.
    f.fake.dialogs.answers.push_back(text("Mozilla,Opera"));
    // No Save follows before the ini is read, so the value can only have been written by the
    // dialog itself.
    c.optionsCommands().doubleClickOption(1);
    EXPECT_EQ(f.iniValue("setting", "filter_title_text"), "Mozilla,Opera");
    f.fake.dialogs.answers.push_back(text("utf-8"));
    c.optionsCommands().doubleClickOption(6);
    EXPECT_EQ(f.iniValue("setting", "charset"), "utf-8");
    EXPECT_EQ(f.fake.dialogs.shown.back().caption, "Charset");
}

TEST(OptionsView, BestMenuSquareShrinksAsTheThresholdGrows) {
    struct Row {
        int value, side;
    };
    // 525 / value to the nearest; halves go to the even side.
    for (Row r :
         {Row{25, 21}, Row{30, 18}, Row{40, 13}, Row{50, 10}, Row{55, 10}, Row{70, 8}, Row{75, 7}})
        EXPECT_EQ(settings::OptionsCommands::bestSquareSide(r.value), r.side) << r.value;
}

TEST(OptionsView, PictureChoiceReportsAndPreviews) {
    Fixture f;
    f.start();
    auto& c = *f.controller;
    // With nothing stored, the picture box starts with the folder and a slash at its end, not with
    // an empty text.
    EXPECT_EQ(c.options().imagePath, f.folder().string() + "/");
    const std::string big = (f.folder() / "PICTURE.BMP").string();
    const std::string small = (f.folder() / "small.bmp").string();
    const std::string png = (f.folder() / "p.png").string();
    // The files only have to exist; their sizes come from the view's table below, so no real
    // bitmaps are needed.
    for (const auto& p : {big, small, png})
        f.writeFile(p, "x");
    f.view.pictureSizes[big] = {32, 32};
    f.view.pictureSizes[small] = {24, 24};

    // The answer comes in quotes, and the path, the box and the hint must all have lost them. The
    // name in capitals also shows that .BMP passes the extension check.
    f.view.pictureAnswers.push_back("\"" + big + "\"");
    auto preview = c.optionsCommands().choosePicture();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->path, big);
    // 32x32 is beyond the limit of 24x24, so the preview is scaled and the limit reported. The
    // small picture below is exactly 24x24, which still fits.
    EXPECT_TRUE(preview->scaled);
    EXPECT_EQ(c.messagePanel(), "Limit: 24x24 pixels.");
    EXPECT_EQ(c.options().imagePath, big) << "the box shows the name without quotes";
    EXPECT_EQ(c.optionsCommands().pictureHint(), "File path:\n\r" + big);

    preview = c.optionsCommands().takePicture(small);
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->scaled);
    EXPECT_EQ(c.messagePanel(), "");

    // The png exists and the missing file has the right extension, so each refusal can have only
    // the one reason its message names.
    EXPECT_FALSE(c.optionsCommands().takePicture(png));
    EXPECT_EQ(c.messagePanel(), "File extension is not Bitmap.");
    const std::string missing = (f.folder() / "gone.bmp").string();
    EXPECT_FALSE(c.optionsCommands().takePicture(missing));
    EXPECT_EQ(c.messagePanel(), "File not exists[" + missing + "]");

    // The corner window takes the picture on Save only, trimmed.
    c.optionsCommands().setPictureText("  " + small + " ");
    EXPECT_EQ(f.iniValue("Image", "Path"), "<none>");
    c.document().save();
    EXPECT_EQ(f.iniValue("Image", "Path"), small);
}

TEST(OptionsView, AutorunFollowsTheSessionAndSaveSetsIt) {
    Fixture f;
    // Set before start(), because the box has to show the session's state from the beginning.
    f.fake.system.autorun = true;
    f.start();
    EXPECT_TRUE(f.controller->optionsCommands().optionChecked(0));
    f.controller->optionsCommands().clickOption(0, false);
    f.controller->document().save();
    EXPECT_FALSE(f.fake.system.autorun);

    f.controller->optionsCommands().clickOption(0, true);
    // Makes the session refuse the next write. The Save must report it once and still leave the
    // user's choice ticked.
    f.fake.system.writable = false;
    f.controller->document().save();
    EXPECT_EQ(f.fake.dialogs.errors(), std::vector<std::string>{"External error!"});
    EXPECT_TRUE(f.controller->optionsCommands().optionChecked(0))
        << "the option stays checked in the window";
    // The failed write is tried again by the next Save.
    f.fake.system.writable = true;
    f.controller->document().save();
    EXPECT_TRUE(f.fake.system.autorun);
    // Three attempts are recorded: the removal, the refused write and its repeat. The fake notes
    // an attempt even when it refuses it.
    EXPECT_EQ(f.fake.system.autorunWrites, (std::vector<bool>{false, true, true}));
}

TEST(OptionsView, SaveLeavesTheSessionEntryAloneUnlessTheOptionChanged) {
    // Off as the session reads it (say, an entry of another program under this name): Saves
    // with the option untouched, or ticked and unticked again, write nothing.
    Fixture f;
    f.start();
    ASSERT_FALSE(f.controller->optionsCommands().optionChecked(0));
    f.controller->document().save();
    f.controller->optionsCommands().clickOption(0, true);
    // The option is back at the value the session gave, so Save must compare the values and not
    // just note that there was a click.
    f.controller->optionsCommands().clickOption(0, false);
    f.controller->document().save();
    EXPECT_TRUE(f.fake.system.autorunWrites.empty());

    // On, and turned off by the user: removed once.
    Fixture on;
    on.fake.system.autorun = true;
    on.start();
    on.controller->document().save();
    EXPECT_TRUE(on.fake.system.autorunWrites.empty());
    on.controller->optionsCommands().clickOption(0, false);
    on.controller->document().save();
    // The second Save finds the removal already done and must not repeat it, which is why the list
    // below holds a single false.
    on.controller->document().save();
    EXPECT_EQ(on.fake.system.autorunWrites, std::vector<bool>{false});
}

TEST(OptionsView, MenuShowDelayDialogReadsAndWrites) {
    Fixture f;
    f.start();
    // Set after start(), so the dialog has to ask the system when it opens. The system keeps the
    // delay as text; the dialog works with a number.
    f.fake.system.delay = "400";
    EXPECT_EQ(f.controller->optionsCommands().menuDelayStart(), 400);
    f.controller->optionsCommands().menuDelayOk(4999);
    EXPECT_EQ(f.fake.system.delay, "4999");
    f.fake.system.readable = false;
    EXPECT_EQ(f.controller->optionsCommands().menuDelayStart(), 0);
    // An unreadable delay opens the dialog at 0 with an error. The list holds just this one, so
    // the earlier read and write raised none.
    EXPECT_EQ(f.fake.dialogs.errors(), std::vector<std::string>{"Failed to get data..."});
    EXPECT_EQ(settings::OptionsCommands::menuDelayLabel(4999), "4999 ms");
    f.controller->optionsCommands().operatingSystemDialog();
    EXPECT_EQ(f.view.calls.back(), "menuDelay");
}

TEST(OptionsView, ARefusedHotKeyIsExplainedBesideTheOptionsUntilAWaylandNoteSaysMore) {
    Fixture f;
    // Refused before start(), so the key can't be taken at any point of the test.
    f.fake.hotKeys.refused.push_back({platform::Key::Tab, platform::Modifiers::Control});
    f.start();
    settings::OptionsCommands& options = f.controller->optionsCommands();
    // Index 0 is Ctrl+Tab, the refused key. The note appears although no setHotKeyNote call has
    // been made.
    f.launcher.setMenuHotKey(true, 0);
    EXPECT_EQ(options.hotKeyNote(),
              "The hot key Ctrl+Tab does not work: another program holds Ctrl+Tab.");
    options.setHotKeyNote("Wayland: first", false);
    EXPECT_EQ(options.hotKeyNote(), "Wayland: first");
    // Both reasons for a note have to go before it is empty: the Wayland text is cleared here, and
    // index 2, F9, is a key that isn't refused.
    options.setHotKeyNote("", false);
    f.launcher.setMenuHotKey(true, 2);
    EXPECT_EQ(options.hotKeyNote(), "");
}

TEST(OptionsView, TheHotKeyNoteGoesToTheStatusBarOnlyWhenTold) {
    Fixture f;
    f.start();
    settings::OptionsCommands& options = f.controller->optionsCommands();
    EXPECT_EQ(options.hotKeyNote(), ""); // X11: nothing to say
    // Puts a message in the status bar first; without it, a note that wrongly cleared the bar
    // couldn't be told from one that left it alone.
    f.controller->context().setMessage("File not exists[x]");

    options.setHotKeyNote("Wayland: first", false);
    EXPECT_EQ(options.hotKeyNote(), "Wayland: first");
    EXPECT_EQ(f.controller->messagePanel(), "File not exists[x]");

    // With true the note replaces the message in the status bar as well; with false, above, only
    // the note beside the options changed.
    options.setHotKeyNote("Wayland: second", true);
    EXPECT_EQ(options.hotKeyNote(), "Wayland: second");
    EXPECT_EQ(f.controller->messagePanel(), "Wayland: second");
}

} // namespace options_commands_test
} // namespace
