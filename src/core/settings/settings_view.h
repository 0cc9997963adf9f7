#pragma once

#include "core/model/sections.h"
#include "core/platform/geometry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnimo::settings {

// What the options view's 24 by 24 preview shows after a picture was chosen.
struct PicturePreview {
    std::string path;
    bool scaled = false; // larger than 24 by 24: scaled into it
};

enum class ViewMode { Sections, Options };

// The add-section dialog's answer.
struct NewSectionAnswer {
    std::string name;
    model::SectionType type = model::SectionType::Files;
};

// An entry of a menu built at run time (the section jump menu, the delete menu).
struct PopupEntry {
    std::string caption;
    int imageIndex = 0;
    bool enabled = true;
};

// A row of the "New links" dialog: caption, target and link kind.
struct NewLinkRow {
    std::string caption;
    std::string line;
    model::LinkKind kind = model::LinkKind::Undetermined;
    bool operator==(const NewLinkRow&) const = default;
};

// The selected items of an item list (ascending positions) and its focused item.
struct ItemSelection {
    std::vector<std::size_t> selected;
    std::optional<std::size_t> focused;
    bool operator==(const ItemSelection&) const = default;
};

// The add-link dialog's fields as the user left them.
struct LinkAnswer {
    std::string name;
    std::string link;
};

// The mask dialog's answer: the typed masks, whether OK was pressed, and the history as the
// user left it (Delete removes entries).
struct MaskAnswer {
    bool accepted = false;
    std::string text;
    std::vector<std::string> history;
};

// What a text field is asked to do with the system clipboard.
enum class TextAction { Copy, Cut, Paste };

class LinkListCommands;
class SearchSystemEditor;

