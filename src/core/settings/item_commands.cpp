/*
 * Changes and runs the links of a section on behalf of menus, keys, buttons and the item list. The
 * usual path is to take the current section, read the selection through selection(), change the
 * section's items, then bring the counters up to date and hand the new selection to show().
 * Methods called straight from the list, such as a name edit or a drop, wrap their change in
 * recordChanges() themselves. Items are known by position only, so a position has to be worked out
 * again or checked after a change to the list. Moving items between two sections is done by free
 * functions that take the sections as arguments.
 */
#include "core/settings/item_commands.h"

#include "core/launcher/launcher.h"
#include "core/model/link_kind.h"
#include "core/model/link_running.h"
#include "core/model/link_services.h"
#include "core/model/names.h"
#include "core/model/sections.h"
#include "core/platform/dialogs.h"
#include "core/platform/services.h"
#include "core/settings/command_table.h"
#include "core/settings/search_system_commands.h"
#include "core/settings/settings_context.h"
#include "core/settings/settings_document.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace varnimo::settings {

namespace {

constexpr std::uint16_t kRewriteNo = platform::buttons::kRewrite | platform::buttons::kNo;
// The add-link dialog holds the keep-on-top timer back this long.

bool hasSelection(const ItemSelection& s) {
    return !s.selected.empty();
}

std::string shortened(const std::string& text, std::uint16_t max) {
    return model::shortenCaption(text, max, model::linkKindOf(text));
}

// Only positions inside the list, ascending and once each.
ItemSelection cleaned(ItemSelection s, std::size_t size) {
    // Sorting has to come first because std::unique drops equal neighbours only. With size 5, the
    // positions 4, 1, 1, 9 become 1, 4. Callers rely on this order for front(), binary searches
    // and removal from the back.
    std::sort(s.selected.begin(), s.selected.end());
    s.selected.erase(std::unique(s.selected.begin(), s.selected.end()), s.selected.end());
    s.selected.erase(std::remove_if(s.selected.begin(), s.selected.end(),
                                    [size](std::size_t p) { return p >= size; }),
                     s.selected.end());
    // A focus past the end is dropped, not moved to the last item; callers choose their own
    // fallback.
    if (s.focused && *s.focused >= size)
        s.focused.reset();
    return s;
}

} // namespace

ItemCommands::ItemCommands(SettingsContext& context, SettingsDocument& document)
    : m_context(context), m_document(document) {}

// Commands added with anySection carry the condition that at least one section exists. Those added
// without a condition rely on the checks inside the methods: with no section add() and
// deleteSelected() beep, and the others do nothing.
void ItemCommands::registerCommands(CommandTable& commands) {
    // The condition reads the document each time it is called, so it follows sections being added
    // or removed.
    const auto anySection = [this] { return !m_document.sections().sections.empty(); };
    commands.add(
        Command::RunItem, [this] { run(); }, anySection);
    commands.add(
        Command::AddItem, [this](platform::Modifiers held) { add(held); }, anySection);
    commands.add(
        Command::AddDivider, [this] { addDivider(); }, anySection);
    commands.add(
        Command::DeleteItem, [this] { deleteSelected(); }, anySection);
    commands.add(
        Command::DeleteAllItems, [this] { deleteAll(); }, anySection);
    commands.add(
        Command::ChangeLink, [this] { changeLink(); }, anySection);
    commands.add(
        Command::RenameItem, [this] { renameItem(); }, anySection);
    commands.add(Command::ItemAdd, [this](platform::Modifiers held) { add(held); });
    commands.add(Command::ItemDelete, [this] { deleteSelected(); });
    commands.add(Command::IncludeExcludeAllItems, [this] { includeExcludeAll(); });
    commands.add(Command::MoveItemsUp, [this] { moveSelected(-1); });
    commands.add(Command::MoveItemsDown, [this] { moveSelected(+1); });
    // In the options view only the picture field takes text.
    commands.add(
        Command::SelectAll, [this] { selectAll(); },
        [this] {
            return m_context.viewMode == ViewMode::Sections
                       ? !m_document.sections().sections.empty()
                       : m_context.view.pictureFieldHasFocus();
        });
}

