/*
 * Sets up a settings controller that can be tested without a real window or desktop. The fixture
 * owns the fake services, the launcher, the scripted window and the controller, and start() brings
 * the launcher up before it builds the controller on it. When the controller asks the window
 * something, the answer comes from queues or fields the test filled beforehand, and most requests
 * are logged as short strings to compare later. Helper functions build datafile pages, add
 * sections and check whether menu commands are enabled.
 */
#pragma once

// A settings controller over the fakes and a scriptable window, for the controller's tests.

#include "core/format/datafile_writer.h"
#include "core/launcher/launcher.h"
#include "core/launcher/new_links.h"
#include "core/settings/link_list_commands.h"
#include "core/settings/settings_controller.h"
#include "core/storage/atomic_file.h"
#include "core/storage/ini_file.h"
#include "support/fake_services.h"
#include "support/null_launcher_view.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace varnimo::testing {} // namespace varnimo::testing

namespace varnimo::settings {
// GoogleTest finds this by the namespace of its argument, so it has to stay in varnimo::settings.
// Positions 0 and 2 selected with the focus on 2 print as "{selected 0 2, focused 2}".
inline void PrintTo(const ItemSelection& s, std::ostream* os) {
    *os << "{selected";
    for (std::size_t p : s.selected)
        *os << ' ' << p;
    *os << ", focused " << (s.focused ? std::to_string(*s.focused) : std::string("none")) << '}';
}
} // namespace varnimo::settings

namespace varnimo::testing {

// Answers the file dialogs from queues and records what the window was asked to do.
class FakeSettingsView : public settings::SettingsView {
public:
    // The argument goes into the log, and the next queued answer comes back. The other dialogs
    // that use pop() work the same way, and an empty queue means no choice was made.
    std::optional<std::string> chooseOpenFile(const std::string& start) override {
        calls.push_back("open:" + start);
        return pop(openAnswers);
    }
    std::optional<std::string> chooseSaveFile(const std::string& name) override {
        calls.push_back("save:" + name);
        return pop(saveAnswers);
    }
    void showSplash() override { calls.push_back("splash"); }
    void closeSplash() override { calls.push_back("closeSplash"); }
    // Kept apart from calls, so that tests which compare the whole call list are not disturbed by
    // the number of passes. A pass before the first call is stored as an empty string.
    void readProgress() override { readPassesAfter.push_back(calls.empty() ? "" : calls.back()); }
    void setInputEnabled(bool on) override { calls.push_back(on ? "enable" : "disable"); }
    // A value of 40 is logged as "progress:40", and no value as "progress:off".
    void setProgress(std::optional<int> p) override {
        calls.push_back("progress:" + (p ? std::to_string(*p) : std::string("off")));
    }
    void showSectionsView() override { calls.push_back("sectionsView"); }
    bool onScreen() const override { return false; }
    // A refresh is not logged in calls. A test that needs to follow refreshes sets onRefresh.
    void refresh() override {
        if (onRefresh)
            onRefresh();
    }

