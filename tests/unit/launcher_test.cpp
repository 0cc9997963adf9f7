/*
 * Runs the launcher through start, hot keys, display changes and shutdown against fake services
 * and a fake view. The view records the calls it gets in order and creates real settings
 * controllers, so options travel from Setting.ini through the real reading code into the launcher.
 * Tests that need an ini file write it before startUp(); loadOnShow() follows, and
 * prepareToClose() and releaseOnExit() end the run. A Fixture has its own temporary folder, so
 * files and registered keys do not leak into other fixtures.
 */
#include "core/launcher/launcher.h"
#include "core/settings/settings_controller.h"
#include "core/storage/atomic_file.h"
#include "support/fake_services.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {
namespace launcher_test {

using namespace varnimo;
using fakes::FakeServices;
using platform::Key;
using platform::KeyChord;
using Mod = platform::Modifiers;

namespace {

// Plays the corner window's part: creates real settings controllers and records the rest.
class FakeView : public launcher::LauncherView {
public:
    void createApplicationWindow() override { calls.push_back("applicationWindow"); }
    // The call is recorded before the possible throw, so a failed attempt is visible in calls as
    // well. The controller is started here, but its settings are loaded later by the show handler.
    void createSettingsWindow() override {
        calls.push_back("createSettings");
        if (failCreate)
            throw std::runtime_error("no window");
        settings = std::make_unique<settings::SettingsController>(*launcher, noView);
        settings->startUp();
    }
    // Creates the same controller as the window does but under another name in calls, which lets
    // tests tell the start without a window from the one with it.
    void createStartupSettings() override {
        calls.push_back("createStartup");
        if (failCreate)
            throw std::runtime_error("no logic");
        settings = std::make_unique<settings::SettingsController>(*launcher, noView);
        settings->startUp();
    }
    // Uses the controller without a check, so one of the two create calls must have come first.
    void runSettingsShowHandlerHidden() override {
        calls.push_back("showHandler");
        settings->loadOnShow();
    }
    void showSettingsWindow(bool restore) override {
        calls.push_back(restore ? "showSettingsRestored" : "showSettings");
    }
    // Hands over a position to the left of the screen, as a hidden window would have. The shutdown
    // test relies on it when it expects no "left=" in the ini file. The controller goes after it
    // has had the chance to store its values.
    void destroySettingsWindow() override {
        calls.push_back("destroySettings");
        settings->prepareToClose({-650, 0, 640, 480});
        settings.reset();
    }
    void destroySplashWindow() override { calls.push_back("destroySplash"); }
    void popupAtCorner(bool recent) override {
        calls.push_back(recent ? "popupRecent" : "popupMenu");
    }
    void closeCornerWindow() override { calls.push_back("closeCorner"); }
    void placeInCorner() override { calls.push_back("placeInCorner"); }