model::Section* ItemCommands::current() {
    return m_document.sections().current();
}

// The view may still report positions from before a change, so they are cleaned against the
// present number of items. Without a current section the size is 0 and the result is empty. Once
// hasSelection() holds, every position returned is a valid index.
ItemSelection ItemCommands::selection() const {
    const model::Section* section = m_document.sections().current();
    return cleaned(m_context.view.itemSelection(), section ? section->items.size() : 0);
}

// The refresh comes first because the selection is given in positions of the changed list.
void ItemCommands::show(const ItemSelection& selection) {
    m_context.view.refresh();
    m_context.view.setItemSelection(selection);
}

ItemSelection removeItems(model::Section& section, const std::vector<std::size_t>& positions) {
    // Runs from the highest position down, so that an erase does not shift the positions still to
    // come. Removing 1 and 3 from five items erases 3 first, then 1.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        section.items.erase(section.items.begin() + static_cast<std::ptrdiff_t>(*it));
    ItemSelection after;
    // The first removed position now holds the item that followed, unless the end of the list was
    // cut off. Removing 3 and 4 from five items leaves three, and the focus goes to min(3, 2) = 2.
    // An emptied list gets no focus.
    if (!positions.empty() && !section.items.empty())
        after.focused = std::min(positions.front(), section.items.size() - 1);
    return after;
}

void showLinksLimit(SettingsContext& context) {
    context.setMessage(model::texts::linksLimit());
    context.beep();
}

void ItemCommands::showCounters() {
    const model::Section* section = m_document.sections().current();
    // Without a current section the counters text is cleared, so it does not keep describing a
    // section that is gone.
    m_context.setCounters(section ? model::texts::linkCounter(*section) : std::string());
}

std::optional<std::string> ItemCommands::longNameHint(const std::string& name, int nameWidth,
                                                      int clientWidth, std::size_t selectedCount,
                                                      bool editing) {
    // With a client width of 200 a name 150 wide gives no hint, and one 151 wide does.
    if (selectedCount != 1 || editing || nameWidth <= clientWidth - 50)
        return std::nullopt;
    return shortened(name, 520);
}

std::string ItemCommands::possibleError(const std::string& link) {
    return "Possible error[" + link + "]";
}

// One question serves two cases: adding a link again offers to rename the item, moving one offers
// to rewrite its name in the other list. The function only asks; the caller changes the name.
bool askLinkExists(SettingsContext& context, const std::string& link, const std::string& oldName,
                   const std::string& newName, bool rewrite) {
    const int answer = context.services().dialogs.askWithButtons(
        {.caption = "Information",
         .text = model::linkExistsText(link, oldName, newName, rewrite ? "Rewrite ?" : "Rename ?"),
         .buttons = rewrite ? kRewriteNo : platform::buttons::kYesNo,
         .picture = platform::kLinkExistsPicture,
         .pictureSize = {80, 35}});
    // The answer has to match the confirming button of the set that was shown, so any other answer
    // counts as a refusal.
    return answer == (rewrite ? platform::answers::kRewrite : platform::answers::kYes);
}

void ItemCommands::appendItem(model::Section& section, const std::string& name,
                              const std::string& link) {
    // A new item starts out included.
    section.items.push_back({name, link, true});
}