    bool tabStripHasFocus() const override { return tabFocus; }
    bool itemListHasFocus() const override { return listFocus; }
    bool itemListEditing() const override { return editing; }
    bool pictureFieldHasFocus() const override { return pictureFocus; }
    std::optional<settings::NewSectionAnswer> askNewSection(const std::string& proposed) override {
        calls.push_back("askNewSection:" + proposed);
        return pop(newSectionAnswers);
    }
    std::optional<std::size_t>
    popupMenuAtMouse(const std::vector<settings::PopupEntry>& entries) override {
        // The entries are stored in popups rather than in calls, so a test can look at the whole
        // menu that was offered.
        popups.push_back(entries);
        return pop(popupAnswers);
    }
    void refreshItemIcons(std::size_t section) override {
        calls.push_back("icons:" + std::to_string(section));
    }
    std::vector<settings::NewLinkRow>
    runNewLinksDialog(std::vector<settings::NewLinkRow> rows) override {
        // The rows are recorded as offered, before newLinksEdit can change them. Without that
        // function they come back unchanged.
        newLinksShown.push_back(rows);
        return newLinksEdit ? newLinksEdit(std::move(rows)) : rows;
    }
    void runMenuDelayDialog() override { calls.push_back("menuDelay"); }
    std::optional<std::string> choosePictureFile(const std::string& start) override {
        calls.push_back("picture:" + start);
        return pop(pictureAnswers);
    }
    std::optional<std::pair<int, int>> pictureSize(const std::string& path) override {
        // Sizes are looked up, not used up, so the same path can be asked for repeatedly. A path
        // that is not in the map has no size, as a picture that cannot be read.
        auto it = pictureSizes.find(path);
        if (it == pictureSizes.end())
            return std::nullopt;
        return it->second;
    }
    // The selection goes both ways: a test sets it to play the user, and the controller's own
    // changes can be read from the same field.
    settings::ItemSelection itemSelection() const override { return selection; }
    void setItemSelection(const settings::ItemSelection& s) override { selection = s; }
    void editItemName(std::size_t position) override {
        calls.push_back("editName:" + std::to_string(position));
    }
    std::vector<std::string> chooseLinkFiles() override {
        calls.push_back("files");
        // Unlike the queued answers this one stays, so each call gets the same files until the
        // test changes the field.
        return fileAnswer;
    }
    std::optional<std::string> chooseLinkFolder(const std::string& caption) override {
        calls.push_back("folder:" + caption);
        return pop(folderAnswers);
    }
    std::optional<settings::LinkAnswer> askLink(model::LinkKind kind, const std::string& name,
                                                const std::string& link) override {
        calls.push_back("askLink:" + std::to_string(model::kindNumber(kind)) + ":" + name + ":" +
                        link);
        return pop(linkAnswers);
    }
    std::vector<std::string> chooseLinkTextFiles() override {
        calls.push_back("linkTextFiles");
        return linkTextFiles;
    }
    std::optional<std::string> chooseLinkFileToSave(const std::string& name) override {
        calls.push_back("saveLinkFile:" + name);
        return pop(linkFileSaveAnswers);
    }
    std::optional<std::string> chooseBookmarkFile() override {
        calls.push_back("bookmarkFile");
        return pop(bookmarkFileAnswers);
    }
    std::optional<std::string> chooseBookmarkFileToSave(const std::string& name) override {
        calls.push_back("saveBookmarkFile:" + name);
        return pop(bookmarkSaveAnswers);
    }
    settings::MaskAnswer askMasks(const std::string& folder,
                                  const std::vector<std::string>& history) override {
        calls.push_back("masks:" + folder);
        historiesOffered.push_back(history);
        // These answers are not optional values, so pop() does not fit. An empty queue is answered
        // as a refusal with no masks, and the history is handed back unchanged.
        if (maskAnswers.empty())
            return {false, {}, history};
        settings::MaskAnswer answer = maskAnswers.front();
        maskAnswers.pop_front();
        return answer;
    }
    void openTextEditor(const std::string& fileName,
                        const std::optional<std::string>& text) override {
        editorsOpened.emplace_back(fileName, text);
    }
    void runLinkListWindow(settings::LinkListCommands& list) override {
        // The items are copied before inLinkList runs, so the record shows the list as the window
        // opened with it, not after the test's changes.
        linkListsShown.push_back(list.items());
        if (inLinkList)
            inLinkList(list);
    }
    void selectPictureFieldText() override { calls.push_back("selectPictureText"); }
    void showFindDialog(const std::string& text) override { calls.push_back("find:" + text); }
    void closeFindDialog() override { calls.push_back("closeFind"); }
    void focusItemList() override { calls.push_back("focusList"); }
    void focusedTextAction(settings::TextAction action) override {
        // The action's number is the index, so these names have to stay in the order of the values
        // of TextAction, and a new value needs a name here.
        const char* names[] = {"textCopy", "textCut", "textPaste"};
        calls.push_back(names[static_cast<int>(action)]);
    }
    void hideOffScreen() override { calls.push_back("hide"); }
    void minimizeWindow() override { calls.push_back("minimize"); }
    std::optional<std::string> chooseHelpFile(const std::string& folder) override {
        calls.push_back("chooseHelpFile:" + folder);
        return helpFileAnswer;
    }
    void closeWindow() override { calls.push_back("close"); }

    // Answers for one dialog are used from the front. An entry without a value plays a cancelled
    // dialog in the middle of a sequence.
    std::deque<std::optional<std::string>> openAnswers, saveAnswers, pictureAnswers;
    std::deque<std::optional<settings::NewSectionAnswer>> newSectionAnswers;
    std::deque<std::optional<std::size_t>> popupAnswers;
    std::vector<std::vector<settings::PopupEntry>> popups;
    std::vector<std::vector<settings::NewLinkRow>> newLinksShown;
    std::function<std::vector<settings::NewLinkRow>(std::vector<settings::NewLinkRow>)>
        newLinksEdit;
    std::map<std::string, std::pair<int, int>> pictureSizes;
    settings::ItemSelection selection;
    std::vector<std::string> fileAnswer;
    std::deque<std::optional<std::string>> folderAnswers;
    std::deque<std::optional<settings::LinkAnswer>> linkAnswers;
    std::vector<std::string> linkTextFiles;
    std::deque<settings::MaskAnswer> maskAnswers;
    std::vector<std::vector<std::string>> historiesOffered;
    std::deque<std::optional<std::string>> linkFileSaveAnswers;
    std::deque<std::optional<std::string>> bookmarkFileAnswers, bookmarkSaveAnswers;
    std::vector<std::vector<model::LinkItem>> linkListsShown;
    std::optional<std::string> helpFileAnswer;
    // The file name and text each text editor window was opened with.
    std::vector<std::pair<std::string, std::optional<std::string>>> editorsOpened;
    std::function<void(settings::LinkListCommands&)> inLinkList;
    // Runs at every refresh, to look at what the window would show then.
    std::function<void()> onRefresh;
    bool tabFocus = false, listFocus = false, editing = false, pictureFocus = false;
    std::vector<std::string> calls;
    // For each pass the reader reported, the window call made last before it.
    std::vector<std::string> readPassesAfter;

private:
    // The front entry is copied out before it is removed. An empty queue and a queued empty entry
    // give the same result, so a test that forgot an answer behaves as if the user had cancelled.
    template <class T> static std::optional<T> pop(std::deque<std::optional<T>>& q) {
        if (q.empty())
            return std::nullopt;
        auto a = q.front();
        q.pop_front();
        return a;
    }
};

using NullLauncherView = fakes::NullLauncherView;
namespace fs = std::filesystem;
using settings::SettingsController;

// The order of the members matters. The launcher is built from the fake services and its view, so
// both have to be declared before it. The controller uses the launcher and the window and comes
// last, so it is destroyed first.
struct Fixture {
    fakes::FakeServices fake;
    NullLauncherView launcherView;
    launcher::Launcher launcher{fake.services, launcherView};
    FakeSettingsView view;
    // Null until start(), and a test may reset it to play closed settings.
    std::unique_ptr<SettingsController> controller;