    // Null until the Fixture sets it: the launcher needs the view in its constructor, so the view
    // cannot get the launcher at the same time.
    launcher::Launcher* launcher = nullptr;
    // Declared before settings and so destroyed after it, because the controller is given this
    // object.
    settings::NoView noView;
    std::unique_ptr<settings::SettingsController> settings;
    std::vector<std::string> calls;
    // Makes both create functions throw, to play a settings window that cannot be made.
    bool failCreate = false;
};

struct Fixture {
    FakeServices fake;
    FakeView view;
    // Last of the three members, because its constructor takes the other two; it is also the first
    // to be destroyed.
    launcher::Launcher launcher{fake.services, view};
    Fixture() { view.launcher = &launcher; }
    std::filesystem::path ini() const { return fake.folder.path() / "Setting.ini"; }
    void writeIni(const std::string& text) {
        // writeFileAtomically() returns an error value that is false on success, hence
        // ASSERT_FALSE.
        ASSERT_FALSE(storage::writeFileAtomically(ini(), text));
    }
};

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

platform::TopLevelWindow win(platform::WindowId id, std::string className, std::string title,
                             platform::WindowId owner, bool minimised) {
    platform::TopLevelWindow w =
        fakes::topLevelWindow(id, std::move(className), std::move(title), minimised);
    // Set afterwards because the fake's helper takes no owner; 0 stands for a window without one.
    w.owner = owner;
    return w;
}

} // namespace

TEST(Launcher, SecondInstanceIsRefusedBeforeAnythingIsTouched) {
    Fixture f;
    f.fake.windows.windows = {win(7, "Varnimo", "Varnimo", 0, false)};
    EXPECT_FALSE(f.launcher.startUp());
    EXPECT_EQ(f.fake.dialogs.errors(), std::vector<std::string>{"Programm run !"});
    EXPECT_TRUE(f.view.calls.empty());
    EXPECT_TRUE(f.fake.hotKeys.registered.empty());
    // Not even the icon folder exists yet, so the check for another instance has to stay the first
    // step of startUp().
    EXPECT_TRUE(std::filesystem::is_empty(f.fake.folder.path()));
}

TEST(Launcher, SingleInstanceTitleRule) {
    struct Row {
        platform::TopLevelWindow window;
        bool refused;
    };
    // The title must match exactly, and the class name plays no part: "X" is refused with the
    // right title. A title that merely starts or ends with the name does not count.
    const Row rows[] = {
        {win(1, "X", "Varnimo", 0, false), true},
        {win(1, "X", "Varnimo", 0, true), true},   // minimised still counts
        {win(1, "X", "varnimo", 0, false), false}, // other letter case
        {win(1, "X", "Varnimo ", 0, false), false},
        {win(1, "X", "Varnimo", 99, false), false}, // owned windows are skipped
        {win(1, "X", "Varnimo, Ver. 1.4.6, HTML/Data", 0, false), false},
        {win(1, "X", std::string(127, 'a') + "Varnimo", 0, false), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window.title);
        Fixture f;
        // An unrelated window comes first, so the search has to go on past a window that does not
        // match.
        f.fake.windows.windows = {win(2, "Other", "Editor", 0, false), r.window};
        EXPECT_EQ(f.launcher.checkSingleInstance(), r.refused);
        EXPECT_EQ(f.fake.dialogs.errors().size(), r.refused ? 1u : 0u);
    }
}

TEST(Launcher, StartUpWithoutSettingsFileUsesDefaults) {
    Fixture f;
    ASSERT_TRUE(f.launcher.startUp());
    EXPECT_EQ(f.view.calls, std::vector<std::string>{"applicationWindow"});
    EXPECT_EQ(f.launcher.mouseButtonMode(), 1);
    EXPECT_TRUE(f.launcher.addExecuted());
    EXPECT_EQ(f.launcher.bestLinks().threshold(), 50);
    EXPECT_EQ(f.launcher.cornerCode(), 0);
    // Alt+Q always; the menu key comes with the settings window.
    EXPECT_EQ(f.fake.hotKeys.registered.size(), 1u);
    // The size was checked just before; operator[] would otherwise add an empty entry for a
    // missing name.
    EXPECT_EQ(f.fake.hotKeys.registered["show-recent"], (KeyChord{Key::Q, Mod::Alt}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.fake.folder.path() / "Temp"),
                            std::filesystem::directory_iterator()),
              41);

    ASSERT_TRUE(f.launcher.loadOnShow());
    // The order matters: the settings logic is created, loaded by the show handler while hidden,
    // and dropped last. What the launcher needs must have been taken over by then, because
    // settings() is null afterwards.
    EXPECT_EQ(f.view.calls,
              (std::vector<std::string>{"applicationWindow", "createStartup", "showHandler",
                                        "destroySplash", "destroySettings"}));
    EXPECT_EQ(f.launcher.settings(), nullptr);
    EXPECT_EQ(f.fake.hotKeys.registered["show-menu"], (KeyChord{Key::Tab, Mod::Control}));
    // The launch menu is complete without a settings window.
    ASSERT_EQ(f.launcher.launchMenu().items().size(), 4u);
    EXPECT_EQ(f.launcher.launchMenu().items()[0].caption, "GO...");
    EXPECT_FALSE(f.launcher.launchMenu().items()[0].enabled);
    EXPECT_EQ(f.launcher.launchMenu().items()[3].caption, "Exit");
}