// Checks view, section and limit first, then lets the section's type decide which dialog supplies
// the link. Afterwards it compares the number of items with the one before to tell whether
// something was added, as the user may cancel or only rename an existing item.
void ItemCommands::add(platform::Modifiers held) {
    m_context.setMessage("");
    model::Section* section = current();
    if (m_context.viewMode != ViewMode::Sections || section == nullptr) {
        m_context.beep();
        m_context.view.refresh();
        return;
    }
    if (!model::canAddLink(*section)) {
        showLinksLimit(m_context);
        m_context.view.refresh();
        return;
    }
    // Size and index are noted before a dialog opens; they are needed afterwards to find the same
    // section and see whether it grew.
    const std::size_t before = section->items.size();
    const std::size_t position = *m_document.sections().currentIndex;
    switch (section->type) {
    case model::SectionType::Files:
        addFiles(*section);
        break;
    case model::SectionType::Folder:
        addFolder(*section);
        break;
    case model::SectionType::Websites:
        // With Ctrl the file dialog: pages saved on disk.
        if (platform::holds(held, platform::Modifiers::Control))
            addFiles(*section);
        else
            addWebsiteOrSearch(m_context, *section);
        break;
    case model::SectionType::Email:
        addTypedLink(*section, model::LinkKind::Email);
        break;
    case model::SectionType::Undetermined:
        break;
    }
    // A dialog may have let the user switch tabs: the section added to is the one to show.
    model::Section& added = m_document.sections().sections[position];
    // Stays as it is when the list did not grow. Otherwise nothing is selected and the focus goes
    // to the last item, the newest one.
    ItemSelection after = selection();
    if (added.items.size() > before) {
        m_document.iconRefresh(position);
        after = {{}, added.items.size() - 1};
    }
    // The counters describe the current section, so they are left alone when the user has moved to
    // another tab meanwhile.
    if (m_document.sections().currentIndex == position)
        showCounters();
    show(after);
}

// Takes the chosen files one by one, each path serving as both name and link. A path already in
// the section adds no item; if the user agrees, the name of the item found is set back to the
// path.
void ItemCommands::addFiles(model::Section& section) {
    std::vector<std::string> files;
    {
        // The slowdown lasts only for this block, so it is over before any question about an
        // existing link is asked.
        launcher::KeepOnTopSlowdown quiet(m_context.launcher.view());
        files = m_context.view.chooseLinkFiles();
    }
    for (const std::string& path : files) {
        // Checked for each file, since one choice can hold more files than there is room for.
        // Those added before the limit was met stay.
        if (!model::canAddLink(section)) {
            showLinksLimit(m_context);
            return;
        }
        const std::optional<std::size_t> existing = model::findLink(section, path);
        if (!existing)
            appendItem(section, path, path);
        else if (askLinkExists(m_context, path, section.items[*existing].name, path, false))
            section.items[*existing].name = path;
    }
}

void ItemCommands::addFolder(model::Section& section) {
    std::optional<std::string> folder;
    {
        launcher::KeepOnTopSlowdown quiet(m_context.launcher.view());
        folder = m_context.view.chooseLinkFolder("Select folder");
    }
    // A cancelled dialog leaves the section unchanged. The limit was checked in add(), and a
    // single folder is appended at most.
    if (folder)
        appendItem(section, *folder, *folder);
}

void ItemCommands::addTypedLink(model::Section& section, model::LinkKind kind) {
    std::optional<LinkAnswer> answer;
    {
        launcher::KeepOnTopSlowdown quiet(m_context.launcher.view(),
                                          launcher::kAddLinkKeepOnTopInterval);
        answer = m_context.view.askLink(kind, "", "");
    }
    // An answer without a link is treated like a cancelled dialog, even if a name was typed.
    if (!answer || answer->link.empty())
        return;
    const std::string name = model::cleanLinkName(model::oneLineName(answer->name), answer->link);
    // A doubtful address only brings a message; the item is added all the same, and the user can
    // correct it through changeLink().
    if (kind == model::LinkKind::Email && !model::isEmail(answer->link))
        m_context.setMessage(possibleError(answer->link));
    appendItem(section, name, answer->link);
}

void ItemCommands::addDivider() {
    model::Section* section = current();
    // A divider needs items to divide, so an empty section gets none.
    if (section == nullptr || section->items.empty())
        return;
    const ItemSelection s = selection();
    // The divider goes to the end, or before the first selected item. With 2 and 4 selected it
    // takes position 2, the old item 2 moves to 3, and the divider alone is selected and focused.
    std::size_t at = section->items.size();
    if (hasSelection(s))
        at = s.selected.front();
    section->items.insert(section->items.begin() + static_cast<std::ptrdiff_t>(at),
                          model::makeDivider());
    showCounters();
    show({{at}, at});
}

