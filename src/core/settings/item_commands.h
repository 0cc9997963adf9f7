#pragma once

#include "core/platform/key_chord.h"
#include "core/settings/settings_view.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace varnimo::model {
struct Section;
}

namespace varnimo::settings {

class CommandTable;
class SettingsDocument;
struct SettingsContext;

// "Links limit ! Max= 50" with a beep.
void showLinksLimit(SettingsContext& context);
// The link-exists question; true for Yes (Rename) or, with `rewrite`, for Rewrite.
bool askLinkExists(SettingsContext& context, const std::string& link, const std::string& oldName,
                   const std::string& newName, bool rewrite);

// Removes the items at the given ascending positions; the selection left behind: none, with the
// focus where the first removed item stood (or on the last item).
ItemSelection removeItems(model::Section& section, const std::vector<std::size_t>& positions);

// What moving selected items into another list did.
struct MovedItems {
    std::vector<std::size_t> removed; // ascending positions in the list they left
    std::vector<std::size_t> stay;    // positions not reached because of the limit
    ItemSelection left;               // the selection left behind: the items that stayed
};

// Moves the selected items of `from` to the end of `to`: a link `to` holds already is offered
// for rewriting the name there instead; the limit of `to` stops the move with its message.
MovedItems moveItemsInto(SettingsContext& context, model::Section& from,
                         const std::vector<std::size_t>& selected, model::Section& to);

// What the item popup menu offers when it opens.
struct ItemPopupStates {
    bool moveIn = false;
    bool deleteItems = false;
    bool deleteAll = false;
    bool selectAll = false;
    bool saveInLinkFile = false;
    bool mark = false;
    // Entries of the "Move in" submenu: every section but the current one, in tab order.
    std::vector<PopupEntry> moveInEntries;
    std::vector<std::size_t> moveInTargets;
};

// The Items menu, the item buttons and keys, and what the user does in a section's item list:
// add, dividers, delete, move, rename, change link, select, run, include or exclude, drag, move
// into another section. Every command changes the model only; Save writes it.
class ItemCommands {
public:
    ItemCommands(SettingsContext& context, SettingsDocument& document);
    void registerCommands(CommandTable& commands);

    // With Ctrl held a websites section takes files (pages saved on disk).
    void add(platform::Modifiers held);
    void addDivider();
    void deleteSelected();
    void deleteAll();
    // d = -1 up, +1 down: the selected items move one place.
    void moveSelected(int d);
    void renameItem();
    // The end of an in-place name edit of the item at `position` of section `section`; the
    // window shows the result itself.
    void nameEdited(std::size_t section, std::size_t position, const std::string& text);
    // The user ticked or cleared an item's check box.
    void setIncluded(std::size_t section, std::size_t position, bool included);
    void changeLink();
    void selectAll();
    void run();
    void includeExcludeAll();
    // An item of section `section` dropped from position `from` onto the item at `to`.
    void dropItem(std::size_t section, std::size_t from, std::optional<std::size_t> to);
    // Whether the list accepts a drag: at least two items and at most one selected.
    bool acceptsDrag() const;
    // Moves the selected items of the current section into section `target`; with Ctrl held
    // that section becomes the current one.
    void moveIn(std::size_t target, platform::Modifiers held);
    ItemPopupStates popupStates() const;
    // An item's selection changed: the message panel shows its link when it is the only one.
    void selectionChanged(std::size_t position);
    // The counters text of the current section, in the counters panel.
    void showCounters();

    // The hint over an item list: the only selected item's name, when it is wider than the list
    // leaves room for (its width 50 pixels short) and no name is being edited.
    static std::optional<std::string> longNameHint(const std::string& name, int nameWidth,
                                                   int clientWidth, std::size_t selectedCount,
                                                   bool editing);

    // Messages of the commands.
    static std::string possibleError(const std::string& link);

private:
    model::Section* current();
    ItemSelection selection() const;
    void show(const ItemSelection& selection);
    void addFiles(model::Section& section);
    void addFolder(model::Section& section);
    void addTypedLink(model::Section& section, model::LinkKind kind);
    void appendItem(model::Section& section, const std::string& name, const std::string& link);

    SettingsContext& m_context;
    SettingsDocument& m_document;
};

} // namespace varnimo::settings