TEST(Launcher, StartUpReadsItsOptions) {
    Fixture f;
    // The key is spelled add_executeded. addExecuted() is true by default, so the false below
    // shows that this spelling is the one being read.
    f.writeIni("[setting]\r\nbest_link=70\r\nquick_start=1\r\nhot_key_select=1\r\n"
               "[menu]\r\nadd_executeded=0\r\nadd_remember=40\r\n[mouse]\r\nbutton=2\r\n");
    ASSERT_TRUE(f.launcher.startUp());
    EXPECT_EQ(f.launcher.bestLinks().threshold(), 70);
    EXPECT_FALSE(f.launcher.addExecuted());
    EXPECT_EQ(f.launcher.mouseButtonMode(), 2);
    ASSERT_TRUE(f.launcher.loadOnShow());
    // Quick start keeps the settings window alive.
    EXPECT_FALSE(contains(f.view.calls, "destroySettings"));
    EXPECT_NE(f.launcher.settings(), nullptr);
    // The 40 from the file is not taken over as it stands; the count ends up as 25.
    EXPECT_EQ(f.launcher.rememberCount(), 25);
    EXPECT_EQ(f.fake.hotKeys.registered["show-menu"], (KeyChord{Key::F9, Mod::Shift}));

    // "Setting" shows the existing window without creating another one.
    f.view.calls.clear();
    f.launcher.openSettings();
    EXPECT_EQ(f.view.calls, std::vector<std::string>{"showSettings"});
}

TEST(Launcher, MenuHotKeySelections) {
    struct Row {
        bool enabled;
        int selection;
        bool registered;
        KeyChord chord;
    };
    // Selections 0, 1 and 2 have their own chords; 7 and -1 fall back to that of 0. The last row
    // switches the key off, and its selection then does not matter.
    const Row rows[] = {
        {true, 0, true, {Key::Tab, Mod::Control}},  {true, 1, true, {Key::F9, Mod::Shift}},
        {true, 2, true, {Key::F9, Mod::None}},      {true, 7, true, {Key::Tab, Mod::Control}},
        {true, -1, true, {Key::Tab, Mod::Control}}, {false, 1, false, {}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.selection);
        Fixture f;
        // In the last row this leaves F9 registered, so the count of 0 also shows that switching
        // off releases the earlier key.
        f.launcher.setMenuHotKey(true, 2); // an earlier registration is replaced
        f.launcher.setMenuHotKey(r.enabled, r.selection);
        // Uses count() because operator[] would create the entry whose absence is being tested.
        ASSERT_EQ(f.fake.hotKeys.registered.count("show-menu"), r.registered ? 1u : 0u);
        if (r.registered) {
            EXPECT_EQ(f.fake.hotKeys.registered["show-menu"], r.chord);
        }
    }
}

// Setting.ini's hot_key_select numbers name the keys, and the choice list writes them.
TEST(Launcher, StoredMenuHotKeyNumbersNameTheirChords) {
    const struct {
        int stored;
        const char* text;
    } rows[] = {{0, "Ctrl+Tab"}, {1, "Shift+F9"}, {2, "F9"}, {3, "Ctrl+Tab"}, {-1, "Ctrl+Tab"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored);
        EXPECT_EQ(platform::toText(launcher::menuHotKeyChord(r.stored)), r.text);
    }
    EXPECT_EQ(platform::toText(launcher::Launcher::kRecentChord), "Alt+Q");
}

TEST(Launcher, RefusedHotKeyBringsNoMessageBoxButIsKeptWithItsReason) {
    Fixture f;
    // The fake turns this chord down with a reason, like a desktop where another program already
    // holds it.
    f.fake.hotKeys.refused.push_back({Key::Tab, Mod::Control});
    const platform::GrabResult refused = f.launcher.setMenuHotKey(true, 0);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.reason, "another program holds Ctrl+Tab");
    EXPECT_TRUE(f.fake.dialogs.shown.empty());
    EXPECT_EQ(f.launcher.menuHotKeyRefusal(),
              "The hot key Ctrl+Tab does not work: another program holds Ctrl+Tab.");
    // A successful registration clears the kept refusal. The next line brings it back, so that
    // switching off has something to clear.
    EXPECT_TRUE(f.launcher.setMenuHotKey(true, 2));
    EXPECT_EQ(f.launcher.menuHotKeyRefusal(), "");
    f.launcher.setMenuHotKey(true, 0);
    // Switching off reports success although no key is registered.
    EXPECT_TRUE(f.launcher.setMenuHotKey(false, 0));
    EXPECT_EQ(f.launcher.menuHotKeyRefusal(), ""); // switched off: nothing to say
}