// What the settings window's widgets do for the logic.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    // The open dialog for datafiles, starting at the given file; nothing when cancelled.
    virtual std::optional<std::string> chooseOpenFile(const std::string& start) = 0;
    // The save dialog with a proposed file name; nothing when cancelled.
    virtual std::optional<std::string> chooseSaveFile(const std::string& fileName) = 0;
    virtual void showSplash() = 0;
    virtual void closeSplash() = 0;
    // The datafile reader has done another pass: the splash, if shown, paints itself again.
    virtual void readProgress() {}
    virtual void setInputEnabled(bool enabled) = 0;
    // Progress in the first status panel; nothing removes it.
    virtual void setProgress(std::optional<int> position) = 0;
    virtual void showSectionsView() = 0;
    // Whether the window is on the screen (not parked off it or hidden).
    virtual bool onScreen() const = 0;
    // Caption, panels or sections changed: show them again.
    virtual void refresh() = 0;

    // Keyboard focus, as the commands' preconditions ask for it.
    virtual bool tabStripHasFocus() const { return false; }
    virtual bool itemListHasFocus() const { return false; }
    // The current item list is editing an item name in place.
    virtual bool itemListEditing() const { return false; }
    virtual bool pictureFieldHasFocus() const { return false; }
    // The add-section dialog with a proposed name; nothing when cancelled.
    virtual std::optional<NewSectionAnswer> askNewSection(const std::string& proposedName) {
        (void)proposedName;
        return std::nullopt;
    }
    // Pops up a menu of entries at the mouse position; the chosen entry's index, if any.
    virtual std::optional<std::size_t> popupMenuAtMouse(const std::vector<PopupEntry>& entries) {
        (void)entries;
        return std::nullopt;
    }
    // Rebuilds the icons of a section's item list (its image list gets attached).
    virtual void refreshItemIcons(std::size_t section) { (void)section; }
    // The "New links" dialog over the given list; the list as the user left it.
    virtual std::vector<NewLinkRow> runNewLinksDialog(std::vector<NewLinkRow> rows) { return rows; }
    // The menu show delay dialog.
    virtual void runMenuDelayDialog() {}
    // The picture dialog of the options view's file box; nothing when cancelled.
    virtual std::optional<std::string> choosePictureFile(const std::string& start) {
        (void)start;
        return std::nullopt;
    }
    // Width and height of a picture file; nothing when it cannot be read.
    virtual std::optional<std::pair<int, int>> pictureSize(const std::string& path) {
        (void)path;
        return std::nullopt;
    }
    // The current item list's selection, and setting it (the focused item is scrolled into view).
    virtual ItemSelection itemSelection() const { return {}; }
    virtual void setItemSelection(const ItemSelection& selection) { (void)selection; }
    // Starts editing the name of an item of the current list in place; the end of the edit comes
    // back as ItemCommands::nameEdited.
    virtual void editItemName(std::size_t position) { (void)position; }
    // The file dialog for links: several files may be chosen; none when cancelled.
    virtual std::vector<std::string> chooseLinkFiles() { return {}; }
    // The folder dialog with its caption; nothing when cancelled.
    virtual std::optional<std::string> chooseLinkFolder(const std::string& caption) {
        (void)caption;
        return std::nullopt;
    }
    // The open dialog for text link files: several may be chosen; none when cancelled.
    virtual std::vector<std::string> chooseLinkTextFiles() { return {}; }
    // The save dialog for a text link file with a proposed name; nothing when cancelled.
    virtual std::optional<std::string> chooseLinkFileToSave(const std::string& fileName) {
        (void)fileName;
        return std::nullopt;
    }
    // The open dialog for a browser's bookmark file; nothing when cancelled.
    virtual std::optional<std::string> chooseBookmarkFile() { return std::nullopt; }
    // The save dialog for a bookmark file with a proposed name; nothing when cancelled.
    virtual std::optional<std::string> chooseBookmarkFileToSave(const std::string& fileName) {
        (void)fileName;
        return std::nullopt;
    }
    // The mask dialog of a file search in a folder, over the masks used before.
    virtual MaskAnswer askMasks(const std::string& folder,
                                const std::vector<std::string>& history) {
        (void)folder;
        return {false, {}, history};
    }
    // The link list window over imported links, modal; its popup menu runs the list's commands.
    virtual void runLinkListWindow(LinkListCommands& list) { (void)list; }
    // The text editor window, not modal: the file's own text when `text` is nothing, else that
    // text under the file's name (empty for none).
    virtual void openTextEditor(const std::string& fileName,
                                const std::optional<std::string>& text) {
        (void)fileName;
        (void)text;
    }
    // The open dialog for a copy of the manual, starting in a folder; nothing when cancelled.
    virtual std::optional<std::string> chooseHelpFile(const std::string& folder) {
        (void)folder;
        return std::nullopt;
    }
    // The "Search systems" window over the editor's rows, modal; its buttons run the editor.
    virtual void runSearchSystemsWindow(SearchSystemEditor& editor) { (void)editor; }
    // The add-link dialog for a link kind (undetermined: any link) with its two fields; the
    // fields as typed when "Add" was pressed, nothing when closed.
    virtual std::optional<LinkAnswer> askLink(model::LinkKind kind, const std::string& name,
                                              const std::string& link) {
        (void)kind;
        (void)name;
        (void)link;
        return std::nullopt;
    }
    // The modeless find dialog holding a text, and closing it.
    virtual void showFindDialog(const std::string& text) { (void)text; }
    virtual void closeFindDialog() {}
    // The keyboard focus goes to the current item list.
    virtual void focusItemList() {}
    // Copy, cut or paste in the text field that has the keyboard focus.
    virtual void focusedTextAction(TextAction action) { (void)action; }
    // Selects the whole text of the options view's picture file field.
    virtual void selectPictureFieldText() {}
    virtual void minimizeWindow() {}
    // Hides the window off-screen (quick start) or closes and destroys it.
    virtual void hideOffScreen() {}
    virtual void closeWindow() {}
};

// A view that does nothing, for settings logic that has no window yet.
class NoView : public SettingsView {
public:
    std::optional<std::string> chooseOpenFile(const std::string&) override { return {}; }
    std::optional<std::string> chooseSaveFile(const std::string&) override { return {}; }
    void showSplash() override {}
    void closeSplash() override {}
    void setInputEnabled(bool) override {}
    void setProgress(std::optional<int>) override {}
    void showSectionsView() override {}
    bool onScreen() const override { return false; }
    void refresh() override {}
};

} // namespace varnimo::settings