void ItemCommands::deleteSelected() {
    model::Section* section = current();
    if (section == nullptr) {
        m_context.beep();
        return;
    }
    const ItemSelection s = selection();
    if (!hasSelection(s))
        return;
    // Only the items go without a question here; deleteAll() asks first. The focus left by
    // removeItems() lets the user go on deleting from the same place.
    const ItemSelection after = removeItems(*section, s.selected);
    showCounters();
    show(after);
}

void ItemCommands::deleteAll() {
    model::Section* section = current();
    if (section == nullptr || section->items.empty())
        return;
    // Noted before the question, so that the section the user was asked about is the one cleared.
    const std::size_t position = *m_document.sections().currentIndex;
    const int answer =
        m_context.services().dialogs.askWithButtons({.caption = "Warning",
                                                     .text = "Delete all ?",
                                                     .buttons = platform::buttons::kYesNo,
                                                     .picture = platform::kDeleteAllPicture,
                                                     .pictureSize = {50, 50}});
    if (answer != platform::answers::kYes)
        return;
    m_document.sections().sections[position].items.clear();
    m_context.setCounters(model::texts::emptyLinkCounter());
    show({});
}

// Swaps each selected item with its neighbour, starting from the end they move towards, so that a
// block of selected items keeps its order. The view gets the new positions, and so the same items
// stay selected.
void ItemCommands::moveSelected(int d) {
    model::Section* section = current();
    if (m_context.viewMode != ViewMode::Sections || section == nullptr || d == 0)
        return;
    ItemSelection s = selection();
    if (!hasSelection(s))
        return;
    std::vector<model::LinkItem>& items = section->items;
    // The selection check above also rules out an empty list, for which size() - 1 would wrap
    // round.
    const std::size_t last = items.size() - 1;
    // An item that cannot move stays, and the others stop behind it.
    std::vector<std::size_t> moved;
    if (d < 0) {
        // limit is the topmost place a selected item may still take. With 0 and 2 selected, item 0
        // stays and limit becomes 1; item 2 then moves to 1. Another move up changes nothing, as
        // both are now stopped.
        std::size_t limit = 0;
        for (std::size_t p : s.selected) {
            if (p > limit) {
                std::swap(items[p], items[p - 1]);
                moved.push_back(p - 1);
            } else {
                moved.push_back(p);
                limit = p + 1;
            }
        }
    } else {
        // The mirror case, walked from the bottom. In a list of five with 2 and 4 selected, item 4
        // stays and limit becomes 3, then item 2 moves to 3.
        std::size_t limit = last;
        for (auto it = s.selected.rbegin(); it != s.selected.rend(); ++it) {
            const std::size_t p = *it;
            if (p < limit) {
                std::swap(items[p], items[p + 1]);
                moved.push_back(p + 1);
            } else {
                moved.push_back(p);
                // Stops at 0, because p - 1 would wrap round to a huge number for an unsigned
                // position.
                limit = p == 0 ? 0 : p - 1;
            }
        }
    }
    // Moving down collects the positions in descending order, while the selection has to be
    // ascending.
    std::sort(moved.begin(), moved.end());
    s.selected = moved;
    s.focused = d < 0 ? moved.front() : moved.back();
    show(s);
}

void ItemCommands::renameItem() {
    const model::Section* section = current();
    if (m_context.viewMode != ViewMode::Sections || section == nullptr)
        return;
    const ItemSelection s = selection();
    if (!hasSelection(s))
        return;
    // Only opens the editor in the list, on the focused item or else the first selected one. The
    // new name arrives later through nameEdited().
    m_context.view.editItemName(s.focused.value_or(s.selected.front()));
}