TEST(Launcher, HotKeysOpenTheirMenusAtTheCorner) {
    Fixture f;
    ASSERT_TRUE(f.launcher.startUp());
    // The launcher does not get key presses by itself here: the test passes the names from the
    // fake on to handleHotKey().
    f.fake.hotKeys.setHandler([&](const std::string& name) { f.launcher.handleHotKey(name); });
    f.launcher.setMenuHotKey(true, 1);
    f.view.calls.clear();
    f.fake.hotKeys.press({Key::F9, Mod::Shift});
    f.fake.hotKeys.press({Key::Q, Mod::Alt});
    // Selection 1 is Shift+F9, so Ctrl+Tab is not registered and must leave no call behind.
    f.fake.hotKeys.press({Key::Tab, Mod::Control}); // not the chosen key
    f.launcher.handleHotKey("show-settings");       // unknown names are ignored
    EXPECT_EQ(f.view.calls, (std::vector<std::string>{"popupMenu", "popupRecent"}));
}

TEST(Launcher, FailuresWhileStartingCloseTheCornerWindow) {
    Fixture f;
    ASSERT_TRUE(f.launcher.startUp());
    // Set after startUp(), which creates only the application window; the failure then hits the
    // creation of the settings logic in loadOnShow().
    f.view.failCreate = true;
    EXPECT_FALSE(f.launcher.loadOnShow());
    // The doubled spaces belong to the message and are compared as they are.
    EXPECT_EQ(
        f.fake.dialogs.errors(),
        std::vector<std::string>{"ERROR! The program has detected an  error and  will close!"});
    EXPECT_EQ(f.view.calls.back(), "closeCorner");

    f.fake.dialogs.shown.clear();
    // No settings object exists after the failed start, so this tries to create a window and fails
    // as well, with a different message.
    f.launcher.openSettings();
    EXPECT_EQ(f.fake.dialogs.errors(), std::vector<std::string>{"ERROR! Program will close!"});
    EXPECT_EQ(f.view.calls.back(), "closeCorner");
}

TEST(Launcher, IconCacheFolderThatCannotBeCreatedEndsTheStart) {
    Fixture f;
    // A file where the folder should be.
    ASSERT_FALSE(storage::writeFileAtomically(f.fake.folder.path() / "Temp", "x"));
    EXPECT_FALSE(f.launcher.startUp());
    ASSERT_EQ(f.fake.dialogs.errors().size(), 1u);
    // The path appears with a slash at its end, followed by the full stop of the sentence.
    EXPECT_EQ(f.fake.dialogs.errors()[0], "Cannot create " +
                                              (f.fake.folder.path() / "Temp").string() +
                                              "/. ERROR! Program will close!");
}

TEST(Launcher, ShutdownSavesBestLinksAndKeepsExecutedActions) {
    Fixture f;
    const std::string menuOften = "[menu_often]\r\n1Notes=/home/u/notes.txt\r\n";
    f.writeIni("[setting]\r\nquick_start=1\r\n" + menuOften);
    ASSERT_TRUE(f.launcher.startUp());
    ASSERT_TRUE(f.launcher.loadOnShow());
    // Two steps in this order: saving comes first, releasing the hot keys on exit second.
    f.launcher.prepareToClose();
    f.launcher.releaseOnExit();
    // The best links file is rewritten even when empty, and the hot keys are released.
    EXPECT_EQ(storage::readWholeFile(f.fake.folder.path() / "bestlink.dbl"), "");
    EXPECT_TRUE(f.fake.hotKeys.registered.empty());
    // The settings window stored its section, but not its off-screen placement.
    auto ini = storage::readWholeFile(f.ini());
    ASSERT_TRUE(ini);
    EXPECT_NE(ini->find("sec_active_type=0"), std::string::npos);
    EXPECT_EQ(ini->find("left="), std::string::npos);
    // The section is expected back byte for byte, with its line ends and the leading 1 of the key.
    EXPECT_NE(ini->find(menuOften), std::string::npos);
    // Executed actions stand before "GO...". The key in the file is "1Notes", but the caption is
    // "Notes".
    EXPECT_EQ(f.launcher.launchMenu().items().front().caption, "Notes");
    // Loaded at start, it has its icon before it is ever run again.
    EXPECT_TRUE(f.launcher.launchMenu().items().front().icon.chosen());

    // Without executed actions the section is not written at all.
    Fixture empty;
    ASSERT_TRUE(empty.launcher.startUp());
    ASSERT_TRUE(empty.launcher.loadOnShow());
    empty.launcher.prepareToClose();
    // The ini file may not exist at all here; value_or("") lets both cases pass as long as the
    // section is absent.
    EXPECT_EQ(storage::readWholeFile(empty.ini()).value_or("").find("menu_often"),
              std::string::npos);
}