    fs::path folder() const { return fake.folder.path(); }
    fs::path ini() const { return folder() / "Setting.ini"; }
    void writeFile(const fs::path& p, const std::string& text) {
        // The write returns an error value that tests true on failure. GoogleTest's ASSERT macros
        // return from the function they stand in, which is why this helper and start() return
        // void.
        ASSERT_FALSE(storage::writeFileAtomically(p, text));
    }
    std::string readFile(const fs::path& p) const {
        // A file that cannot be read gives the text "<missing>", so a comparison fails with a
        // readable message.
        return storage::readWholeFile(p).value_or("<missing>");
    }
    // Starts as the program does: the corner window's start, then the settings window's.
    void start() {
        ASSERT_TRUE(launcher.startUp());
        controller = std::make_unique<SettingsController>(launcher, view);
        controller->startUp();
        controller->loadOnShow();
    }
    std::string iniValue(const char* section, const char* key) {
        return storage::IniFile(ini()).readString(section, key, "<none>");
    }
};

// A datafile page with one files section per name, each holding the link "<name> link".
inline std::string datafileWith(const std::vector<std::string>& sectionNames) {
    // The name "S45" gives a section S45 with the enabled link "S45 link" to "/S45".
    model::SectionList list;
    for (const std::string& n : sectionNames)
        list.sections.push_back(
            {n, model::SectionType::Files, true, {{n + " link", "/" + n, true}}});
    return format::buildDatafilePage(list, "/x/d.html", "d.files", std::nullopt);
}

// Appends a section to the controller's list and makes it the current one.
inline void addSection(Fixture& f, const std::string& name, model::SectionType type,
                       std::vector<model::LinkItem> items) {
    auto& list = f.controller->document().sections();
    list.sections.push_back({name, type, true, std::move(items)});
    // The index is worked out after the section was added, so the size is at least 1 and the
    // subtraction cannot wrap around.
    list.currentIndex = list.sections.size() - 1;
}
inline void emptySection(Fixture& f) {
    addSection(f, "Empty", model::SectionType::Files, {});
}
inline void toolsWithItem(Fixture& f) {
    addSection(f, "Tools", model::SectionType::Files, {{"Ed", "/bin/ed", true}});
}
inline void newLink(Fixture& f) {
    // This link goes into the launcher's menu, not into a section of the document.
    launcher::addNewLink(f.launcher.launchMenu(), "Ed", "/bin/ed", 50);
}

// Whether an entry is enabled once its menu opened.
inline bool enabledAfterRefresh(Fixture& f, settings::TopMenu menu, settings::Command command) {
    // The refresh has to come first, since it brings the entries of this menu up to date before
    // the state is read.
    f.controller->refreshMenu(menu);
    return f.controller->entryState(command).enabled;
}

// A row of an enabling-rule table: after `setup`, opening `menu` leaves `command` enabled or
// not.
struct RuleCase {
    // Becomes part of the test's name through ruleName(), so it has to be unique within its table
    // and made of letters, digits and underscores.
    const char* name;
    // A plain function pointer, so a table row can use one of the helpers above or a lambda
    // without captures.
    void (*setup)(Fixture&);
    settings::TopMenu menu;
    settings::Command command;
    bool enabled;
};
// For rows that need no preparation. expectRule() calls setup without a null check, so a row has
// to name some function.
inline void noSetup(Fixture&) {}
inline void expectRule(const RuleCase& c) {
    Fixture f;
    f.start();
    // The setup has to follow start(): helpers such as addSection() go through the controller,
    // which does not exist before.
    c.setup(f);
    EXPECT_EQ(enabledAfterRefresh(f, c.menu, c.command), c.enabled);
}
inline std::string ruleName(const ::testing::TestParamInfo<RuleCase>& info) {
    return info.param.name;
}

} // namespace varnimo::testing