void ItemCommands::nameEdited(std::size_t section, std::size_t position, const std::string& text) {
    // Started from the list itself, not through a command: one step of Undo all the same.
    m_document.recordChanges([&] {
        model::SectionList& list = m_document.sections();
        // Section and position come from the list where the edit started, so they are checked
        // against the document as it is now; an edit of something gone is dropped.
        if (section >= list.sections.size() || position >= list.sections[section].items.size())
            return;
        model::LinkItem& item = list.sections[section].items[position];
        // "-" over a divider's link makes it a divider again.
        if (text == "-" && item.link == "-")
            item = model::makeDivider();
        else
            item.name = model::oneLineName(text);
        // The list that was edited already shows the name; the window refreshes the rest.
        if (list.currentIndex == section)
            showCounters();
    });
}

void ItemCommands::setIncluded(std::size_t section, std::size_t position, bool included) {
    // Started from the list itself, not through a command: one step of Undo all the same.
    m_document.recordChanges([&] {
        model::SectionList& list = m_document.sections();
        // Positions that no longer exist are ignored, as in nameEdited().
        if (section < list.sections.size() && position < list.sections[section].items.size())
            list.sections[section].items[position].included = included;
    });
}

// Edits name and link of one item in a single dialog. A link the section already holds is reported
// but not refused: the new values are stored either way.
void ItemCommands::changeLink() {
    model::Section* section = current();
    if (m_context.viewMode != ViewMode::Sections || section == nullptr)
        return;
    ItemSelection s = selection();
    if (!hasSelection(s))
        return;
    m_context.setMessage("");
    if (section->type == model::SectionType::Undetermined) {
        m_context.setMessage("Sections type is not determined !");
        m_context.view.refresh();
        return;
    }
    // The dialog edits one item: the focused one when it is selected, else the first selected.
    const std::size_t position =
        s.focused && std::binary_search(s.selected.begin(), s.selected.end(), *s.focused)
            ? *s.focused
            : s.selected.front();
    const std::size_t sectionPosition = *m_document.sections().currentIndex;
    const std::optional<platform::TwoValues> answer =
        m_context.services().dialogs.inputTwoValues({.caption = "change",
                                                     .firstLabel = "name",
                                                     .secondLabel = "link",
                                                     .firstValue = section->items[position].name,
                                                     .secondValue = section->items[position].link});
    if (!answer)
        return;
    const std::string& name = answer->first;
    const std::string& link = answer->second;
    // Looked up again by index after the dialog instead of using the earlier pointer, and the
    // item's position is checked against the present size before it is written.
    model::Section& edited = m_document.sections().sections[sectionPosition];
    if (position >= edited.items.size())
        return;
    const std::optional<std::size_t> existing = model::findLink(edited, link, position);
    if (existing) {
        m_context.services().beeper.beep(platform::BeepKind::Question);
        m_context.setMessage("Link exists ! Name - " + shortened(edited.items[*existing].name, 70));
        // The item that holds the link joins the selection, so the user sees both. It is added
        // only if missing, and the positions are sorted again to keep them ascending and once
        // each.
        if (!std::binary_search(s.selected.begin(), s.selected.end(), *existing)) {
            s.selected.push_back(*existing);
            std::sort(s.selected.begin(), s.selected.end());
        }
    }
    edited.items[position].name = model::oneLineName(name);
    edited.items[position].link = link;
    // The link has changed, so the icons of the section are refreshed before the list is shown.
    m_document.iconRefresh(sectionPosition);
    s.focused = position;
    show(s);
}

void ItemCommands::selectAll() {
    // In the options view the command acts on the text of the picture field and never touches the
    // items.
    if (m_context.viewMode == ViewMode::Options) {
        if (m_context.view.pictureFieldHasFocus())
            m_context.view.selectPictureFieldText();
        return;
    }
    const model::Section* section = current();
    if (section == nullptr)
        return;
    ItemSelection s = selection();
    s.selected.clear();
    for (std::size_t i = 0; i < section->items.size(); ++i)
        s.selected.push_back(i);
    // An existing focus is kept, so selecting everything does not move the user's place in the
    // list.
    if (!s.focused && !section->items.empty())
        s.focused = 0;
    // The items themselves are unchanged, so the selection is set without the refresh that show()
    // would do.
    m_context.view.setItemSelection(s);
}