TEST(Launcher, ExistingBestLinksAreLoadedWithTheThreshold) {
    Fixture f;
    f.writeIni("[setting]\r\nbest_link=60\r\n");
    ASSERT_FALSE(
        storage::writeFileAtomically(f.fake.folder.path() / "bestlink.dbl",
                                     format::encodeBestLinkRecord({"a", "/a", 65, 1}) +
                                         format::encodeBestLinkRecord({"b", "/b", 55, 1})));
    ASSERT_TRUE(f.launcher.startUp());
    // Both records stay in the table; the threshold of 60 only decides how many count as best: 65
    // does, 55 does not.
    EXPECT_EQ(f.launcher.bestLinks().entries().size(), 2u);
    EXPECT_EQ(f.launcher.bestLinks().bestCount(), 1);
}

TEST(Launcher, DisplayChangeReloadsAnExistingPictureFileOnly) {
    Fixture f;
    const auto picture = f.fake.folder.path() / "corner.bmp";
    ASSERT_FALSE(storage::writeFileAtomically(picture, "BM"));
    struct Row {
        std::string path;
        bool reload;
    };
    // The blanks and the tab around the first path have to be trimmed before the file is looked
    // up.
    const Row rows[] = {{"  " + picture.string() + " \t", true},
                        {(f.fake.folder.path() / "missing.bmp").string(), false},
                        {f.fake.folder.path().string(), false}, // a folder is no picture
                        {"", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        f.writeIni("[Image]\r\nPath=" + r.path + "\r\n");
        ASSERT_TRUE(f.launcher.startUp());
        // A code other than 0, so that the reset to 0 after a reload can be told from no change.
        f.launcher.setCornerCode(3);
        f.view.calls.clear();
        f.launcher.handleDisplayChange();
        // All rows share one Fixture. The second expects an empty path although the first one set
        // it, so an old picture must not linger. The corner is placed anew in each case, picture
        // or not.
        EXPECT_EQ(f.launcher.cornerPicturePath(), r.reload ? picture.string() : "");
        EXPECT_EQ(f.launcher.cornerCode(), r.reload ? 0 : 3);
        EXPECT_EQ(f.view.calls, std::vector<std::string>{"placeInCorner"});
    }
}

TEST(Launcher, StartWithoutQuickStartUsesTheSettingsLogicAloneAndDropsIt) {
    for (bool quick : {false, true}) {
        SCOPED_TRACE(quick);
        Fixture f;
        f.writeIni(quick ? "[setting]\r\nquick_start=1\r\n" : "");
        // quickStartSettings() is called directly, without loadOnShow(), so the choice between the
        // two ways of creating the settings is tested by itself.
        ASSERT_TRUE(f.launcher.startUp());
        ASSERT_TRUE(f.launcher.quickStartSettings());
        EXPECT_EQ(contains(f.view.calls, "createStartup"), !quick);
        EXPECT_EQ(contains(f.view.calls, "createSettings"), quick);
        // Without quick start the controller is created and dropped within the one call; with it,
        // the window's controller stays and settings() is not null.
        EXPECT_EQ(contains(f.view.calls, "destroySettings"), !quick);
        EXPECT_EQ(f.launcher.settings() != nullptr, quick);
    }
}

} // namespace launcher_test
} // namespace