void ItemCommands::run() {
    const model::Section* section = current();
    if (m_context.viewMode != ViewMode::Sections || section == nullptr)
        return;
    const ItemSelection s = selection();
    // Exactly one item can be run; none or several give a beep.
    if (s.selected.size() != 1) {
        m_context.beep();
        return;
    }
    // Copied, so the link does not depend on the item while it is being started.
    const std::string link = section->items[s.selected.front()].link;
    const platform::Services& services = m_context.services();
    bool done = false;
    // The section's type, not the look of the link, decides how it is opened. An undetermined
    // section starts nothing.
    switch (section->type) {
    case model::SectionType::Files:
        done = model::runFile(services, link, true);
        break;
    case model::SectionType::Folder:
        done = model::openFolder(services, link);
        break;
    case model::SectionType::Websites:
        done = model::openWebsite(services, link);
        break;
    case model::SectionType::Email:
        if (model::isEmail(link)) {
            done = model::sendMailTo(services, link);
        } else {
            m_context.setMessage(possibleError(link));
            m_context.view.refresh();
        }
        break;
    case model::SectionType::Undetermined:
        break;
    }
    // The window is minimized only after a successful start, so it stays up with the message when
    // an address is not accepted.
    if (done)
        m_context.view.minimizeWindow();
}

void ItemCommands::includeExcludeAll() {
    model::Section* section = current();
    if (m_context.viewMode != ViewMode::Sections || section == nullptr)
        return;
    // One excluded item is enough to include them all; only when all are included does the command
    // exclude them. A mixed list therefore needs two calls to end up fully excluded.
    const bool anyExcluded = std::any_of(section->items.begin(), section->items.end(),
                                         [](const model::LinkItem& i) { return !i.included; });
    for (model::LinkItem& item : section->items)
        item.included = anyExcluded;
    show(selection());
}

bool ItemCommands::acceptsDrag() const {
    const model::Section* section = m_document.sections().current();
    // With a single item there is nowhere to drop it, and dropItem() moves one item only, so a
    // larger selection is turned down.
    return section != nullptr && section->items.size() >= 2 &&
           m_context.view.itemSelection().selected.size() <= 1;
}

void ItemCommands::dropItem(std::size_t section, std::size_t from, std::optional<std::size_t> to) {
    // Started from the list itself, not through a command: one step of Undo all the same.
    m_document.recordChanges([&] {
        model::SectionList& list = m_document.sections();
        // The drag started in a list that is no longer the current one: nothing to move.
        if (list.currentIndex != section || section >= list.sections.size())
            return;
        std::vector<model::LinkItem>& items = list.sections[section].items;
        // A drop outside the items, onto the item itself or with a position past the end changes
        // nothing.
        if (!to || *to == from || from >= items.size() || *to >= items.size())
            return;
        if (*to == from + 1) {
            std::swap(items[from], items[from + 1]);
        } else if (*to > from) {
            // The items between shift up by one and the dragged one lands on the target's place.
            // In A B C D, dragging 1 to 3 gives A C D B.
            std::rotate(items.begin() + static_cast<std::ptrdiff_t>(from),
                        items.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                        items.begin() + static_cast<std::ptrdiff_t>(*to) + 1);
        } else {
            // Upwards the items between shift down instead. In A B C D, dragging 3 to 1 gives A D
            // B C.
            std::rotate(items.begin() + static_cast<std::ptrdiff_t>(*to),
                        items.begin() + static_cast<std::ptrdiff_t>(from),
                        items.begin() + static_cast<std::ptrdiff_t>(from) + 1);
        }
        show({{*to}, *to});
    });
}

// Needs ascending positions and two different sections. Items are copied or merged first and
// removed from the source in one go at the end, so the positions in selected stay valid throughout
// the loop. An item whose rewriting is refused stays in the source but is not selected afterwards.
MovedItems moveItemsInto(SettingsContext& context, model::Section& from,
                         const std::vector<std::size_t>& selected, model::Section& to) {
    MovedItems moved;
    for (std::size_t p : selected) {
        if (p >= from.items.size())
            continue;
        // Checked before the search for an existing link, so a full target also ends the move for
        // items that would only have rewritten a name.
        if (!model::canAddLink(to)) {
            showLinksLimit(context);
            // The items not reached stay selected.
            for (std::size_t q : selected)
                if (q >= p && q < from.items.size())
                    moved.stay.push_back(q);
            break;
        }
        const model::LinkItem& item = from.items[p];
        const std::optional<std::size_t> existing = model::findLink(to, item.link);
        if (!existing) {
            to.items.push_back(item);
            // A link merged into an existing item leaves the source just like a copied one; both
            // ways record the position for removal.
            moved.removed.push_back(p);
        } else if (askLinkExists(context, item.link, to.items[*existing].name, item.name, true)) {
            to.items[*existing].name = item.name;
            moved.removed.push_back(p);
        }
    }
    removeItems(from, moved.removed);
    // Positions of the items that stay selected, after the removals above them.
    for (std::size_t p : moved.stay) {
        // Counts the removed positions before p. With 0 and 2 removed, an item that stood at 4 is
        // now at 4 - 2 = 2.
        const auto above =
            std::lower_bound(moved.removed.begin(), moved.removed.end(), p) - moved.removed.begin();
        moved.left.selected.push_back(p - static_cast<std::size_t>(above));
    }
    if (!moved.left.selected.empty())
        moved.left.focused = moved.left.selected.front();
    return moved;
}

void ItemCommands::moveIn(std::size_t target, platform::Modifiers held) {
    // Started from the list itself, not through a command: one step of Undo all the same.
    m_document.recordChanges([&] {
        model::SectionList& list = m_document.sections();
        // The target must differ from the current section, otherwise items would be appended to
        // the very list they are being removed from.
        if (!list.currentIndex || target >= list.sections.size() || target == *list.currentIndex)
            return;
        const MovedItems moved = moveItemsInto(m_context, list.sections[*list.currentIndex],
                                               selection().selected, list.sections[target]);
        // Counts the section the items left. With Ctrl the counters are set again below, once the
        // target has become the current section.
        showCounters();
        if (platform::holds(held, platform::Modifiers::Control)) {
            list.currentIndex = target;
            m_document.iconRefresh(target);
            showCounters();
            // The selection left behind belongs to the old section, so the newly shown one starts
            // with none.
            show({});
            return;
        }
        show(moved.left);
    });
}

// Starts with everything off and switches on what the current state allows. Moving needs a second
// section as well as a selection, while deleting or selecting all needs only a list that is not
// empty.
ItemPopupStates ItemCommands::popupStates() const {
    ItemPopupStates states;
    const model::SectionList& list = m_document.sections();
    const model::Section* section = list.current();
    states.moveIn = list.sections.size() > 1;
    if (section == nullptr)
        return states;
    states.deleteAll = states.selectAll = !section->items.empty();
    if (!hasSelection(selection())) {
        states.moveIn = false;
        return states;
    }
    states.deleteItems = states.saveInLinkFile = states.mark = true;
    for (std::size_t i = 0; i < list.sections.size(); ++i) {
        if (list.currentIndex == i)
            continue;
        const model::Section& target = list.sections[i];
        // The entries and their targets grow together, so entry k of the submenu leads to section
        // moveInTargets[k]. With three sections and the second one current, the targets are 0 and
        // 2.
        states.moveInEntries.push_back(
            {target.name, model::sectionImageIndex(target.type, target.included), true});
        states.moveInTargets.push_back(i);
    }
    return states;
}

void ItemCommands::selectionChanged(std::size_t position) {
    const model::Section* section = current();
    const ItemSelection s = selection();
    // With none or several items selected the message is cleared, so that it does not show the
    // link of an earlier selection.
    if (section != nullptr && s.selected.size() == 1 && position < section->items.size())
        m_context.setMessage(section->items[position].link);
    else
        m_context.setMessage("");
    m_context.view.refresh();
}

} // namespace varnimo::settings
